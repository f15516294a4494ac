/*
 * Keeps the frame clock that BeginFrame advances and the getters read, so the times hold still
 * within a frame. Start resets it; after that, each BeginFrame adds the elapsed time, scaled for
 * the game's clock, and the same game time goes into a debt that TakePhysicsStep pays off one step
 * per call. In a stepped run gSteppedNow replaces the machine's clock.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Math.h"

namespace kw::Time {
namespace {

using namespace std::chrono;

// After a stall the game slows down rather than jumping.
constexpr double kLongestFrame = 1.0 / 3;
constexpr float kSmoothing = 0.2f;
// Six frames of 1/60 s should pay for five physics steps of 0.02 s. Without this slack, a sum that
// rounds a hair low would put the fifth off by a frame.
constexpr double kRoundingSlack = 1e-6;
constexpr sys_days kSteppedStartDate = 2026y / June / 1;

struct FrameClock {
    int frame = 1;
    float delta = 0, unscaledDelta = 0, smoothDelta = 0;
    double now = 0, unscaledNow = 0;
    double physicsDebt = 0;
    float scale = 1;
    int targetFrameRate = kUncapped;
    double step = 1.0 / 60;
} gClock;

bool gStepped = false;
std::atomic<double> gSteppedNow = 0;
steady_clock::time_point gStart = steady_clock::now();

}  // namespace

int Frame() {
    return gClock.frame;
}

float Delta() {
    return gClock.delta;
}

float UnscaledDelta() {
    return gClock.unscaledDelta;
}

float SmoothDelta() {
    return gClock.smoothDelta;
}

double Now() {
    return gClock.now;
}

double UnscaledNow() {
    return gClock.unscaledNow;
}

float Scale() {
    return gClock.scale;
}

void SetScale(float scale) {
    // Written so that NaN, like a negative scale, becomes 0.
    gClock.scale = scale > 0 ? scale : 0;
}

int TargetFrameRate() {
    return gClock.targetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    gClock.targetFrameRate = framesPerSecond;
}

double RealNow() {
    return gStepped ? gSteppedNow.load() : duration<double>(steady_clock::now() - gStart).count();
}

std::int64_t Nanoseconds() {
    return std::llround(RealNow() * 1e9);
}

std::int32_t TickCount() {
    // A real run counts from the machine's start, so that the count can seed a generator.
    const nanoseconds origin = gStepped ? 0ns : gStart.time_since_epoch();
    return static_cast<std::int32_t>(duration_cast<milliseconds>(origin + nanoseconds(Nanoseconds())).count());
}

system_clock::time_point Calendar() {
    if (!gStepped) return system_clock::now();
    return kSteppedStartDate + duration_cast<system_clock::duration>(nanoseconds(Nanoseconds()));
}

std::int32_t TicksSince(std::int32_t tick) {
    // Unsigned subtraction survives the wrap: from 2147483647 to -2147483648 is 1 ms.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(TickCount()) - static_cast<std::uint32_t>(tick));
}

void Start(bool stepped) {
    // This also puts the scale, the target rate and the step back to their defaults, so SetStep
    // has to come after Start.
    gClock = {};
    gStepped = stepped;
    gSteppedNow = 0;
    gStart = steady_clock::now();
}

void BeginFrame() {
    if (gStepped) gSteppedNow = gSteppedNow + gClock.step;
    // Measuring against the sum of earlier frames, not the last reading, keeps unscaledNow from
    // drifting off the real clock.
    const double elapsed = gStepped ? gClock.step : RealNow() - gClock.unscaledNow;
    // After a stall of 2 s at scale 1, game time moves 1/3 s and unscaled time the full 2 s. A
    // stepped frame is not capped, so a long step counts whole.
    const double gameElapsed = (gStepped ? elapsed : std::min(elapsed, kLongestFrame)) * gClock.scale;

    ++gClock.frame;
    gClock.unscaledDelta = static_cast<float>(elapsed);
    gClock.unscaledNow += elapsed;
    gClock.delta = static_cast<float>(gameElapsed);
    gClock.now += gameElapsed;
    gClock.physicsDebt += gameElapsed;
    // Zero means that there is no average yet, so the first delta is taken as it is.
    gClock.smoothDelta = gClock.smoothDelta == 0 ? gClock.delta : Lerp(gClock.smoothDelta, gClock.delta, kSmoothing);
}

bool TakePhysicsStep() {
    if (gClock.physicsDebt + kRoundingSlack < kPhysicsStep) return false;
    gClock.physicsDebt -= kPhysicsStep;
    return true;
}

void SetStep(double seconds) {
    gClock.step = seconds;
}

}  // namespace kw::Time
