/*
 * Asks the audio manager for sounds and music and checks which requests get an id, which get 0,
 * and how long a source can be found under its id. Before each test the fixture sets up the
 * manager, then the asset pools, then the scene. Clips load while frames are stepped, so a test
 * waits until a source plays before it relies on it.
 */
#include "foundation/AudioSourceMgr.h"

#include "engine/audio/AudioSource.h"
#include "foundation/GameGlobal.h"
#include "resources/caches/AssetPoolManager.h"
#include "support/ResourcesTest.h"

namespace kw {
namespace {

using Audio = AudioSourceMgr;
using Mode = AudioSourceMgr::PlayMode;

constexpr int kClick = 501;

class AudioSourceMgrTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        EXPECT_EQ(Audio::PlaySound(kClick), 0u) << "nothing plays before the player exists";
        Audio::Init();
        AssetPoolManager::Init();
        GameGlobal::OnBeginScene();
    }

    static Audio::PlayId Click(Mode mode) { return Audio::PlaySound(kClick, false, 0, mode); }

    bool Starts(AudioSource* source) {
        return source && StepUntil([&] { return source->IsPlaying(); }, 1);
    }
};

TEST_F(AudioSourceMgrTest, ModesKeepRepeatsFromPilingUp) {
    EXPECT_EQ(Click(Mode::Multiple), 1u);
    EXPECT_EQ(Click(Mode::Multiple), 1u) << "joins the request that still waits for the clip";
    ASSERT_TRUE(Starts(Audio::GetSound(1)));

    EXPECT_EQ(Click(Mode::Single), 0u);
    // Refused requests use up no id: the zeros here leave no gap between 1, 2 and 3.
    EXPECT_EQ(Click(Mode::Frame), 2u);
    EXPECT_EQ(Click(Mode::Frame), 0u);
    Step();
    EXPECT_EQ(Click(Mode::Frame), 3u);

    ASSERT_TRUE(StepUntil([] { return !Audio::GetSound(3); }));
    EXPECT_EQ(Click(Mode::Single), 4u);
    Audio::StopSound(4);
    EXPECT_EQ(Audio::GetSound(4), nullptr);
}

TEST_F(AudioSourceMgrTest, WhatCannotPlayGivesNoIdOrFreesItsSource) {
    EXPECT_EQ(Audio::PlaySound(-5), 0u);
    // The id is given out before the clip is known to be missing; after that failure, the same
    // request gets 0 at once.
    const Audio::PlayId doomed = Audio::PlaySound("none", 9, false, 0, Mode::Multiple);
    EXPECT_TRUE(StepUntil([&] { return !Audio::GetSound(doomed); }));
    EXPECT_EQ(Audio::PlaySound("none", 9, false, 0, Mode::Multiple), 0u);
    mLog.TakeErrors("Sounds/none");

    GameGlobal::SetSoundEnable(false);
    EXPECT_EQ(Click(Mode::Multiple), 0u);
}

TEST_F(AudioSourceMgrTest, DeferredMusicStartsUnderItsReservedIdAndFollowsTheSettings) {
    GameGlobal::SetMusicEnable(false);
    const Audio::PlayId kept = Audio::PlayMusic("music-menu", 1, true);
    const Audio::PlayId dropped = Audio::PlayMusic("music-play", 2, true);
    Audio::StopMusic(dropped);
    // Clear leaves a waiting request alone, while StopMusic has removed one for good.
    Audio::Clear();
    EXPECT_EQ(Audio::GetMusic(kept), nullptr);

    GameGlobal::SetMusicEnable(true);
    ASSERT_TRUE(Starts(Audio::GetMusic(kept)));
    EXPECT_EQ(Audio::GetMusic(dropped), nullptr);
    // Sounds and music draw their ids from one counter.
    EXPECT_EQ(Click(Mode::Multiple), dropped + 1);

    GameGlobal::SetMusicVolume(1e30f);
    GameGlobal::SetMusicEnable(false);
    // Switching music off mutes a source that already plays, and an oversized volume reads back as
    // 1.
    EXPECT_EQ(Audio::GetMusic(kept)->Volume(), 1);
    EXPECT_TRUE(Audio::GetMusic(kept)->IsMuted());
    Audio::Clear();
    EXPECT_EQ(Audio::GetMusic(kept), nullptr);
}

}  // namespace
}  // namespace kw
