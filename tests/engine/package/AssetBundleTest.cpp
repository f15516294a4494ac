/*
 * Builds small asset bundles in memory, writes them to the data directory or into a mounted
 * archive, and checks how they open, how names find assets and how long the assets live. The
 * fixture mounts its archive before a test body runs, so built-in names and paths with "!assets/"
 * have something to read. ChainLink assets refer to others by name, which drives the search from
 * the bundle to the resolver and on to the built-ins. Pointers are compared where identity
 * matters, text where only the content does.
 */
#include "engine/package/AssetBundle.h"

#include "engine/core/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/package/AppArchive.h"
#include "engine/package/BuiltinResources.h"
#include "support/EngineTest.h"
#include "support/TestPackages.h"

namespace kw {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class ChainLink : public Asset {
    KW_TYPE(ChainLink, Asset);

public:
    std::shared_ptr<Asset> mNext;
};

KW_DEFINE_TYPE(ChainLink) {
    type.Field("mNext", &ChainLink::mNext);
}

// Link("a", "b") gives the member Assets/Data/a.asset with the JSON {"mNext": "b"}. The name goes
// in unescaped, so it must hold no quote or backslash.
TestAsset Link(const std::string& name, const std::string& next) {
    return {"Assets/Data/" + name + ".asset", "ChainLink", R"({"mNext": ")" + next + "\"}"};
}

// Null passes through, so calls can be nested along a chain and a broken link ends in a failed
// comparison instead of a crash. An asset of another type throws std::bad_cast.
std::shared_ptr<Asset> NextOf(const std::shared_ptr<Asset>& link) {
    return link ? dynamic_cast<ChainLink&>(*link).mNext : nullptr;
}

std::string TextOf(const std::shared_ptr<Asset>& asset) {
    return asset ? dynamic_cast<TextAsset&>(*asset).Text() : "(none)";
}

class AssetBundleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteArchive(mArchive,
                     {{"inner.bytes", BundleBytes(mAssets, Signer::Nobody)}, {"a.welm3", ""}, {"b.welm3", ""}},
                     {TextMember("Assets/Data/notes/Motto.txt", "built in")});
        AppArchive::Mount(mArchive);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        Files::Replace(mDataDir / name, bytes);
        return mDataDir / name;
    }

    // Writes to the same file name on each call, so a test that needs two bundles side by side
    // writes them under names of its own.
    std::shared_ptr<AssetBundle> Open(const std::vector<TestAsset>& assets) {
        return AssetBundle::LoadFromFile(Write("loose.bytes", BundleBytes(assets)));
    }

    // Tests address these by position: 0 is the template, 1 the text "first" and 2 the text
    // "second".
    const std::vector<TestAsset> mAssets = {TemplateMember("Assets/Data/ui/Panel.prefab", R"({"tag": "Main"})"),
                                            TextMember("Assets/Data/ui/Script.txt", "first"),
                                            TextMember("Assets/Other/Script2.txt", "second")};
    const std::string mArchive = mDataDir / "test.apk";
};

TEST_F(AssetBundleTest, OpensFromAFileAnOffsetAndTheArchiveButNotUnsignedOnItsOwn) {
    const std::string blank = BundleBytes(mAssets, Signer::Nobody);
    // The unsigned bundle in "host" begins after the five bytes of "12345", hence the offset 5,
    // and the "678" behind it is tolerated.
    for (const auto& bundle : {Open(mAssets), AssetBundle::LoadFromFile(Write("host", "12345" + blank + "678"), 5),
                               AssetBundle::LoadFromFile(mArchive + "!assets/inner.bytes")}) {
        ASSERT_TRUE(bundle);
        EXPECT_THAT(bundle->GetAllAssetNames(), ElementsAre("Assets/Data/ui/Panel.prefab", "Assets/Data/ui/Script.txt",
                                                            "Assets/Other/Script2.txt"));
        EXPECT_EQ(dynamic_cast<Template&>(*bundle->LoadAllAssets().at(0)).Root().Name(), "Panel");
    }

    EXPECT_FALSE(AssetBundle::LoadFromFile(Write("unsigned", blank)));
    EXPECT_FALSE(AssetBundle::LoadFromFile(Write("strange", BundleBytes(mAssets, Signer::Stranger))));
    EXPECT_FALSE(AssetBundle::LoadFromFile(Write("cut", "12345" + blank.substr(0, 200)), 5));
    // The file does hold a bundle at 5, so only the negative offset can make this fail.
    EXPECT_FALSE(AssetBundle::LoadFromFile(mDataDir / "host", -5));
    EXPECT_FALSE(AssetBundle::LoadFromFile(mArchive + "!assets/absent.bytes"));
    EXPECT_FALSE(AssetBundle::LoadFromFileAsync(mDataDir / "unsigned")->GetBundle());
    EXPECT_EQ(mLog.Count("Cannot open the bundle"), 6);
}

TEST_F(AssetBundleTest, EveryFormOfANameGivesTheSameAsset) {
    const auto bundle = Open(mAssets);
    const auto script = bundle->LoadAsset("assets/data/UI/script.TXT");
    EXPECT_EQ(TextOf(script), "first");
    // Equal pointers show that the path below Assets/Data, the file name and the bare name lead to
    // one object, not to equal copies.
    for (const char* name : {"ui/Script", "Script.txt", "script"}) EXPECT_EQ(bundle->LoadAsset(name), script) << name;
    for (const char* name : {"Script.png", "cript", "ui", ""}) EXPECT_FALSE(bundle->LoadAsset(name)) << name;
    EXPECT_EQ(bundle->LoadAllAssets().at(1), script);
}

TEST_F(AssetBundleTest, UnloadingKeepsOrDestroysWhatWasLoaded) {
    for (const bool destroy : {false, true}) {
        const auto bundle = Open(mAssets);
        // Ref only watches, and the temporary shared pointer is gone after this line. With destroy
        // false, the asset therefore lives on without the test holding it.
        const Ref<Asset> script = bundle->LoadAsset("Script").get();
        const auto pending = bundle->LoadAssetAsync("Script2");
        bundle->Unload(destroy);

        EXPECT_EQ(script.IsExpired(), destroy);
        EXPECT_FALSE(pending->GetAsset());
        EXPECT_FALSE(bundle->LoadAsset("Script"));
        EXPECT_THAT(bundle->LoadAllAssetsAsync()->GetAllAssets(), IsEmpty());
    }
}

TEST_F(AssetBundleTest, AnOpenBundleDoesNotHoldItsAssetsAndMakesThemAgain) {
    const auto bundle = Open(mAssets);
    const std::weak_ptr<Asset> script = bundle->LoadAsset("Script");
    EXPECT_FALSE(script.expired());
    AssetStore::UnloadUnused();
    EXPECT_TRUE(script.expired());
    EXPECT_EQ(TextOf(bundle->LoadAsset("Script")), "first");
}

TEST_F(AssetBundleTest, RequestsFinishInTheNextFrameOrWhenAskedForTheirResult) {
    const auto opening = AssetBundle::LoadFromFileAsync(mArchive + "!assets/inner.bytes");
    EXPECT_FALSE(opening->IsDone());
    Step();
    ASSERT_TRUE(opening->IsDone());

    const auto bundle = opening->GetBundle();
    const auto all = bundle->LoadAllAssetsAsync();
    // Asking for the result finishes this request at once, and this one alone: the request for all
    // assets still waits for the frame.
    const auto script = bundle->LoadAssetAsync("Script")->GetAsset();
    EXPECT_TRUE(bundle->LoadAssetAsync("Script")->IsDone());
    EXPECT_TRUE(bundle->LoadAssetAsync("absent")->IsDone());
    bundle->LoadAssetAsync("Script2");  // abandoned while it reads
    EXPECT_FALSE(all->IsDone());
    Step();
    ASSERT_TRUE(all->IsDone());
    EXPECT_EQ(all->GetAllAssets().at(1), script);
    EXPECT_EQ(TextOf(all->GetAllAssets().at(2)), "second");
}

TEST_F(AssetBundleTest, ADamagedMemberCostsItselfUnlessItIsTheMainAsset) {
    // The leading byte moves the bundle to offset 1. The text is stored as it is, so "first" can
    // be found and spoilt in place, and three members less one leave two.
    std::string bytes = "x" + BundleBytes(mAssets);
    bytes[bytes.find("first")] = 'F';
    const auto garbled = AssetBundle::LoadFromFile(Write("host", bytes), 1);
    EXPECT_EQ(garbled->LoadAllAssetsAsync()->GetAllAssets().size(), 2u);
    EXPECT_EQ(mLog.TakeErrors("Script.txt"), 1);

    // The first member is the main asset, and when it fails the sound text beside it is not given
    // either. TakeErrors has to clear what it counts, since each turn expects exactly one error
    // under the same name.
    for (const TestAsset& main : {TestAsset{"Main.asset", "NoSuchType"}, TestAsset{"Main.asset", "Template", "{"},
                                  TestAsset{"Main.asset", "SceneObject"}, Link("Main", "absent")}) {
        EXPECT_THAT(Open({main, mAssets[1]})->LoadAllAssets(), IsEmpty()) << main.type;
        EXPECT_EQ(mLog.TakeErrors("Main.asset"), 1) << main.type;
    }
}

TEST_F(AssetBundleTest, NamesAreSoughtInTheBundleThenByTheResolverThenAmongBuiltIns) {
    const auto shared = std::make_shared<TextAsset>("shared");
    // The resolver has an answer for any name but one. A link that gets a different object was
    // therefore found in the bundle first, and the null for notes/Motto passes the search on to
    // the built-ins.
    AssetBundle::SetResolver([&](const std::string& name) { return name == "notes/Motto" ? nullptr : shared; });
    const auto bundle = Open({Link("a", "ui/Script"), Link("b", "Script"), Link("c", "notes/Motto"), mAssets[1]});

    EXPECT_EQ(NextOf(bundle->LoadAsset("a")), bundle->LoadAsset("ui/Script"));
    EXPECT_EQ(NextOf(bundle->LoadAsset("b")), shared) << "a file name is no asset name";
    EXPECT_EQ(TextOf(NextOf(bundle->LoadAsset("c"))), "built in");
}

TEST_F(AssetBundleTest, ACycleOfNamesFailsAlsoThroughBundlesThatAreOpenedAnew) {
    Write("a", BundleBytes({Link("a", "b")}));
    Write("b", BundleBytes({Link("b", "a")}));
    // Opens the file anew on each call, so no single bundle object sees the whole cycle. On the
    // way from a to b and back, the second a is refused with one error, and then the links in b
    // and in a each report a missing asset, which makes two.
    const auto load = [&](const std::string& name) {
        return AssetBundle::LoadFromFile(mDataDir / name)->LoadAsset(name);
    };
    AssetBundle::SetResolver(load);
    EXPECT_FALSE(load("a"));
    EXPECT_EQ(mLog.TakeErrors("it needs itself"), 1);
    EXPECT_EQ(mLog.TakeErrors("no Asset named"), 2);

    // Only b is rewritten, so a loads now just if its earlier failure was not remembered.
    Write("b", BundleBytes({Link("b", "c"), TextMember("c", "end")}));
    EXPECT_EQ(TextOf(NextOf(NextOf(load("a")))), "end");
}

TEST_F(AssetBundleTest, BuiltInResourcesFollowTheMountedArchive) {
    EXPECT_EQ(TextOf(BuiltinResources::Load("welm3_idx")), "a.welm3\nb.welm3");
    EXPECT_EQ(TextOf(BuiltinResources::LoadAsync("ab_idx")->GetAsset()), "inner.bytes");
    EXPECT_FALSE(BuiltinResources::Load("Motto"));

    const auto motto = BuiltinResources::Load("NOTES/motto");
    // Mounting the unchanged archive again must keep the very same object, while the rewritten
    // archive below must not be answered with the old text.
    AppArchive::Mount(mArchive);
    EXPECT_EQ(BuiltinResources::Load("notes/Motto"), motto);

    WriteArchive(mArchive, {}, {TextMember("notes/Motto", "another")});
    AppArchive::Mount(mArchive);
    EXPECT_EQ(TextOf(BuiltinResources::Load("notes/Motto")), "another");

    // A failed mount leaves nothing mounted, so the built-in found a moment ago is gone.
    EXPECT_FALSE(AppArchive::Mount(mDataDir / "absent.apk"));
    EXPECT_FALSE(BuiltinResources::Load("notes/Motto"));
    EXPECT_TRUE(BuiltinResources::LoadAsync("notes/Motto")->IsDone());
}

}  // namespace
}  // namespace kw
