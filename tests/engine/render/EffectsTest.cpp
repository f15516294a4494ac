/*
 * Steps particle systems, trails and lines through simulated frames and checks particle counts,
 * positions or the pixels of a screenshot. Tests build an effect from JSON with Make, adjust it
 * through the returned component, then advance time. The pixel checks add a camera first and rely
 * on the fixture's scale.
 */
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

class EffectsTest : public EngineTest {
protected:
    // A world unit is 100 pixels, with the origin at (100, 100).
    EffectsTest() { mOptions.width = mOptions.height = 200; }

    // The type's own name becomes the component key, so Effect selects both the JSON and the
    // lookup. Text in rest goes ahead of "components" and must bring its own trailing comma.
    template <class Effect>
    static Effect& Make(const std::string& fields, const std::string& rest = "") {
        const std::string type(Effect::StaticType().Name());
        const auto effect = MakeTemplate("{" + rest + R"("components": {")" + type + R"(": )" + fields + "}}");
        return *effect->Instantiate().template GetComponent<Effect>();
    }
};

TEST_F(EffectsTest, ParticlesAreEmittedOnScheduleWhateverTheFrameLength) {
    struct Case {
        std::string schedule;
        std::size_t afterTwoAndAHalfSeconds;
    };
    // A rate of 9 gives 4.5 in half a second, cut to 4, and 22.5 in 2.5 seconds. The looping
    // bursts fire at 0, 1 and 2 and at 0.7 and 1.7: 3 + 20 = 23. The lifetime of 9 keeps particles
    // from dying before the count.
    for (const Case& test : {Case{R"("burst": 7, "duration": 0)", 7},
                             {R"("rate": 9, "duration": 0.5)", 4},
                             {R"("rate": 9, "loop": true)", 22},
                             {R"("burst": [[0, 1], [0.7, 10]], "loop": true)", 23},
                             {R"("burst": [[0, 1], [1, 10]], "delay": 1)", 11},
                             {R"("burst": 1, "rate": 5, "delay": 3)", 0}}) {
        for (const int frames : {1, 150}) {
            auto& system = Make<ParticleSystem>(R"({"autoPlay": true, "lifetime": 9, )" + test.schedule + "}");
            for (int frame = 0; frame < frames; ++frame) StepLongFrame(2.5 / frames);
            EXPECT_EQ(system.Particles().size(), test.afterTwoAndAHalfSeconds) << test.schedule << " in " << frames;
        }
    }
}

TEST_F(EffectsTest, PlayStopAndClearReachTheSystemsBelow) {
    auto& parent = Make<ParticleSystem>(R"({"burst": 3})", R"("children": {"Glow": {"components":
        {"ParticleSystem": {"rate": 60, "loop": true, "lifetime": 0.5}}}},)");
    auto& child = *parent.Owner().Child(0).GetComponent<ParticleSystem>();
    // This copy of the global generator must still agree with it at the end, which shows that
    // effects draw no numbers from it.
    Random untouched = Random::Global();
    Step();
    EXPECT_FALSE(child.IsPlaying());

    parent.Play();
    Step(10);
    parent.Play();
    Step();
    EXPECT_EQ(parent.Particles().size(), 3u);
    parent.Stop();
    // A stopped system counts as playing until its last particle dies: with a lifetime of 0.5,
    // still at 0.4 seconds but not at 0.6.
    StepSeconds(0.4);
    EXPECT_TRUE(child.IsPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(child.IsPlaying());

    parent.Play();
    Step(2);
    EXPECT_EQ(parent.Particles().size(), 6u);
    parent.Clear();
    EXPECT_TRUE(child.Particles().empty());
    Step(2);
    parent.Owner().SetActive(false);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(Random::Global().Next(), untouched.Next());
}

TEST_F(EffectsTest, ParticlesFlyInTheUnitsOfTheirEffect) {
    const std::string flight = R"("autoPlay": true, "burst": 1, "lifetime": 2, "angle": 0, "radius": 1, "speed": 3,
                                  "gravity": 4})";
    auto& scaled = Make<ParticleSystem>("{" + flight, R"("scale": 2,)");
    auto& fixed = Make<ParticleSystem>(R"({"unit": 0.5, )" + flight, R"("scale": 2, "rotation": 90,)");
    Step(61);
    // After about a second x is (1 + 3) * 2 = 8 and y is -4 / 2 * 2 = -4. A unit of 0.5 takes the
    // place of the scale: 4 * 0.5 = 2 upward after the turn, less 1 for gravity.
    EXPECT_LT(glm::distance(scaled.Particles()[0].position, Vec2(8, -4)), 0.1f);
    EXPECT_LT(glm::distance(fixed.Particles()[0].position, Vec2(0, 1)), 0.1f) << "gravity does not turn with it";
}

TEST_F(EffectsTest, WorldParticlesStayBehindAndLocalOnesAreCarried) {
    AddCamera();
    const std::string look = R"("autoPlay": true, "burst": 1, "size": 0.1, "sizeOverLife": [[0, 1], [1, [7, 1]]],
                                "alphaOverLife": [[0, 1], [1, 0]]})";
    auto& left = Make<ParticleSystem>(R"({"colors": ["#ffff00"], )" + look);
    auto& carried = Make<ParticleSystem>(R"({"space": "Local", "color": "#0000ff", "rotation": 90, )" + look);
    left.SetStartColor({1, 0, 1, 1});
    Step();
    for (ParticleSystem* system : {&left, &carried}) system->Owner().SetPosition({0.5f, 0.5f, 0});
    Step(30);

    const Image shot = Screenshot("particles");
    // At half its life a particle is 40 by 10 pixels and half transparent. The world one still
    // covers x 80 to 120; the local one moved to (150, 50), and its turn makes it 40 tall.
    EXPECT_NEAR(shot.At(117, 100).r, 128, 3);
    EXPECT_EQ(shot.At(117, 100).g, 0);
    EXPECT_EQ(shot.At(100, 110).r, 0);
    EXPECT_NEAR(shot.At(150, 33).b, 128, 3);
    EXPECT_EQ(shot.At(160, 50).b, 0);
}

TEST_F(EffectsTest, ATrailFollowsItsObjectAndRunsOut) {
    auto& trail = Make<TrailRenderer>(R"({"lifetime": 0.11})");
    for (int x = 1; x <= 20; ++x) {
        trail.Owner().SetPosition({x, 0, 0});
        Step();
    }
    EXPECT_EQ(trail.Points().front().x, 20);
    // The point at 14 is six frames or 0.1 seconds old; 13 would be 0.117, past the lifetime.
    EXPECT_EQ(trail.Points().back().x, 14);
    Step(7);
    EXPECT_EQ(trail.Points().size(), 1u);

    trail.Clear();
    trail.Owner().SetPosition({-50, 0, 0});
    Step();
    EXPECT_EQ(trail.Points().size(), 1u) << "a jump after clearing leaves no streak";
}

TEST_F(EffectsTest, ALineTapersAndChangesColourAlongItsLength) {
    AddCamera();
    auto& line = Make<LineRenderer>(R"({"width": [[0, 0.2], [1, 0]], "color": [[0, "#ff0000"], [1, "#00ff00"]]})");
    line.SetWidthMultiplier(2);
    // The middle point is off centre, so pixel x = 100 is halfway by length but not by point
    // index. The doubled width there is 0.2, from y 90 to 110.
    line.SetPoints(std::vector<Vec3>{{-0.8f, 0, 0}, {-0.6f, 0, 0}, {0.8f, 0, 0}});

    const Image shot = Screenshot("line");
    EXPECT_NEAR(shot.At(100, 92).r, 128, 3);
    EXPECT_NEAR(shot.At(100, 107).g, 128, 3);
    EXPECT_EQ(shot.At(100, 88).r, 0);
    EXPECT_GT(shot.At(25, 83).r, 240);
}

}  // namespace
}  // namespace kw
