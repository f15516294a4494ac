/*
 * Routes the platform's accessors to one component under the app object, which is created when
 * first needed. Its parts write their calls to the journal and queue their answers here, and
 * Update gives these out in later frames. Lines from the inbox file take the same queue, by way of
 * the activity's Reply.
 */
#include "app/standin/StandIn.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"

namespace kw {

Activity& Platform::GetActivity() {
    return StandIn::Get().activity;
}

AnalyticsSdk& Platform::GetAnalytics() {
    return StandIn::Get().analytics;
}

SocialSdk& Platform::GetSocial() {
    return StandIn::Get().social;
}

const AdIds& Platform::TestAdIds() {
    return StandIn::Get().settings.testAds;
}

KW_DEFINE_TYPE(StandIn) {}

StandIn& StandIn::Get() {
    static Ref<StandIn> instance;
    if (!instance) instance = SceneObject::Create("StandIn", GameApp::GetSceneObject()).AddComponent<StandIn>();
    return *instance;
}

std::filesystem::path StandIn::Directory() {
    return Engine::Options().dataDir / "standin";
}

void StandIn::OnCreate() {
    settings = StandInSettings::Load(Directory() / "settings.json");
    std::error_code error;
    std::filesystem::create_directories(Directory(), error);
    if (error) FWDebugUtil::LogWarning("the stand-in cannot create {0} : {1}", Directory().string(), error.message());
    mInbox = Directory() / "inbox.txt";
    mJournal.open(Directory() / "journal.txt");
}

void StandIn::Journal(std::string_view call, const Activity::Args& args) {
    std::vector<std::string> shown;
    for (const PlatformValue& arg : args) {
        const auto* text = std::get_if<std::string>(&arg);
        // Text is quoted and escaped, numbers are bare, so "5" and 5 stay distinct in the journal.
        shown.push_back(text ? fmt::format("{:?}", *text) : std::to_string(std::get<std::int64_t>(arg)));
    }
    // Flushed at each call, so that the lines so far are in the file even if the program ends
    // abruptly.
    mJournal << fmt::format("{}({})\n", call, fmt::join(shown, ", ")) << std::flush;
}

void StandIn::AnswerLater(std::function<void()> answer) {
    mAnswers.push_back({Time::Frame(), std::move(answer)});
}

void StandIn::Update() {
    constexpr int kFramesBetweenInboxChecks = 30;
    if (Time::Frame() % kFramesBetweenInboxChecks == 0) ReadInbox();

    // Looking at the front is enough, since the queue is in the order of asking. Two answers asked
    // for in frame 100 are given in frames 101 and 102.
    if (IsIdle() || mAnswers.front().askedInFrame == Time::Frame()) return;
    const Answer answer = std::move(mAnswers.front());
    // Removed before it is given, because an answer may itself queue another.
    mAnswers.pop_front();
    answer.give();
}

void StandIn::ReadInbox() {
    if (!Files::Exists(mInbox)) return;
    const std::string lines = Files::ReadText(mInbox);
    // Deleted before the lines are passed on, so that the next check does not send them again.
    std::filesystem::remove(mInbox);
    for (const std::string_view line : Split(lines, '\n')) {
        if (!line.empty()) activity.Reply(std::string(line));
    }
}

}  // namespace kw
