/*
 * Loads small packages of JSON entries and checks that references between assets end up as bound
 * components. Referring writes a template whose PrefabRef data names other assets, StartWith adds
 * a common stock of such assets and starts the loader, and the tests load through Mgr, at once or
 * over several frames. A bound asset is compared with the result of loading it by name, which
 * shows that it is shared and not built twice. Expected failures are taken from the log by their
 * text.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipSet.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "resources/loading/PkgBundleWorker.h"
#include "resources/references/PrefabRef.h"
#include "support/ResourcesTest.h"

namespace kw {
namespace {

using Mgr = PkgBundleMgr;

// References give bare names, while the package stores materials and meshes under these paths: a
// Material reference to "painted" finds the entry kMaterials + "painted". Clips and controllers
// such as "idle" have no path in front.
const std::string kMaterials(PrefabRef::MatrlRefPath);
const std::string kMeshes(PrefabRef::FbxRefPath);

class AssetReferencesTest : public LoaderTest {
protected:
    // A template whose child has every kind of component, with references given as kind and name.
    static test::TestEntry Referring(const std::string& name,
                                     const std::vector<std::pair<std::string, std::string>>& references) {
        std::vector<std::string> items;
        for (const auto& [kind, file] : references) {
            // Doubled braces are how fmt writes one brace; the single pairs take the kind and the
            // file. "Part" must match the name of the child in the JSON below.
            items.push_back(fmt::format(R"({{"m_Obj": "Part", "m_Type": "{}", "m_FileUrl": "{}"}})", kind, file));
        }
        const std::string json = fmt::format(R"({{"components": {{"PrefabRef": {{"m_ObjData": [{}]}}}},
            "children": {{"Part": {{"components": {{"SpriteRenderer": {{}}, "Animator": {{}}, "ClipSet": {{}},
                "MeshFilter": {{}}, "SkinnedMesh": {{}}, "ParticleMeshes": {{}}}}}}}}}})",
                                             fmt::join(items, ","));
        return BundleEntry(name, "Template", json, LoadType::PrefabRef);
    }

    void StartWith(std::vector<test::TestEntry> entries) {
        // The stock covers the forms a reference can lead to: a record (MaterialRef, MeshRef), a
        // template that carries a mesh, and a plain asset. "sealed" is a mesh that is not
        // readable, which is accepted as a shape mesh but refused as a particle mesh.
        entries.insert(
            entries.end(),
            {{"paint", test::RawTextureBytes(2, 2), 2},
             BundleEntry(kMaterials + "painted", "MaterialRef",
                         R"({"m_Material": {}, "m_Textures": [{"mKey": "_MainTex", "mValue": "paint"}]})"),
             BundleEntry(kMeshes + "record", "MeshRef", R"({"mMesh": {"triangles": [0, 1, 2]}})"),
             BundleEntry(kMeshes + "model", "Template", R"({"components": {"MeshFilter": {"sharedMesh": {}}}})"),
             BundleEntry(kMeshes + "sealed", "Mesh", R"({"isReadable": false})"),
             BundleEntry("idle", "AnimationClip", "{}"),
             BundleEntry("wave", "AnimationClip", "{}"),
             BundleEntry("states", "AnimatorController", R"({"states": {"a": {}}})")});
        StartLoaderOn(entries);
    }
};

TEST_F(AssetReferencesTest, ATemplateArrivesBoundHoweverItIsLoaded) {
    const std::vector<std::pair<std::string, std::string>> references = {
        {"Material", "painted"},         {"Animation", "idle"},     {"AnimationAdd", "wave"},
        {"Animator", "states"},          {"MeshFilter", "record"},  {"SkinnedMesh", "model"},
        {"ParticleShapeMesh", "sealed"}, {"ParticleMesh", "record"}};
    // Two templates with the same references, so that the second load cannot simply be handed the
    // result of the first.
    StartWith({Referring("async", references), Referring("sync", references)});

    for (const auto& loaded : {Await(Mgr::LoadAsync("async")), Mgr::Load("sync")}) {
        ASSERT_TRUE(loaded);
        const SceneObject& instance = static_cast<Template&>(*loaded).Instantiate();
        // The component that listed the references is gone from the instance once they are bound.
        EXPECT_FALSE(instance.GetComponent<PrefabRef>());

        const SceneObject& part = instance.Child(0);
        EXPECT_EQ(part.GetComponent<Renderer>()->SharedMaterial()->MainTexture(), Mgr::Load("paint"));
        EXPECT_EQ(part.GetComponent<Animator>()->Controller(), Mgr::Load("states"));
        EXPECT_EQ(part.GetComponent<ClipSet>()->defaultClip, Mgr::Load("idle"));
        // Animation sets the default clip and also heads the list; AnimationAdd only appends to
        // it.
        EXPECT_THAT(part.GetComponent<ClipSet>()->clips, testing::ElementsAre(Mgr::Load("idle"), Mgr::Load("wave")));
        EXPECT_EQ(part.GetComponent<MeshFilter>()->sharedMesh->triangles.size(), 3u);
        // "model" is a template, so the mesh comes from its MeshFilter and goes by the name of the
        // entry.
        EXPECT_EQ(part.GetComponent<SkinnedMesh>()->sharedMesh->Name(), kMeshes + "model");
        EXPECT_EQ(part.GetComponent<ParticleMeshes>()->shapeMesh, Mgr::Load(kMeshes + "sealed"));
        EXPECT_EQ(part.GetComponent<ParticleMeshes>()->particleMesh, Mgr::Load(kMeshes + "record"));
    }
}

TEST_F(AssetReferencesTest, ATemplateWaitsForItsReferencesOnceEvenWhenBoosted) {
    StartWith({Referring("tree", {{"Material", "painted"}})});
    const RequestPtr request = Mgr::LoadAsyncBoost("tree");
    // A second call while the first is under way joins the same request.
    EXPECT_EQ(Mgr::LoadAsyncBoost("tree"), request);

    // The texture is two links away, from the template to its material record to "paint". While it
    // loads, the template must not count as done.
    ASSERT_TRUE(StepUntil([] { return Mgr::CheckAsyncRequest("paint"); }));
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(Await(request));
    // A few more frames, in which a request that finished twice or lingered would show up in the
    // checks below.
    Step(3);
    EXPECT_TRUE(request->asset());
    EXPECT_EQ(PkgBundleWorker::ActiveRequestCount(), 0u);
}

TEST_F(AssetReferencesTest, BadReferencesAreLoggedAndTheRestIsBound) {
    StartWith({Referring("tree", {{"Animator", "missing"}, {"ParticleMesh", "sealed"}, {"Material", "patchy"}}),
               BundleEntry(kMaterials + "patchy", "MaterialRef", R"({"m_Material": {}, "m_Textures": [
                   {"mKey": "_Other", "mValue": "missing"}, {"mKey": "_MainTex", "mValue": "paint"}]})")});

    const SceneObject& part = Mgr::Load<Template>("tree")->Root().Child(0);
    EXPECT_FALSE(part.GetComponent<ParticleMeshes>()->particleMesh);
    EXPECT_TRUE(part.GetComponent<Renderer>()->SharedMaterial()->MainTexture());
    // "missing" is named twice, by the Animator reference and by the texture _Other, but its
    // failed commit is logged once. Each place that wanted it adds an error of its own.
    for (const char* error : {"Commit null missing", "PrefabRef tree: bad asset missing",
                              "mesh depends by Part is not readable", "MaterialRef texture _Other is bad"}) {
        EXPECT_EQ(mLog.TakeErrors(error), 1) << error;
    }
}

TEST_F(AssetReferencesTest, ARecordWithoutAMaterialFailsInsteadOfWaitingForItself) {
    // Neither record has m_Material. "x.asset" also has a material of the same stem beside it,
    // which does not rescue it.
    StartWith({BundleEntry("bare", "MaterialRef", "{}"), BundleEntry("x.asset", "MaterialRef", "{}"),
               BundleEntry("x.mat", "Material", "{}")});
    for (const std::string name : {"bare", "x.asset"}) {
        EXPECT_FALSE(Await(Mgr::LoadAsync(name)));
        EXPECT_EQ(mLog.TakeErrors("bad MaterialRef.mMaterial : " + name), 1);
        EXPECT_EQ(mLog.TakeErrors("Commit Verify null " + name), 1);
    }
    // The neighbouring material itself is loaded and intact, although the record failed.
    EXPECT_TRUE(Mgr::GetAsset<Material>("x.mat"));
}

TEST_F(AssetReferencesTest, ACycleOfReferencesIsReportedAndEnds) {
    // Each template waits for the other, so one of the two links has to be given up. That costs
    // one error, and "hen" still arrives with no request left active.
    StartWith({Referring("hen", {{"LineParticle", "egg"}}), Referring("egg", {{"LineParticle", "hen"}})});

    EXPECT_TRUE(Await(Mgr::LoadAsync("hen")));
    EXPECT_EQ(mLog.TakeErrors("bad asset"), 1);
    EXPECT_EQ(PkgBundleWorker::ActiveRequestCount(), 0u);
}

TEST_F(AssetReferencesTest, AssetsNamedInFieldsAreSharedThroughTheIndex) {
    // Here the name stands in an ordinary field of the material, without a record or a PrefabRef,
    // and still leads to the shared texture.
    StartWith({BundleEntry("material", "Material", R"({"texture": "paint"})")});
    EXPECT_EQ(Mgr::Load<Material>("material")->MainTexture(), Mgr::Load("paint"));
}

}  // namespace
}  // namespace kw
