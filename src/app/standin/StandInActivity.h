#pragma once

#include <string>
#include <string_view>

#include "app/platform/Platform.h"

namespace kw {

class StandIn;

// An activity with a store that charges nothing and ads that show nothing. Its id and the purchases that it has made
// are kept in the preferences. Like a real store, it keeps a purchase pending from its charge until the game
// acknowledges it, and delivers every pending purchase again each time the game connects.
class StandInActivity : public Activity {
public:
    explicit StandInActivity(StandIn& standIn) : mStandIn(standIn) {}

    void Call(std::string_view method, const Args& args) override;
    int CallForInt(std::string_view method, const Args& args) override;
    std::string CallForText(std::string_view method) override;
    void ShareText(const std::string& title, const std::string& text) override;
    void OpenUrl(const std::string& url) override;

    // Queues any line for the bridge.
    void Reply(std::string line);

private:
    int RunCommand(std::string_view command, std::string_view parameter);
    void Buy(std::string_view item);
    void Restore();
    void Acknowledge(std::string_view order);

    void LoadAd(std::string_view eventPrefix);
    void ShowBanner();
    void CloseBanner();
    void ShowInterstitial();
    void ShowVideo();

    StandIn& mStandIn;
    std::string mReplyObject;
    std::string mReplyMessage;
    bool mIsBannerShowing = false;
};

}  // namespace kw
