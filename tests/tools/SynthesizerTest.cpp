#include "sound/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <gmock/gmock.h>

#include "engine/core/Files.h"
#include "support/TempDir.h"

namespace kw {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr int kRate = SynthesizedSound::kSampleRate;

class SynthesizerTest : public testing::Test {
protected:
    SynthesizedSound Play(std::string_view recipe) {
        Files::Replace(InstrumentsFile(mFolder.Path()),
                       "instrument tone\n sine release=0.01\ninstrument tick\n noise decay=0.001");
        Files::Replace(mFolder / "test.sounds", recipe);
        return SynthesizeSounds(mFolder / "test.sounds").at(0);
    }

    TempDir mFolder;
};

std::span<const std::int16_t> Between(const SynthesizedSound& sound, double from, double to) {
    return std::span(sound.samples).subspan(std::lround(from * kRate), std::lround((to - from) * kRate));
}

double Hertz(std::span<const std::int16_t> samples) {
    int rises = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
    return rises * static_cast<double>(kRate) / static_cast<double>(samples.size());
}

int Peak(std::span<const std::int16_t> samples) {
    return std::max<int>(std::ranges::max(samples), -std::ranges::min(samples));
}

TEST_F(SynthesizerTest, APhrasePlaysItsPitchesInTime) {
    const auto sound = Play("sound scale tempo=120\n tone A4 - | . Bb5 300>600 step=2 at=1  // a second to a step");

    EXPECT_EQ(Peak(Between(sound, 0, 0.5)), 0);
    EXPECT_NEAR(Hertz(Between(sound, 0.5, 2.5)), 440, 1);
    EXPECT_EQ(Peak(Between(sound, 2.52, 3.5)), 0);
    EXPECT_NEAR(Hertz(Between(sound, 3.5, 4.5)), 932, 2);
    EXPECT_NEAR(Hertz(Between(sound, 4.55, 4.65)), 322, 12);
    EXPECT_NEAR(Hertz(Between(sound, 5.4, 5.5)), 580, 12);
}

TEST_F(SynthesizerTest, LoudnessFollowsTheLevelAloneAndNothingClipsOrClicks) {
    const int usual = Peak(Play("sound a\n tone A4 step=0.5").samples);
    EXPECT_NEAR(Peak(Play("sound a\n tone A4 step=0.5 gain=30").samples), usual, 2);
    EXPECT_NEAR(Peak(Play("sound a level=-6\n tone A4 step=0.5").samples), usual / 2.0, 20);

    const auto sharp = Play("sound a level=12 room=0.3\n tick 2000");
    EXPECT_LT(Peak(sharp.samples), INT16_MAX * 0.7);
    EXPECT_EQ(sharp.samples.front(), 0);
    EXPECT_LT(std::abs(sharp.samples.back()), 100);
}

double Energy(std::span<const std::int16_t> samples) {
    double energy = 0;
    for (const std::int16_t sample : samples) energy += static_cast<double>(sample) * sample;
    return energy;
}

// A sharp sound whose peak would clip is made louder by limiting that peak, not by clipping it or by staying quiet.
TEST_F(SynthesizerTest, ALouderSharpSoundHasItsPeaksLimited) {
    // A click of noise over a held tone: the click alone would bound the gain.
    const auto soft = Play("sound a\n tick 2000 gain=40\n tone A4 step=0.5");
    const auto loud = Play("sound a level=6\n tick 2000 gain=40\n tone A4 step=0.5");
    EXPECT_LE(Peak(loud.samples), Peak(soft.samples) + 1);
    EXPECT_GT(Energy(loud.samples), 2 * Energy(soft.samples));
}

TEST_F(SynthesizerTest, TrebleIsBroughtLowerThanBassAsTheEarHearsItLouder) {
    const int bass = Peak(Play("sound a\n tone 200 step=0.5").samples);
    const int treble = Peak(Play("sound a\n tone 5000 step=0.5").samples);
    EXPECT_NEAR(treble, bass * 0.63, bass * 0.05);
}

TEST_F(SynthesizerTest, ALoopCarriesItsLastNoteIntoItsStart) {
    const auto sound = Play("sound round loop=1\n tone 110 at=0.752 step=0.5");

    ASSERT_EQ(sound.samples.size(), kRate);
    EXPECT_NEAR(Hertz(Between(sound, 0, 0.2)), 110, 6);
    EXPECT_NEAR(sound.samples.front(), sound.samples.back(), 100);
}

// A loud click just before a loop's end lowers the gain for a while after it, on into the loop's start: a gain that
// came back at once there would make the held tone jump at every turn.
TEST_F(SynthesizerTest, ALimitedPeakNearALoopsEndLeavesItsSeamSmooth) {
    const auto sound = Play("sound round loop=1 level=6\n tone A4 step=1\n tick 2000 at=0.97 gain=40");

    ASSERT_EQ(sound.samples.size(), kRate);
    // The note's release, carried into the start, adds to it there; a gain that came back at once would add three
    // times.
    EXPECT_LT(Peak(Between(sound, 0, 0.002)), 2 * Peak(Between(sound, 0.997, 0.999)));
}

TEST_F(SynthesizerTest, FaultsNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"tone A4", "test.sounds:1: expected \"sound\""},
        {"sound a\n\n tuba A4", "test.sounds:3: unknown instrument \"tuba\""},
        {"sound a\n tone H4", "test.sounds:2: \"H4\" is no number"},
        {"sound a\n tone A4 stpe=1", "test.sounds:2: unknown option \"stpe\""},
        {"sound a\n tone A4 step=0", "test.sounds:2: \"step\" must be above zero"},
        {"sound a\n tone . .", "\"a\" is silent"},
    };
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { Play(fault.first); }, ThrowsMessage<std::runtime_error>(HasSubstr(fault.second)));
    }
}

}  // namespace
}  // namespace kw
