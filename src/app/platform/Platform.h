#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What a phone and its vendors' SDKs do for the game. On a desktop, app/standin answers for all three. Every reply and
// callback comes on the main thread, in a later frame than the call.
namespace kw {

using PlatformValue = std::variant<std::int64_t, std::string>;

// The app's Android activity, whose methods are called by name. It replies in lines of text, sent as messages to the
// scene object that "init_google" names.
class Activity {
public:
    using Args = std::vector<PlatformValue>;

    virtual ~Activity() = default;

    virtual void Call(std::string_view method, const Args& args = {}) = 0;
    virtual int CallForInt(std::string_view method, const Args& args = {}) = 0;
    virtual std::string CallForText(std::string_view method) = 0;

    // Offers a text through the system's share sheet.
    virtual void ShareText(const std::string& title, const std::string& text) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};

class AnalyticsSdk {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };

    struct Parameter {
        std::string name;
        PlatformValue value;
    };

    virtual ~AnalyticsSdk() = default;

    virtual void CheckDependencies(std::function<void(DependencyStatus)> onDone) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetIdleTimeout(std::chrono::seconds timeout) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void Release() = 0;
};

class SocialSdk {
public:
    struct Result {
        std::string id{};  // of the user or the post
        std::string error{};
        bool failed = false;  // without an error: cancelled, or no access token
    };
    using Callback = std::function<void(const Result&)>;

    virtual ~SocialSdk() = default;

    // `onShown` is told whenever one of the SDK's dialogs hides the game, and when it gives it back.
    virtual void Init(std::function<void()> onDone, std::function<void(bool isGameShown)> onShown) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;

    virtual void LogIn(const std::vector<std::string>& permissions, Callback onDone) = 0;
    virtual void RetrieveLoginStatus(Callback onDone) = 0;
    virtual void ShareLink(const std::string& link, Callback onDone) = 0;
};

// The app's id with the ad network, and its ad units.
struct AdIds {
    std::string appId;
    std::string bannerId;
    std::string intersId;
    std::string rewardId;
};

namespace Platform {

Activity& GetActivity();
AnalyticsSdk& GetAnalytics();
SocialSdk& GetSocial();

// The ids that bring test ads.
const AdIds& TestAdIds();

}  // namespace Platform
}  // namespace kw
