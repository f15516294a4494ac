#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"

namespace kw {

// The base of all fixtures: a headless engine with an empty scene, on a temporary data root.
class EngineTest : public testing::Test {
protected:
    EngineTest();

    void SetUp() override;
    void TearDown() override;

    // Where the build put the executables and base.apk.
    static std::filesystem::path BuildDir();

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    // One frame of the given length.
    void StepLongFrame(double seconds);

    // Steps until the condition holds, at most for that much game time, and says whether it did.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double seconds = 10);

    static std::shared_ptr<Template> MakeTemplate(std::string_view json, const AssetResolver& findAsset = nullptr);

    LogRecorder mLog;
    TempDir mDataDir;
    EngineOptions mOptions;  // a fixture's constructor may change these
    std::optional<Engine> mEngine;
};

}  // namespace kw
