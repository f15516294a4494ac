#include "support/EngineTest.h"

#include "engine/core/Time.h"

namespace kw {
namespace {

constexpr int kFrameRate = 60;

}  // namespace

EngineTest::EngineTest() {
    mOptions.dataDir = mDataDir.Path();
    mOptions.archive = BuildDir() / "base.apk";
    mOptions.width = 540;
    mOptions.height = 960;
    mOptions.seed = 1;
    mOptions.headless = true;
}

void EngineTest::SetUp() {
    mEngine.emplace(mOptions);
}

// The scene ends here, while what a derived fixture lent to its callbacks still exists.
void EngineTest::TearDown() {
    mEngine.reset();
}

std::filesystem::path EngineTest::BuildDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void EngineTest::Step(int frames) {
    while (frames-- > 0) mEngine->RunFrame();
}

void EngineTest::StepSeconds(double seconds) {
    Step(RoundToInt(seconds * kFrameRate));
}

void EngineTest::StepLongFrame(double seconds) {
    Time::SetStep(seconds);
    Step();
    Time::SetStep(1.0 / kFrameRate);
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, double seconds) {
    for (int left = RoundToInt(seconds * kFrameRate); !condition(); --left) {
        if (left == 0) return false;
        Step();
    }
    return true;
}

std::shared_ptr<Template> EngineTest::MakeTemplate(std::string_view json, const AssetResolver& findAsset) {
    return std::static_pointer_cast<Template>(Asset::Make("Template", "Test", json, {}, findAsset));
}

}  // namespace kw
