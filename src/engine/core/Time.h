#pragma once

#include <chrono>
#include <cstdint>

// The game's clocks. They follow the wall clock, or, in a stepped run, move only when a frame begins. What waits on the
// network, or paces a window's frames, keeps to the machine's own clock instead, which goes on while a frame waits.
namespace kw::Time {

inline constexpr float kPhysicsStep = 0.02f;
inline constexpr int kUncapped = -1;

// The first frame is 2, so that a zeroed or start-up stamp never equals a running frame.
int Frame();

// Seconds that this frame covers: in game time, in real time, and in game time averaged over recent frames.
float Delta();
float UnscaledDelta();
float SmoothDelta();

// Seconds from the start to the beginning of this frame.
double Now();
double UnscaledNow();

// Game seconds per real second.
float Scale();
void SetScale(float scale);

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

// These four also move within a frame, and may be read on any thread.
double RealNow();
std::int64_t Nanoseconds();
std::int32_t TickCount();  // milliseconds; wraps, so compare with TicksSince
std::chrono::system_clock::time_point Calendar();

std::int32_t TicksSince(std::int32_t tick);

// For the frame loop.
void Start(bool stepped);
void BeginFrame();
bool TakePhysicsStep();

// How far each frame moves a stepped clock: 1/60 s unless a test wants a long frame.
void SetStep(double seconds);

}  // namespace kw::Time
