/*
 * Brings up the engine's services, drives them a frame at a time and takes them down again. The
 * state sits in file-wide variables, so the static functions need no Engine object. A frame goes
 * from clock and input through scene, tweens and scheduled routines to drawing, and frees
 * destroyed objects after that.
 */
#include "engine/Engine.h"

#include <malloc.h>

#include <utility>

#include "engine/audio/Mixer.h"
#include "engine/core/Asset.h"
#include "engine/core/AssetStore.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/package/AppArchive.h"
#include "engine/render/Graphics.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panel.h"
#include "engine/ui/events/UiCamera.h"

namespace kw {
namespace {

EngineOptions gOptions;
InputScript gInputScript;
bool gQuitRequested = false;
std::optional<Mixer> gMixer;
std::optional<DataFolderLock> gDataFolderLock;

std::optional<glm::ivec2> RequestedSize() {
    // Both sides have to be positive; a width without a height counts as no request.
    if (gOptions.width <= 0 || gOptions.height <= 0) return std::nullopt;
    return glm::ivec2(gOptions.width, gOptions.height);
}

// Decoded pictures are large and short-lived. Left to itself, malloc soon keeps such blocks in its heap for good.
void ReturnLargeBlocksToTheSystem() {
    constexpr int kLargeBlock = 2 << 20;
    // Setting the threshold, here 2 MiB, also stops glibc from raising it by itself, so larger
    // blocks are normally mapped on their own and go back to the system when freed. The free top
    // of the heap is trimmed once it exceeds 4 MiB.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
}

}  // namespace

Engine::Engine(EngineOptions options) {
    ReturnLargeBlocksToTheSystem();
    ParticleSystem::StartRun();
    Input::Reset();
    UiCamera::ResetEvents();
    gOptions = std::move(options);
    gQuitRequested = false;
    gInputScript = InputScript(gOptions.input.string(), gOptions.input.empty() ? "" : Files::ReadText(gOptions.input));
    // The folder has to exist before it can be locked, and the lock is taken before the
    // preferences inside are opened.
    std::filesystem::create_directories(gOptions.dataDir);
    gDataFolderLock.emplace(gOptions.dataDir);
    Files::SetDataFolder(gOptions.dataDir);
    Preferences::Open(gOptions.dataDir / "preferences.json");
    if (Files::Exists(gOptions.archive)) AppArchive::Mount(gOptions.archive.string());
    Device::Open(gOptions.headless, RequestedSize());
    Time::Start(gOptions.headless);
    Random::FixSeed(gOptions.seed);
    Random::Global() = Random(Random::SeedOr(Time::TickCount()));
    if (!gOptions.headless) gMixer.emplace();
}

Engine::~Engine() {
    // The scene goes first, while the scheduler, tweens and assets that its objects may use are
    // still there. The event further down also gives the statics passed to StartsAgainEachRun
    // their first values back.
    Scene::Shutdown();
    Scheduler::Shutdown();
    Tweens::Shutdown();
    Guarded("shutdown", [] { ShuttingDown().Raise(); });
    AssetStore::Clear();
    AppArchive::Unmount();
    gMixer.reset();
    Device::Close();
    gDataFolderLock.reset();
    Files::SetDataFolder({});
}

const EngineOptions& Engine::Options() {
    return gOptions;
}

void Engine::RunFrame() {
    Time::BeginFrame();
    gInputScript.BeginFrame();
    // A failed poll asks for the quit, yet the frame still runs to its end.
    if (!Device::Poll()) RequestQuit();
    UiCamera::DeliverEvents();

    Scene::RunStarts();
    // Runs as many steps as the clock hands out for this frame, which may be none.
    while (Time::TakePhysicsStep()) {
        Scene::RunPhysicsStep();
        Scheduler::Run(Scheduler::Phase::PhysicsStep);
    }
    Scene::RunUpdate();
    Tweens::Update();
    Scheduler::Run(Scheduler::Phase::Update);
    // Late updates come after the tweens and the Update routines, so they see what those moved in
    // this frame.
    Scene::RunLateUpdate();

    Panel::RefreshAll();
    Graphics::DrawFrame();
    gInputScript.TakeScreenshots();

    Scheduler::Run(Scheduler::Phase::EndOfFrame);
    // Freed after the last scheduler phase, so no routine of this frame runs once the objects are
    // gone.
    Scene::FreeDestroyed();
    Guarded("end of frame", [] { FrameEnded().Raise(); });
    Device::Pace();
}

void Engine::RequestQuit() {
    gQuitRequested = true;
}

bool Engine::IsQuitRequested() {
    return gQuitRequested;
}

Event<>& Engine::FrameEnded() {
    static Event<> event;
    return event;
}

Event<>& Engine::ShuttingDown() {
    // Built on first use, so StartsAgainEachRun can subscribe from a static initialiser in another
    // file, whatever the order of initialisation.
    static Event<> event;
    return event;
}

}  // namespace kw
