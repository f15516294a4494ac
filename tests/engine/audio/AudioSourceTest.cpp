#include "engine/audio/AudioSource.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Files.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

// Half a second of 16-bit mono at 44,100 Hz, every byte of which is `level`.
std::shared_ptr<AudioClip> MakeClip(char level = 0) {
    using namespace std::string_literals;
    const std::string wav =
        "RIFF\x68\xac\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x44\xac\0\0\x88\x58\1\0\2\0\x10\0"
        "data\x44\xac\0\0"s +
        std::string(44100, level);
    return std::static_pointer_cast<AudioClip>(Asset::Make("AudioClip", "tone", "", AsBytes(wav), nullptr));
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

// Four loud sounds at once would sum to three times full scale; the mix holds them just under it instead of clipping.
TEST_F(AudioSourceTest, ManyLoudSoundsAtOnceAreLimitedNotClipped) {
    const std::filesystem::path output = mOptions.dataDir / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    const Mixer mixer;
    for (int voice = 0; voice < 4; ++voice) Play(MakeClip(0x60), true);

    constexpr int kCeiling = 29204;  // -1 dBFS
    int lastSample = 0;
    const auto isLimited = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const Bytes played = Files::Read(output);
        if (played.size() < 2) return false;
        lastSample = static_cast<std::int16_t>(played.back() << 8 | played.end()[-2]);
        return lastSample > kCeiling - 100;
    };
    EXPECT_TRUE(StepUntil(isLimited));
    EXPECT_LE(lastSample, kCeiling);
}

}  // namespace
}  // namespace kw
