#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "engine/package/LittleEndian.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

// 16-bit mono at 44,100 Hz.
std::shared_ptr<AudioClip> MakeClip(const std::vector<std::int16_t>& samples) {
    using namespace std::string_literals;
    std::string data;
    for (const std::int16_t sample : samples) AppendLittleEndian<std::uint16_t>(data, std::uint16_t(sample));
    std::string wav = "RIFF"s;
    AppendLittleEndian<std::uint32_t>(wav, 36 + data.size());
    wav += "WAVEfmt \x10\0\0\0\1\0\1\0\x44\xac\0\0\x88\x58\1\0\2\0\x10\0data"s;
    AppendSized<std::uint32_t>(wav, data);
    return std::static_pointer_cast<AudioClip>(Asset::Make("AudioClip", "tone", "", AsBytes(wav), nullptr));
}

// Half a second, every byte of which is `level`.
std::shared_ptr<AudioClip> MakeClip(char level = 0) {
    const std::uint8_t byte = level;
    return MakeClip(std::vector(22050, static_cast<std::int16_t>(byte << 8 | byte)));
}

class AudioSourceTest : public EngineTest {
protected:
    static AudioSource& Play(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto& source = SceneObject::Create("Sound").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetLoop(loop);
        source.Play();
        return source;
    }
};

TEST_F(AudioSourceTest, WithoutADeviceClipsEndByTheClock) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    const Mixer mixer;
    EXPECT_EQ(mLog.Count("running without sound"), 1);

    AudioSource& once = Play(MakeClip());
    AudioSource& looped = Play(MakeClip(), true);
    EXPECT_EQ(once.Clip()->Length(), 0.5f);
    once.SetMute(true);
    StepSeconds(0.45);
    EXPECT_TRUE(once.IsPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(once.IsPlaying());

    EXPECT_TRUE(looped.IsPlaying());
    looped.Owner().SetActive(false);
    EXPECT_FALSE(looped.IsPlaying());
    EXPECT_FALSE(Play(nullptr).IsPlaying());
}

TEST_F(AudioSourceTest, ADamagedClipIsRefused) {
    for (const std::string_view payload : {"", "RIFF....WAVE"}) {
        EXPECT_THROW(Asset::Make("AudioClip", "bad", "", AsBytes(payload), nullptr), DataError);
    }
}

TEST_F(AudioSourceTest, TheDeviceGetsWhatIsAudibleAtItsVolume) {
    const std::filesystem::path output = mOptions.dataDir / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    const Mixer mixer;
    Play(MakeClip(0x40), true).SetVolume(0.5f);
    Play(MakeClip(0x02), true).SetMute(true);
    Play(MakeClip(0x04), true).Pause();

    const auto isHeard = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const Bytes played = Files::Read(output);
        if (played.size() < 2) return false;
        const int lastSample = played.back() << 8 | played.end()[-2];
        return std::abs(lastSample - 0x4040 / 2) < 4;
    };
    EXPECT_TRUE(StepUntil(isHeard));
}

// Three loud sounds at once sum to half as much again as full scale, which the mix holds just under it. A limiter turns
// the whole mix down at such a peak and gives the gain back smoothly, where clipping would flatten the peak and leave
// what is heard after it as loud as ever.
TEST_F(AudioSourceTest, ManyLoudSoundsAtOnceAreLimitedNotClipped) {
    const std::filesystem::path output = mOptions.dataDir / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    const Mixer mixer;
    // Two steady hums, which voices that start a little apart play alike, and a sound that is loud for a quarter of a
    // second, then silent as long. The sum still fits the mixer's own.
    constexpr int kHum = 14000, kBurst = 20000, kHums = 2, kHeardBetween = kHum * kHums;
    constexpr std::size_t kRun = 44100 / 4;
    for (int hum = 0; hum < kHums; ++hum) Play(MakeClip(std::vector(2 * kRun, std::int16_t{kHum})), true);
    std::vector<std::int16_t> burst(kRun, kBurst);
    burst.resize(2 * kRun, 0);
    Play(MakeClip(burst), true);

    // The last three quarters of a second of the left channel, after a second of play.
    constexpr std::size_t kBytesPerSecond = 44100 * 2 * sizeof(std::int16_t);
    Bytes played;
    EXPECT_TRUE(StepUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        played = Files::Read(output);
        return played.size() >= kBytesPerSecond * 7 / 4;
    }));
    std::vector<int> heard;
    for (std::size_t at = played.size() / 4 * 4 - kBytesPerSecond * 3 / 4; at + 1 < played.size(); at += 4)
        heard.push_back(static_cast<std::int16_t>(played[at + 1] << 8 | played[at]));

    constexpr int kCeiling = 29204;  // -1 dBFS
    const int peak = std::ranges::max(heard);
    EXPECT_LE(peak, kCeiling);
    EXPECT_GT(peak, kCeiling - 100);
    // Between the bursts the hums come out of each turned down, then rise to their own level, whole again.
    std::vector<int> between;
    std::ranges::copy_if(heard, std::back_inserter(between),
                         [](int sample) { return 0 < sample && sample <= kHeardBetween + 2; });
    ASSERT_FALSE(between.empty());
    EXPECT_NEAR(std::ranges::max(between), kHeardBetween, 2);
    EXPECT_LT(std::ranges::min(between), kHeardBetween * 8 / 10);
}

}  // namespace
}  // namespace kw
