#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "resources/pools/PrefabPool.h"

namespace kw {

// Owns the pool of template instances and sweeps it. It also weighs what the whole game has freed, and asks for an
// unload of unused assets once that is worth its cost.
class PrefabManager : public Component {
    KW_TYPE(PrefabManager, Component);

public:
    static void Init();

    // Null before `Init`.
    static PrefabPool* ObjectsPool();

    // Knows the key "LimitTotal" of the pool "ObjectsPool", and ignores all else.
    static void SetPoolConf(std::string_view pool, std::string_view key, int value);
    static void Clear();

    // Adds `weight` to the freed-object counter, or sets the counter to it.
    static void AddFreeUObjectCounter(int weight, bool add);
    static int FreeUObjectCounter() { return mFreeUObjectCounter; }

    // Whether a pass of the sweep in which nothing was freed raises the counter all the same.
    static void SetUObjectStatsRunable(bool value) { mIsUObjectStatsRunable = value; }

private:
    Routine CheckIdle();

    static inline Ref<PrefabManager> mInstance;
    static inline bool mIsUObjectStatsRunable = true;
    static inline int mFreeUObjectCounter = 0;

    std::optional<PrefabPool> mObjectsPool;
};

}  // namespace kw
