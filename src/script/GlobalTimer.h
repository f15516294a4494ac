#pragma once

#include <string_view>
#include <vector>

#include "engine/lua/LuaRef.h"
#include "engine/scene/Component.h"

namespace kw {

// Drives the scripts from the app object: runs their timers, releases dropped handles and keeps the collector ahead of
// the userdata that pushes of engine objects leave behind.
class GlobalTimer : public Component {
    KW_TYPE(GlobalTimer, Component);

public:
    enum class TimerType { PerFrame, LateFrame, PhysicsStep };

    static inline Ref<GlobalTimer> instance;

    // The function is called in each such phase, newest timer first, until it returns nil or false or fails. A type
    // that names no phase never runs.
    void CreateTimer(LuaFunctionRef update, TimerType type);

    // Drops every timer and stops the driver for good.
    static void Unload();

    int TickUpdate() const { return tickUpdate; }

    // Sets "trigger", "step" or "log" of the forced collection and returns the value as it was stored.
    int SetCollectionOption(std::string_view option, int value);

protected:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;
    void PhysicsStep() override;

private:
    struct LuaRgsTimer {
        TimerType type;
        LuaFunctionRef update;
    };

    void RunTimers(TimerType type);
    void ForceCollection() const;

    std::vector<LuaRgsTimer> mTimerUpdaters;
    int tickUpdate = 0;
    int luaGCTrigger = 1000;  // pushes of engine objects
    int luaGCStep = 64;       // kilobytes
    bool luaGCLogEnable = false;
    bool unloaded = false;
};

}  // namespace kw
