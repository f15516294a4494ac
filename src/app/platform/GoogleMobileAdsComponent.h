#pragma once

#include <array>
#include <functional>

#include "app/platform/Platform.h"
#include "engine/scene/Component.h"

namespace kw {

class ReplyFields;

enum class AdSlot { Banner, Interstitial, Rewarded };

// Requests and shows the three kinds of ad, and keeps a status for each, whose changes it reports once a frame.
class GoogleMobileAdsComponent : public Component {
    KW_TYPE(GoogleMobileAdsComponent, Component);

public:
    using StatusIntDelegate = std::function<void(int slot, int status, int reward)>;

    // The statuses that the component sets. Scripts may set any other.
    static constexpr int kUnavailable = 0;
    static constexpr int kLoaded = 2;

    // Takes the ids and starts the ad network. This test mode only chooses the app id; `GameGlobal::TestADS` chooses
    // the units.
    void Reset(AdIds ids, int testMode);

    void RequestBanner() { Request(AdSlot::Banner); }
    void RequestInterstitial() { Request(AdSlot::Interstitial); }
    void RequestRewardBasedVideo() { Request(AdSlot::Rewarded); }

    void ShowBanner();
    void CloseBanner();
    void ShowInterstitial();
    void ShowRewardBasedVideo();

    // Throws for a slot that does not exist.
    void SetStatus(int slot, int status);

    // Until this is called, every close of a video announces the last reward again.
    void ClearReward() { nDone = 0; }

    // Takes an event's name and the rest of its line. False for an unknown one; throws for a malformed one.
    bool HandleEvent(AdSlot slot, const ReplyFields& event);

    StatusIntDelegate onStatusChanged;

protected:
    void Update() override;

private:
    static constexpr int kSlots = 3;

    void Request(AdSlot slot) const;

    template <AdSlot Slot, int Status>
    void Mark() {
        SetStatus(static_cast<int>(Slot), Status);
    }

    void HandleAdLoaded();
    void HandleAdFailedToLoad();
    void HandleAdClosed();
    void HandleInterstitialClosed();
    void HandleRewardBasedVideoRewarded(const ReplyFields& reward);
    void HandleRewardBasedVideoClosed();

    AdIds mIds;
    std::array<int, kSlots> nStatus{};
    std::array<int, kSlots> nSprite{};  // as last reported
    int nDone = 0;                      // the amount of the last reward
    bool mShowingBanner = false;
};

}  // namespace kw
