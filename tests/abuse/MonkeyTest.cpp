#include <set>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Collider.h"
#include "engine/scene/Scene.h"
#include "foundation/BrulUI2DParent.h"
#include "support/LongRun.h"
#include "support/ScreensTest.h"

namespace kw {
namespace {

// Clicks, drags and back keys at random over the whole game, which must log no error. KITEWAVE_MONKEY_FRAMES makes the
// run longer, and KITEWAVE_SEED moves its seeds.
class MonkeyTest : public ScreensTest, public testing::WithParamInterface<int> {
protected:
    MonkeyTest() { mOptions.seed = mSeed; }

    Vec2 Anywhere() { return {mRandom.Range(0, mOptions.width), mRandom.Range(0, mOptions.height)}; }

    // Most of the screen does nothing, so most clicks go to something that might.
    template <class Kind>
    Vec2 OnSome() {
        std::vector<Vec2> points;
        for (const Collider* collider : Collider::All()) {
            if (!dynamic_cast<const Kind*>(collider)) continue;
            const Vec2 point = WindowPointOf(collider->Owner());
            if (Rect{{}, Vec2(mOptions.width, mOptions.height)}.Contains(point)) points.push_back(point);
        }
        return points.empty() ? Anywhere() : points[mRandom.Range(0, static_cast<int>(points.size()))];
    }

    void Act() {
        const int roll = mRandom.Range(0, 100);
        if (roll < 50) {
            Tap(OnSome<BoxCollider2D>());
        } else if (roll < 80) {
            Tap(OnSome<BoxCollider>());
        } else if (roll < 86) {
            Click(Anywhere(), mRandom.Range(0, 3));
        } else if (roll < 93) {
            const Vec2 from = OnSome<Collider>();
            Drag(from, Anywhere(), 4);
        } else if (roll < 98) {
            const Vec2 held = OnSome<Collider>();
            Press(held, 1);
            Tap(OnSome<Collider>());
            Release(held, 1);
        } else {
            PressKey(Key::Escape);
        }
        Step(mRandom.Range(0, 2) * mRandom.Range(0, 30));
    }

    const int mSeed = NumberFromEnvironment("KITEWAVE_SEED", 0) + GetParam();
    Random mRandom{static_cast<std::uint64_t>(mSeed)};
};

TEST_P(MonkeyTest, BreaksNothing) {
    // Every other monkey has come far and is rich, which opens every screen to it.
    if (mSeed % 2 == 0) {
        std::vector<std::string> stars;
        for (int level = 1; level < 400; ++level) stars.push_back(fmt::format(R"("{}": 2)", level));
        WriteProfile(fmt::format(R"({{"goods": {{"coins": 50000}}, "stars": {{{}}}}})", fmt::join(stars, ",")));
    }
    Launch();

    std::set<std::string> framesSeen;
    for (const int end = NumberFromEnvironment("KITEWAVE_MONKEY_FRAMES", 3000); Time::Frame() < end;) {
        Act();
        if (!BrulUI2DParent::ParentCanvas) continue;
        for (const SceneObject* frame : BrulUI2DParent::ParentCanvas->Children()) {
            if (IsOpen(frame->Name())) framesSeen.insert(frame->Name());
        }
    }
    fmt::print("seed {} saw {}\n", mSeed, fmt::join(framesSeen, ", "));
    EXPECT_GT(framesSeen.size(), 2u);
    EXPECT_TRUE(StepUntil([] { return FadeAlpha() == 0; })) << "the screen stays dark";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Range(1, 5));

}  // namespace
}  // namespace kw
