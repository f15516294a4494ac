/*
 * Follows pooled instances through spawning, return, sweeping and destruction. SpawnSceneObject
 * takes a parked instance of the template or builds one, and GreenRecycle parks it again; both
 * work on the shared ObjectsPool that SetUp configures, while stepping the engine's time drives
 * the sweeps. The last test covers SceneObjectPool, which recycles empty objects without a
 * template.
 */
#include "engine/scene/Scene.h"
#include "resources/pools/PrefabManager.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "resources/pools/SceneObjectPool.h"
#include "support/ResourcesTest.h"

namespace kw {
namespace {

using namespace PrefabPoolExtensions;

// Gives its own object back from inside the return, as an item does whose tweens complete when it is disabled.
class SelfReturning : public Component {
    KW_TYPE(SelfReturning, Component);

protected:
    // Returning an object disables it, so this second return arrives while the first is still
    // under way.
    void OnDisable() override { GreenRecycle(Owner()); }
};

KW_DEFINE_TYPE(SelfReturning) {}

class PoolsTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        StartLoaderOn({BundleEntry("Game/Bare", "Template", R"({"scale": 3})"),
                       BundleEntry("Game/Guarded", "Template", R"({"components": {"PrefabDestroyer": {}}})")});
        PrefabManager::Init();
        PrefabManager::SetPoolConf("ObjectsPool", "LimitTotal", 100);
    }

    static void Park(int count) {
        // Spawns them all before returning any; otherwise each spawn would reuse the instance just
        // parked and the pool would never hold more than one.
        std::vector<SceneObject*> instances;
        while (count-- > 0) instances.push_back(SpawnSceneObject(nullptr, "Game/Guarded"));
        for (SceneObject* instance : instances) GreenRecycle(*instance);
    }

    static int Parked() { return PrefabManager::ObjectsPool()->Total(); }
};

TEST_F(PoolsTest, ReusesTheInstanceParkedLastAndResetsItsPlacement) {
    SceneObject* first = SpawnSceneObject(nullptr, "Game/Bare");
    SceneObject* second = SpawnSceneObject(nullptr, "Game/Bare");
    second->SetLocalPosition(Vec3(5));
    GreenRecycle(*first);
    GreenRecycle(*second);
    EXPECT_FALSE(second->IsActive());

    SceneObject& parent = SceneObject::Create("parent");
    parent.SetLocalScale(Vec3(2));
    EXPECT_EQ(SpawnSceneObject(&parent, "Game/Bare"), second);
    EXPECT_TRUE(second->IsActive());
    // The template's scale of 3 and the position set above are both gone: only the parent's scale
    // of 2 remains.
    EXPECT_EQ(second->LocalToWorld(), parent.LocalToWorld());
    EXPECT_NE(SpawnSceneObject(nullptr, "game/bare"), first) << "keys are case-sensitive";
}

TEST_F(PoolsTest, ASecondReturnDestroysOnlyAnInstanceWithoutADestroyer) {
    const Ref<SceneObject> bare = SpawnSceneObject(nullptr, "Game/Bare");
    const Ref<SceneObject> guarded = SpawnSceneObject(nullptr, "Game/Guarded");
    const Ref<SceneObject> stranger = SceneObject::Create("stranger");
    guarded->AddComponent<SelfReturning>();
    // The stranger never came from a pool, and a single return destroys it.
    for (const auto& object : {bare, bare, guarded, guarded, stranger}) GreenRecycle(*object);
    Step();
    EXPECT_FALSE(bare || stranger);

    EXPECT_TRUE(SpawnSceneObject(nullptr, "Game/Bare"));
    // The destroyed instance was still parked; the spawn logs it, passes over it and builds
    // another.
    EXPECT_EQ(mLog.Count("PrefabItem, Unref:Game/Bare"), 1);
    EXPECT_EQ(SpawnSceneObject(nullptr, "Game/Guarded"), guarded);
    // Despite its nested and repeated returns, guarded was parked once, so one spawn empties the
    // pool.
    EXPECT_EQ(Parked(), 0);
}

TEST_F(PoolsTest, AMissingTemplateIsReportedOnce) {
    EXPECT_FALSE(SpawnSceneObject(nullptr, "Game/None") || SpawnSceneObject(nullptr, "Game/None"));
    EXPECT_EQ(mLog.TakeErrors("[PrefabPool] failed load asset Game/None"), 1);
    mLog.TakeErrors("Commit null");
}

TEST_F(PoolsTest, TheSweepTrimsABurstAtOnceAndIdleInstancesLater) {
    StepSeconds(29);
    Park(110);
    StepSeconds(1.5);
    // The sweep in this stretch cuts 110 down to 99, one below the limit of 100.
    EXPECT_EQ(Parked(), 99);
    StepSeconds(12);
    EXPECT_EQ(Parked(), 0);
}

TEST_F(PoolsTest, AQuietGameUnloadsTemplatesThatHaveGoneIdle) {
    Park(1);
    const Ref<Asset> source = PkgBundleMgr::GetAsset("Game/Guarded").get();
    // The template outlives its idle instance for this long; once it has been unloaded, spawning
    // loads it again.
    StepSeconds(115);
    EXPECT_TRUE(source);
    EXPECT_TRUE(StepUntil([&] { return !source; }, 100));
    EXPECT_TRUE(SpawnSceneObject(nullptr, "Game/Guarded"));
}

TEST_F(PoolsTest, ClearSparesSpawnedInstancesAndDestructionIsCounted) {
    const Ref<SceneObject> spawned = SpawnSceneObject(nullptr, "Game/Guarded");
    const Ref<SceneObject> doomed = SpawnSceneObject(nullptr, "Game/Guarded");
    const std::size_t objects = Scene::ObjectCount();
    Park(3);
    PrefabManager::Clear();
    doomed->Destroy();
    Step();
    // The three parked objects are gone as well, so only doomed is missing from the earlier count.
    // The counter below includes doomed but not the objects that Clear removed.
    EXPECT_EQ(Scene::ObjectCount(), objects - 1);
    EXPECT_EQ(PrefabManager::FreeUObjectCounter(), 1);
    GreenRecycle(*spawned);
    EXPECT_EQ(Parked(), 1);
    EXPECT_EQ(PrefabManager::ObjectsPool()->SpawnedCount(), 0);
}

TEST_F(PoolsTest, EmptyObjectsAreReusedFirstInFirstOut) {
    SceneObjectPool::Init();
    SceneObject& first = SceneObjectPool::Spawn("first");
    SceneObject& second = SceneObjectPool::Spawn("second");
    // The repeated return must not queue first twice, or the second spawn below would hand it out
    // again while in use.
    for (SceneObject* object : {&first, &first, &second}) SceneObjectPool::DeSpawn(object);
    EXPECT_EQ(SceneObjectPool::Spawn("again").Path(), "/again");
    EXPECT_TRUE(first.IsActive());
    EXPECT_EQ(&SceneObjectPool::Spawn("next"), &second);
}

}  // namespace
}  // namespace kw
