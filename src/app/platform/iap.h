#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace kw {

// The bridge to the platform: commands go out with one text, and each line that comes back becomes an event for the
// scripts, a call of the ads component or a flag. This class by itself is the null bridge, which only logs.
class iap : public Component {
    KW_TYPE(iap, Component);

public:
    static inline Ref<iap> instance;
    static inline std::string device_id = "PCUUID FOR TST";

    static void Init();

    virtual int do_cmd(const std::string& cmd, const std::string& param);

    void BuyItem(const std::string& itemName);

    // Asks for the purchases that the user owns to be delivered again.
    void Restore();

    // Tells the store that the purchase with this order id has been granted and saved, so that it stops delivering it
    // again each time the game connects.
    void Acknowledge(const std::string& order);

    // Handles one reply. Throws when it lacks a field.
    void CallbackFromPlugin(const std::string& reply);

    // For replies that arrive on another thread. One is handled each frame.
    void MsgIn(std::string reply);

protected:
    // Tells the platform which message of which scene object takes its replies.
    virtual void do_init(const std::string& object, const std::string& method);

    void Update() override;

private:
    void DoInit();

    std::mutex mQueueMutex;
    std::deque<std::string> asyncQueue;
};

// The bridge to the Android activity.
class iap_apple : public iap {
    KW_TYPE(iap_apple, iap);

public:
    int do_cmd(const std::string& cmd, const std::string& param) override;

protected:
    void do_init(const std::string& object, const std::string& method) override;
};

}  // namespace kw
