/*
 * Runs the small effect components on bare objects and checks what they show at known frames. Most
 * objects are built from a line of JSON that names their components, so a test sets the very
 * fields that a prefab would. Many cases are about what happens around the effect itself: a second
 * start during the first, a stop halfway, a switched-off object or a pooled effect that is used
 * again. An effect has to give back the position or scale it found.
 */
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "playscene/effects/AnimatePudding.h"
#include "playscene/effects/AnimateUpDown.h"
#include "playscene/effects/CoinRouteeHandler.h"
#include "playscene/effects/LineBBParticle.h"
#include "playscene/effects/ShakeAnimation.h"
#include "playscene/effects/SortingParticlePlayer.h"
#include "playscene/effects/WindRayParticlePlayer.h"
#include "resources/PkgBundleMgr.h"
#include "support/GameTest.h"

namespace kw {
namespace {

class EffectPlayersTest : public GameTest {
protected:
    // Wraps the components in a template and returns its instance. The argument is the inside of
    // the JSON object, so several components are joined by commas.
    static SceneObject& Make(const std::string& components) {
        const auto findAsset = [](std::string_view name) { return PkgBundleMgr::Load<Asset>(name); };
        return MakeTemplate(R"({"components": {)" + components + "}}", findAsset)->Instantiate();
    }

    // Ends in a comma, so that another component has to follow it. The doubled braces are for fmt;
    // the numbers set the columns and rows of the sheet.
    static std::string SheetLine(int columns, int rows) {
        return fmt::format(R"("LineRenderer": {{"material": {{"shader": "Effects/Sheet",
            "properties": {{"_SizeX": {}, "_SizeY": {}}}}}}},)",
                           columns, rows);
    }

    static Material& MaterialOf(const SceneObject& object) { return *object.GetComponent<Renderer>()->OwnMaterial(); }
};

TEST_F(EffectPlayersTest, OnlyTheLatestTimedReturnOfTheCurrentUseCounts) {
    const auto play = [](float seconds) {
        return SortingParticlePlayer::PlayAt("Game/RemainingMoveReplaceParticle", {0.5f, 0, 0}, seconds);
    };
    SortingParticlePlayer* effect = play(0.2f);
    effect->Sort(100, 1);
    effect->SetColored(kBlack);
    Step();
    const auto& second = *effect->Owner().Find("Stars")->GetComponent<ParticleSystem>();
    EXPECT_EQ(second.SortingOrder(), 101);
    EXPECT_EQ(second.Particles().front().color, kBlack);

    // The effect goes back to the pool with its first timer unspent, and the next play hands out
    // the same object. Neither that old 0.2 seconds nor the 0.4 of the new use may end it: the
    // last call sets one second, so it is active at 0.9 and gone at 1.1.
    effect->DeadToInstantly();
    ASSERT_EQ(play(0.4f), effect);
    effect->DeadToGreenRecycle(1);
    StepSeconds(0.9);
    EXPECT_TRUE(effect->Owner().IsActive());
    StepSeconds(0.2);
    EXPECT_FALSE(effect->Owner().IsActive());
}

TEST_F(EffectPlayersTest, AWindRaySpinsAndCompletesOnlyItsLastMove) {
    SceneObject& object = Make(R"("WindRayParticlePlayer": {"RotateTransform": ".", "RotationSpeed": 10})");
    auto& ray = *object.GetComponent<WindRayParticlePlayer>();
    std::string completed;
    ray.PlayRayReachedAnimation({1, 0, 0}, 0.1f).OnComplete(ray, [&] { completed += "first"; });
    // Starting a second move drops the first, whose callback must then stay silent.
    ray.PlayRayReachedAnimation({0, 1, 0}, 0.2f).OnComplete(ray, [&] { completed += "second"; });
    Step(60);
    EXPECT_EQ(completed, "second");
    EXPECT_EQ(object.Position(), Vec3(0, 1, 0));
    EXPECT_NEAR(object.LocalEulerAngles().z, 50, 1);

    const Tween move = ray.PlayRayReachedAnimation({}, 1);
    object.SetActive(false);
    // Switching the object off ends the tween at once instead of leaving it waiting for its second
    // to pass.
    EXPECT_TRUE(move.IsDone());
}

TEST_F(EffectPlayersTest, RewardShapesExistForTheirNumbersOnly) {
    std::string names;
    for (int shape = -1; shape <= 8; ++shape) {
        // Ten numbers are tried and eight names expected, so the other two must give null.
        if (const SceneObject* object = CoinRouteeHandler::CreateShape(nullptr, shape)) names += object->Name() + ' ';
    }
    EXPECT_EQ(names, "GoldShape BombShape RocketShape WindBallShape HammerShape RayGunShape PinataShape YoyoShape ");
}

TEST_F(EffectPlayersTest, SheetsRunThroughTheirFrames) {
    const std::pair<std::string, std::string> cases[] = {
        {"Once", "01233333"}, {"Loop", "01230123"}, {"PingPong", "01232101"}, {"SpecifyFrame", "22222222"}};
    for (const auto& [loopType, expected] : cases) {
        // Two by two makes frames 0 to 3. Six steps last 0.1 seconds, just over the interval of
        // 0.095, so each sample finds the next frame, and over eight samples the lead stays well
        // below one frame.
        const SceneObject& object = Make(SheetLine(2, 2) + R"("ParticleKFAnimation": {"mInterval": 0.095,
            "mSpecifyFrame": 2, "mLoopType": ")" +
                                         loopType + R"("})");
        std::string frames;
        for (; frames.size() < expected.size(); Step(6)) {
            // The first sample is taken before any step, so the starting frame has to be set as
            // soon as the object exists.
            frames += std::to_string(RoundToInt(MaterialOf(object).GetFloat("_Index")));
        }
        EXPECT_EQ(frames, expected) << loopType;
    }

    Make(R"("SpriteRenderer": {"material": {"shader": "Effects/Fill"}}, "ParticleKFAnimation": {})");
    SceneObject& line = Make(R"("LineRenderer": {"material": {"shader": "Effects/Fill"}},
        "LineBBParticle": {"mEndPos": [2, 0]})");
    Step(60);
    // One error for each component after 60 frames: a wrong shader is reported once and not on
    // each update.
    EXPECT_EQ(mLog.TakeErrors("[ParticleKFAnimation]检测到非法Shader!"), 1);
    EXPECT_EQ(mLog.TakeErrors("[LineBBParticle]检测到非法Shader!"), 1);
    EXPECT_TRUE(line.GetComponent<LineRenderer>()->Points().empty());
}

TEST_F(EffectPlayersTest, ALineGrowsToItsEndAndScrolls) {
    SceneObject& object = Make(SheetLine(1, 1) + R"("LineBBParticle": {"mEndPos": [2, 0], "mExtendTime": 0.5,
        "mUVAnimType": "Roll", "mLoopType": "PingPong", "rollSpeed": [1.5, 0]})");
    const auto& line = *object.GetComponent<LineRenderer>();
    Step();
    EXPECT_EQ(line.Points().back(), Vec3(0));
    Step(15);
    // Half of the 0.5 seconds has passed, so the tip is halfway to x = 2.
    EXPECT_NEAR(line.Points().back().x, 1, 0.01);
    Step(44);
    EXPECT_TRUE(std::ranges::equal(line.Points(), std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    // The object itself moves to the middle of its line, while the points stay where they were.
    EXPECT_EQ(object.Position(), Vec3(1, 0, 0));
    // At 1.5 a second the offset has reached about 1.5, which is 0.5 whether it wraps or turns
    // back at 1.
    EXPECT_NEAR(MaterialOf(object).TextureOffset().x, 0.5, 0.05);

    object.SetActive(false);
    EXPECT_TRUE(line.Points().empty());
}

TEST_F(EffectPlayersTest, AShakeEndsWhereTheFirstOneBegan) {
    SceneObject& object = SceneObject::Create("Board");
    const Vec3 rest(10, 20, 5);
    object.SetLocalPosition(rest);
    // In the jitter, in the ease back, and once the first is over.
    for (const double restartAfter : {0.1, 0.25, 0.5}) {
        object.GetOrAddComponent<ShakeAnimation>().Shake(0.2f, -4, 8, ShakeAnimation::Direction::X);
        EXPECT_GE(object.LocalPosition().x, rest.x + 4);
        EXPECT_EQ(object.LocalPosition().y, rest.y);
        StepSeconds(restartAfter);
        // The component removes itself when its shake is over. The Ref turns null then, which is
        // what the wait below looks for.
        const Ref<ShakeAnimation> shake = object.GetOrAddComponent<ShakeAnimation>();
        shake->Shake(0.2f, 8, 8, ShakeAnimation::Direction::XY);
        EXPECT_TRUE(StepUntil([&] { return !shake; }, 0.5));
        // A restart that took the shaken position for the resting one would leave the board a
        // little further off each time.
        EXPECT_EQ(object.LocalPosition(), rest) << restartAfter;
    }

    object.GetOrAddComponent<ShakeAnimation>().Shake(1, -4, 8, ShakeAnimation::Direction::Y);
    // A cancelled shake puts the board back, and the two steps show that nothing moves it
    // afterwards.
    ShakeAnimation::Cancel(object);
    Step(2);
    EXPECT_EQ(object.LocalPosition(), rest);
}

TEST_F(EffectPlayersTest, APuddingSquashesOnceOrUntilItIsStopped) {
    const std::string fields = R"("kTargetScale": [2, 0.5], "playNoRandom": true)";
    SceneObject& once = Make(R"("AnimatePudding": {"playOnce": true, )" + fields + "}");
    SceneObject& endless = Make(R"("AnimatePudding": {)" + fields + "}");
    SceneObject& stopped = Make(R"("AnimatePudding": {)" + fields + "}");
    Step(3);
    // Stopped on its way to the squash, this one has to return to its full scale and not freeze in
    // between.
    stopped.GetComponent<AnimatePudding>()->StopAnimation();
    StepSeconds(0.66);
    EXPECT_NEAR(once.LocalScale().y, 0.5, 0.01);
    StepSeconds(2.9);
    EXPECT_EQ(once.LocalScale(), Vec3(1));
    EXPECT_EQ(stopped.LocalScale(), Vec3(1));
    EXPECT_NEAR(endless.LocalScale().x, 2, 0.01);
    // The endless one is switched off while stretched, and must not keep that scale.
    endless.SetActive(false);
    Step();
    EXPECT_EQ(endless.LocalScale(), Vec3(1));
}

TEST_F(EffectPlayersTest, BobsComeInPairsAndPulsesInARow) {
    SceneObject& object = Make(R"("AnimateScaleUpDown": {"upScale": 2, "p_duration": 0.5})");
    object.SetLocalPosition({0, 10, 0});
    AnimateUpDown::Create(object, 0.5f, 0.5f, {0, 2, 0});
    std::vector<int> heights;
    for (int half = 1; half <= 8; ++half) {
        Step(30);
        heights.push_back(RoundToInt(object.LocalPosition().y));
        // The pulse takes half a second up and half a second down, so odd samples find it at 2 and
        // even ones at 1.
        EXPECT_EQ(RoundToInt(object.LocalScale().x), 1 + half % 2);
    }
    // One bob, a rest of two samples, then two bobs in a row.
    EXPECT_EQ(heights, (std::vector{12, 10, 10, 10, 12, 10, 12, 10}));

    // The stop comes in mid-bob, so a height of 10 shows that it restores the start.
    ASSERT_TRUE(StepUntil([&] { return object.LocalPosition().y > 11; }));
    AnimateUpDown::Stop(object);
    Step(5);
    EXPECT_EQ(object.LocalPosition().y, 10);
}

}  // namespace
}  // namespace kw
