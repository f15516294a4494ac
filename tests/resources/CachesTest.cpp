/*
 * Exercises the caches on top of the bundle loader: how requests are shared, when idle or undrawn
 * assets are let go, and how they come back. Most tests run on a small made-up package in which
 * each atlas leads through a material to a texture of its own, so the texture shows whether the
 * atlas was unloaded. Time is stepped by hand, since unloading depends on idle seconds and on
 * ticks counted in frames. Sprite animation and sprite lookup are tested too, and the last test
 * reads the real packages.
 */
#include <fmt/format.h>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TextureWidget.h"
#include "resources/caches/AssetPoolManager.h"
#include "resources/caches/AssetPoolSprite.h"
#include "resources/caches/LazyAtlas.h"
#include "resources/caches/SpriteAnim.h"
#include "resources/caches/TexturePackerSprite.h"
#include "resources/caches/UIShaderMgr.h"
#include "support/ResourcesTest.h"

namespace kw {
namespace {

using testing::ElementsAre;

// Enough atlases for unloading in groups; the atlas test goes down to three for the case of one by
// one.
constexpr int kAtlases = 7;
constexpr int kTickFrames = 300;

class CachesTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        std::vector<test::TestEntry> entries{
            BundleEntry("SpritesList/short", "AnimationClip", R"({"length": 1})"),
            BundleEntry("SpritesList/long", "AnimationClip", R"({"length": 2})"),
        };
        for (int i = 0; i < kAtlases; ++i) {
            constexpr auto kRawTexture = static_cast<std::uint8_t>(Welm3FileType::Texture2D);
            const std::string sprites = R"("sprites": [{"name": "dot", "rect": [0, 0, 4, 4]}])";
            entries.push_back({Name("texture", i), test::RawTextureBytes(4, 4), kRawTexture});
            // Atlas i names material i, which names texture i. The sprites text is an argument of
            // fmt::format, so its braces need no doubling, unlike those in the format strings.
            entries.push_back(
                BundleEntry(Name("material", i), "Material", fmt::format(R"({{"texture": "texture{}"}})", i)));
            entries.push_back(
                BundleEntry(Name("atlas", i), "LazyAtlas", fmt::format(R"({{"mUri": "material{}", {}}})", i, sprites)));
        }
        StartLoaderOn(entries, {{"SpriteAnimController", "AnimatorController", R"({"states": {"a": {}}})"}});
        AssetPoolManager::Init();
    }

    static std::string Name(std::string_view kind, int number) { return fmt::format("{}{}", kind, number); }
    // Asks for the asset without loading it, so a check does not bring a dropped texture back.
    static bool IsTextureLoaded(int number) { return PkgBundleMgr::GetAsset(Name("texture", number)) != nullptr; }
    static AssetPool_Texture& Textures() { return *AssetPoolManager::TexturesPool(); }

    // The widget text is the inside of a components object, and the four braces at the end close
    // what the JSON before it opened. The returned child can be hidden or destroyed while its
    // Panel parent stays.
    static SceneObject& Show(const std::string& widget) {
        const auto load = [](std::string_view name) { return PkgBundleMgr::Load(name); };
        const std::string json =
            R"({"components": {"Panel": {}}, "children": {"Shown": {"components": {)" + widget + "}}}}";
        return *MakeTemplate(json, load)->Instantiate().Find("Shown");
    }
};

TEST_F(CachesTest, RequestsShareAnEntryAndFailuresLastUntilAReset) {
    const auto entry = Textures().LoadAsync("texture0");
    EXPECT_TRUE(entry->IsAsync());
    EXPECT_EQ(Textures().LoadAsync("texture0"), entry);
    ASSERT_TRUE(StepUntil([&] { return entry->IsDone(); }));
    EXPECT_EQ(entry->As<Texture>()->Width(), 4);

    // Each call yields nothing, so || goes on and all three are made. A single error for them
    // means that the failure is remembered.
    EXPECT_FALSE(Textures().Load("none") || Textures().Load("none") || Textures().LoadAsync("none"));
    EXPECT_EQ(mLog.TakeErrors("[AssetPool] failed load asset none"), 1);
    AssetPoolManager::ClearCache();
    EXPECT_TRUE(Textures().LoadAsync("texture0")->IsDone()) << "the loader still has it";
    // TakeErrors removed the earlier report, so the one expected here is new: the cleared pool has
    // forgotten the failure and tries again.
    EXPECT_FALSE(Textures().Load("none"));
    EXPECT_EQ(mLog.TakeErrors("[AssetPool] failed load asset none"), 1);
    mLog.TakeErrors("Commit null");
}

TEST_F(CachesTest, AnIdleAssetIsLetGoAndComesBack) {
    const auto idle = Textures().Load("texture0");
    const auto used = Textures().Load("texture1");
    StepSeconds(119);
    // Restarts the idle time of texture1. At the second unload it has been idle for 45 s and
    // stays, while texture0 has reached 119 + 45 = 164 s and goes.
    used->Load();
    UnloadUnusedAssets();
    EXPECT_TRUE(IsTextureLoaded(0));

    StepSeconds(45);
    UnloadUnusedAssets();
    EXPECT_FALSE(IsTextureLoaded(0));
    EXPECT_TRUE(IsTextureLoaded(1));
    // Holding the entry did not keep its texture in memory, but the entry can load it again.
    EXPECT_TRUE(idle->Load() && IsTextureLoaded(0));
}

TEST_F(CachesTest, ReleasedTexturesGoNewestFirstAndADrawnOneHoldsBackTheRest) {
    SceneObject& shown = Show(R"("TextureWidget": {"texture": "texture1"})");
    for (int i = 0; i < 3; ++i) {
        Textures().Load(Name("texture", i));
        Textures().Add(Name("texture", i));
    }
    Step(kTickFrames + 1);
    EXPECT_TRUE(IsTextureLoaded(2)) << "nothing goes in the tick after a load";
    Step(4 * kTickFrames);
    // Textures go from the newest back: texture2 is dropped, then texture1 is on screen and stops
    // the rest, so texture0 stays although nothing draws it.
    EXPECT_FALSE(IsTextureLoaded(2));
    EXPECT_TRUE(IsTextureLoaded(1) && IsTextureLoaded(0));

    shown.Destroy();
    // With the widget gone nothing is held back, and two ticks are enough for both.
    Step(2 * kTickFrames);
    EXPECT_FALSE(IsTextureLoaded(1) || IsTextureLoaded(0));
}

TEST_F(CachesTest, LazyAtlasesAreUnloadedWhileUndrawnAndComeBack) {
    const auto cached = AssetPoolManager::TexturesPool()->Load("SpritesList/short");
    SceneObject& shown = Show(R"("SpriteWidget": {"sprite": "atlas0#dot"})");

    // Many atlases are unloaded in groups and few one by one; a group that was spared once must not be spared for good.
    for (const int count : {kAtlases, kAtlases, 3}) {
        // Brings back what the previous round dropped, so each round starts with its textures
        // loaded.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(PkgBundleMgr::Load(Name("atlas", i))->FindPart("dot"));
        AssetPoolManager::TickAtlasDrawIndex();
        Step(2 * kTickFrames);
        // The sprite from atlas0 is shown in the first and third rounds and hidden in the second,
        // where its texture must go although it was spared before.
        EXPECT_EQ(IsTextureLoaded(0), shown.IsActive());
        for (int i = 1; i < count; ++i) EXPECT_FALSE(IsTextureLoaded(i)) << i << " of " << count;
        shown.SetActive(!shown.IsActive());
        Step();
    }
    // The clip sits in the same pool; getting the same entry shows that unloading atlases left it
    // alone.
    EXPECT_EQ(Textures().Load("SpritesList/short"), cached);
}

TEST_F(CachesTest, PlaysStartInOrderOnceTheirClipsHaveLoaded) {
    SceneObject& object = SceneObject::Create("item");
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    SpriteAnim& anim = object.AddComponent<SpriteAnim>();
    EXPECT_TRUE(anim.PlayAnimation("short"));
    ASSERT_TRUE(StepUntil([&] { return anim.IsPlaying("short"); }, 0.2));

    anim.PlayAnimation("long");
    // The clip of short is cached by now and that of long is not, so this request could start
    // first. It has to wait for long and then replace it.
    anim.PlayAnimation("short", 2);
    ASSERT_TRUE(StepUntil([&] { return !anim.HaveAnimationRequest(); }, 0.2));
    EXPECT_EQ(anim.ClipName(), "short") << "a cached clip does not overtake one that is loading";
    StepSeconds(0.25);
    // Speed 2 turns 0.25 s of stepping into 0.5 s of clip time.
    EXPECT_NEAR(anim.GetTime(), 0.5f, 0.04f);

    EXPECT_FALSE(anim.PlayAnimation("none") || anim.PlayAnimation("none"));
    EXPECT_EQ(mLog.TakeErrors("没有找到动画, none目录=>SpritesList/none"), 1);

    // Opaque for 0.8 s, then a fade of 0.12 s: at 0.78 s alpha is still 1, and at 0.94 s, past the
    // end at 0.92 s, it is 0.
    anim.DeadWaitForRecycle(0.8f, 0.12f);
    StepSeconds(0.78);
    EXPECT_EQ(renderer.GetColor().a, 1);
    StepSeconds(0.16);
    EXPECT_EQ(renderer.GetColor().a, 0);
}

TEST_F(CachesTest, ASpriteSheetIsSearchedByNamePrefixAndWords) {
    TexturePackerSprite::SpriteList sprites;
    for (const char* name : {"red cube", "Blue cube big", "blue", "red ball"}) {
        sprites.push_back(std::make_shared<Sprite>());
        sprites.back()->SetName(name);
    }
    auto& sheet = SceneObject::Create("sheet").AddComponent<TexturePackerSprite>();
    sheet.SetSpriteList(sprites);
    sheet.SortAlphabetically();
    EXPECT_EQ(sheet.GetSprite("red cube"), sprites[0]);
    // A full match, whatever its case, is returned alone, so "Blue cube big" is not listed
    // although it has the word.
    EXPECT_THAT(sheet.GetListOfSprites("BLUE"), ElementsAre("blue"));
    // Without a full match each word must occur, in any order and case, and the double space adds
    // no word. "red cube" lacks blue and drops out.
    EXPECT_THAT(sheet.GetListOfSprites("cube  BLUE"), ElementsAre("Blue cube big"));
    EXPECT_THAT(sheet.GetRandomSprite("red").value(), testing::AnyOf("red cube", "red ball"));
    EXPECT_FALSE(sheet.GetRandomSprite("green"));
}

using PackagedArtTest = ResourcesTest;

TEST_F(PackagedArtTest, SpritesAndShadersComeFromThePackages) {
    AssetPoolSprite::CreateInstance();
    // Takes a name from the atlas itself, so the test does not depend on a particular sprite.
    const std::string name = PkgBundleMgr::Load<SpriteAtlas>("addons/atlas/Ui")->Sprites().front().Name();
    EXPECT_TRUE(AssetPoolSprite::GetSprite("Ui", name));
    EXPECT_FALSE(AssetPoolSprite::GetSprite("Ui", "none") || AssetPoolSprite::GetSprite("None", name));
    // A missing sprite and a missing atlas have a message each. The failed load of the atlas also
    // logs an error, which is taken out below.
    EXPECT_EQ(mLog.Count("GetAtlas[Ui] try sprite none is not found!") + mLog.Count("GetAtlas[None] is not found!"), 2);
    mLog.TakeErrors("addons/atlas/None");

    const auto whole = AssetPoolSprite::GetSpriteSingle("addons/textures/ICON-GOLD", {0, 1}, 4);
    const Vec2 size = Vec2(whole->GetTexture()->Size()) / 4.f;
    // The pivot {0, 1} is the top left corner, and 4 is the pixels per unit. A texture of 64 by 32
    // would give a size of 16 by 8 and bounds from (0, -8) to (16, 0).
    EXPECT_EQ(whole->Bounds(), (Rect{{0, -size.y}, {size.x, 0}}));

    EXPECT_EQ(UIShaderMgr::Load(Shader::kGrey), PkgBundleMgr::Load("gl-shader/toolkit/GrayShader"));
    EXPECT_EQ(UIShaderMgr::Load(Shader::kAdditive), Shader::Find(Shader::kAdditive));
}

}  // namespace
}  // namespace kw
