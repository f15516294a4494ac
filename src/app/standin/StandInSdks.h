#pragma once

#include "app/platform/Platform.h"

namespace kw {

class StandIn;

// Analytics that go no further than the journal.
class StandInAnalytics : public AnalyticsSdk {
public:
    explicit StandInAnalytics(StandIn& standIn) : mStandIn(standIn) {}

    void CheckDependencies(std::function<void(DependencyStatus)> onDone) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void SetIdleTimeout(std::chrono::seconds timeout) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void Release() override;

private:
    StandIn& mStandIn;
};

// A social network whose dialogs hide the game for a frame and then answer as the settings say.
class StandInSocial : public SocialSdk {
public:
    explicit StandInSocial(StandIn& standIn) : mStandIn(standIn) {}

    void Init(std::function<void()> onDone, std::function<void(bool)> onShown) override;
    bool IsInitialized() const override { return mIsInitialized; }
    void ActivateApp() override;
    void LogIn(const std::vector<std::string>& permissions, Callback onDone) override;
    void RetrieveLoginStatus(Callback onDone) override;
    void ShareLink(const std::string& link, Callback onDone) override;

private:
    void ShowDialog();
    void Answer(Callback onDone, Result result);

    StandIn& mStandIn;
    std::function<void(bool)> mOnShown;
    bool mIsInitialized = false;
};

}  // namespace kw
