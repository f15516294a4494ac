/*
 * Journals the calls made to the analytics and social SDKs and makes up their replies from the
 * settings. Replies go through AnswerLater instead of running inside the call. On the social side
 * Init must have been answered first: until then, logins, status queries and shares get an error
 * and no dialog.
 */
#include "app/standin/StandInSdks.h"

#include <utility>

#include "app/standin/StandIn.h"

namespace kw {
namespace {

// Error is tested first, so it wins even without a user. Success with an empty userId still comes
// out as failed.
SocialSdk::Result LoginStatusOf(const StandInSettings& settings) {
    using enum StandInSettings::LoginStatus;
    if (settings.loginStatus == Error) return {.error = "the status is unknown"};
    if (settings.loginStatus == Failed || settings.userId.empty()) return {.failed = true};
    return {.id = settings.userId};
}

// Only Posted carries the id local-post and only Cancelled sets failed, so PostedWithoutId is a
// success that lacks that id.
SocialSdk::Result PostOf(StandInSettings::Share outcome) {
    using enum StandInSettings::Share;
    if (outcome == Error) return {.error = "the link was rejected"};
    return {.id = outcome == Posted ? "local-post" : "", .failed = outcome == Cancelled};
}

}  // namespace

void StandInAnalytics::CheckDependencies(std::function<void(DependencyStatus)> onDone) {
    mStandIn.Journal("Analytics.CheckDependencies");
    // bind_front copies the status now, so a later change of the setting does not alter this
    // answer.
    mStandIn.AnswerLater(std::bind_front(std::move(onDone), mStandIn.settings.analytics));
}

void StandInAnalytics::SetCollectionEnabled(bool enabled) {
    mStandIn.Journal("Analytics.SetCollectionEnabled", {enabled ? 1 : 0});
}

void StandInAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    mStandIn.Journal("Analytics.SetUserProperty", {name, value});
}

void StandInAnalytics::SetUserId(const std::string& id) {
    mStandIn.Journal("Analytics.SetUserId", {id});
}

void StandInAnalytics::SetIdleTimeout(std::chrono::seconds timeout) {
    mStandIn.Journal("Analytics.SetIdleTimeout", {timeout.count()});
}

void StandInAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // The journal entry is flat: the event name, then a name and a value for each parameter, so
    // two parameters give five arguments.
    Activity::Args args{name};
    for (const Parameter& parameter : parameters) args.insert(args.end(), {parameter.name, parameter.value});
    mStandIn.Journal("Analytics.LogEvent", args);
}

void StandInAnalytics::Release() {
    mStandIn.Journal("Analytics.Release");
}

void StandInSocial::Init(std::function<void()> onDone, std::function<void(bool)> onShown) {
    mStandIn.Journal("Social.Init");
    mOnShown = std::move(onShown);
    // socialStarts is read when the answer runs, not at the call. onDone runs even when the start
    // fails, so the caller has to ask IsInitialized.
    mStandIn.AnswerLater([this, onDone = std::move(onDone)] {
        mIsInitialized = mStandIn.settings.socialStarts;
        onDone();
    });
}

void StandInSocial::ActivateApp() {
    mStandIn.Journal("Social.ActivateApp");
}

void StandInSocial::LogIn(const std::vector<std::string>& permissions, Callback onDone) {
    mStandIn.Journal("Social.LogIn", {permissions.begin(), permissions.end()});
    // Queued before the answer, so that the game is told it is hidden and shown again ahead of the
    // result.
    ShowDialog();
    Answer(std::move(onDone), {.id = mStandIn.settings.userId, .failed = mStandIn.settings.userId.empty()});
}

void StandInSocial::RetrieveLoginStatus(Callback onDone) {
    mStandIn.Journal("Social.RetrieveLoginStatus");
    Answer(std::move(onDone), LoginStatusOf(mStandIn.settings));
}

void StandInSocial::ShareLink(const std::string& link, Callback onDone) {
    mStandIn.Journal("Social.ShareLink", {link});
    ShowDialog();
    Answer(std::move(onDone), PostOf(mStandIn.settings.share));
}

void StandInSocial::ShowDialog() {
    if (!mIsInitialized) return;
    for (const bool isGameShown : {false, true}) mStandIn.AnswerLater(std::bind_front(mOnShown, isGameShown));
}

void StandInSocial::Answer(Callback onDone, Result result) {
    // Judged at the time of the call: a request made before Init's answer has run fails even if it
    // is delivered afterwards.
    if (!mIsInitialized) result = {.error = "the SDK is not initialised"};
    mStandIn.AnswerLater(std::bind_front(std::move(onDone), std::move(result)));
}

}  // namespace kw
