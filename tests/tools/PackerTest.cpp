/*
 * Checks the content packer by writing small source trees into a temporary folder, packing them,
 * and looking at the reported faults or at the archive that results. The fixture lays down a tree
 * that packs without faults, and a test adds or overwrites files before it packs. Tests of good
 * content mount the archive and then read its packages back, entry by entry or as live assets.
 * Tests of bad content match each fault by file, line or wording, and then compare the total, so
 * that a surplus fault fails too. The last tests run the command line tool and an outside unzip.
 */
#include "pack/Packer.h"

#include <sys/wait.h>

#include <cstdlib>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "engine/package/AppArchive.h"
#include "engine/package/BuiltinResources.h"
#include "engine/package/Container.h"
#include "engine/package/Patch.h"
#include "engine/package/Signature.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "pack/CookCache.h"
#include "support/EngineTest.h"
#include "support/TestPackages.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;

// Gives a sheet with one symbol of 16 by 8 units around the origin. The attributes go verbatim
// into the symbol's tag, so they must be well-formed XML.
std::string Sheet(std::string_view name, std::string_view attributes = "") {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg"><symbol id="{}" viewBox="-8 -4 16 8" {}>
                          <rect x="-8" y="-4" width="16" height="8" fill="red"/></symbol></svg>)",
                       name, attributes);
}

// The doubled braces are fmt's escapes for single ones. The sprite is written as an asset's name,
// then "#" and the part's name, as in addons/atlas/Toys#ball.
std::string Showing(std::string_view sprite) {
    return fmt::format(R"({{"components": {{"SpriteRenderer": {{"sprite": "{}"}}}}}})", sprite);
}

// Whether one of the faults lies on the file's line and says the complaint.
bool HasFault(const std::vector<ContentError>& errors, const fs::path& file, int line, std::string_view complaint) {
    // All three must match on the same fault, since one line can have several. Surplus faults go
    // unnoticed here, which is why the callers also compare the number of faults.
    return std::ranges::any_of(errors, [&](const ContentError& error) {
        return error.file == file && error.line == line && error.message.find(complaint) != std::string::npos;
    });
}

class PackerTest : public EngineTest {
protected:
    // The tests lean on this tree by name: the sprites ball and kite, the clip Sounds/Toot, the
    // template Game/Ball and the script lua/src/main. It must pack without a fault of its own, or
    // every test that counts faults would be off.
    PackerTest() {
        Add("art/palette.css", "");
        Add("art/shared.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)");
        // The border has unequal numbers so that a mix-up of sides shows when the sprite is loaded
        // again.
        Add("art/atlases/Toys/ball.svg", Sheet("ball", R"(data-border="1 2 3 1")"));
        Add("art/atlases/Toys/kite.svg", Sheet("kite"));
        Add("sounds/instruments.txt", "instrument flute\nsine\n");
        Add("sounds/toys.sounds", "sound Toot\nflute A4\n");
        Add("templates/Game/_Toy.json", Showing("addons/atlas/Toys#ball"));
        // Ball names no sprite itself: it takes the one of _Toy and adds only the tag, so a loaded
        // Ball shows whether the two were merged.
        Add("templates/Game/Ball.json", R"({"extends": "Game/_Toy", "tag": "Round"})");
        Add("scripts/src/main.lua", "return 1");
    }

    // The path is relative to the content folder. Adding a path a second time replaces the file,
    // which is how tests change an input between two packs.
    void Add(const std::string& path, std::string_view text) {
        fs::create_directories((mPack.content / path).parent_path());
        Files::Replace(mPack.content / path, text);
    }

    // An empty result means that the archive was written. With faults, the archive of an earlier
    // run stays as it was.
    std::vector<ContentError> Pack() { return PackContent(mPack, mKey); }

    // A table as the game's loader finds it: a row of the index, a configuration with these fields, and its text.
    void AddTable(std::string_view name, std::string_view use, std::string_view fields, std::string_view text) {
        mIndex += fmt::format("{}\t{}\n", name, use);
        Add("tables/index_list.txt", mIndex);
        Add("tables/json/index_list.json",
            R"({"files": ["index_list"], "fields": [{"name": "file", "type": "string"}, {"name": "use"}]})");
        // The configuration is written in the default form. A test that needs another one
        // overwrites this file after the call.
        Add(fmt::format("tables/json/{}.json", name),
            fmt::format(R"({{"files": ["{}"], "fields": [{}]}})", name, fields));
        Add(fmt::format("tables/{}.txt", name), text);
    }

    static std::vector<PackedEntry> EntriesOf(const std::string& package) {
        // Reads from the mounted archive, so a test must pack and call AppArchive::Mount first.
        return ReadPackedEntries(kPackageMagic, AppArchive::Mounted()->Read(package));
    }

    // Does what the game's loader does for an asset that has a bundle to itself.
    static std::shared_ptr<Asset> Load(const std::string& name) {
        const auto archive = AppArchive::Mounted();
        for (const auto& [package, member] : archive->Members()) {
            // The archive has other members too, such as assets/game_update.bytes, and these are
            // passed over.
            if (!package.ends_with(".welm3")) continue;
            for (const ContainerEntry& entry : ParseContainer(kPackageMagic, archive->Read(package))) {
                if (entry.name != name) continue;
                // The entry's offset counts from the start of its package and the member's from
                // the start of the archive, so their sum is where the bundle begins in the archive
                // file. The bundle is opened in place, without unpacking the package first.
                return AssetBundle::LoadFromFile(archive->Path(), member.offset + entry.offset)->LoadAllAssets().at(0);
            }
        }
        // An unknown name gives null instead of a failure, and a test uses this to show that an
        // asset was left out.
        return nullptr;
    }

    // Returns the exit code; the output is in `mOutput`.
    int RunTool(const std::string& arguments) {
        // The shell changes to the data folder first, so arguments such as "content" and
        // "test.apk" mean the same paths as in mPack. Both output streams go to one file, which
        // each run overwrites.
        const int status = std::system(fmt::format("cd '{}' && '{}' {} >output 2>&1", mDataDir.Path().string(),
                                                   (BuildDir() / "kitewave-pack").string(), arguments)
                                           .c_str());
        mOutput = Files::ReadText(mDataDir / "output");
        return WEXITSTATUS(status);
    }

    // The folder mDataDir belongs to the base class and so exists before these paths are built
    // from it.
    PackOptions mPack{mDataDir / "content", mDataDir / "test.apk", mDataDir / "cache"};
    // Made anew for each test but kept within one, so repeated packs in a test are signed with the
    // same key.
    SigningKey mKey = SigningKey::Generate();
    std::string mOutput;
    // Starts with the title line, to which AddTable appends rows.
    std::string mIndex = "file\tuse\n";
};

TEST_F(PackerTest, EachFolderGivesItsNamesAndForms) {
    // The source file and its text, then the package, the entry name and the flags expected for
    // it. Names lose the extension and often change their folder: scripts/lib/System/Main.lua
    // becomes lua/lib/System/Main. A texture is named after the symbol in its sheet, so a.svg
    // becomes addons/textures/Sky.
    struct Case {
        std::string file, text, package, name;
        int flags;
    };
    const Case cases[] = {
        {"scripts/lib/System/Main.lua", "", "scripts.welm3", "lua/lib/System/Main", 0},
        {"levels/zumi_0001.json",
         R"({"properties":{"maxMoves":5,"redcube":1},"layers":[{"name":"grid","width":2,"height":1,"data":[1,1]}]})",
         "levels.welm3", "zumi-package/zumi_0001", 0},
        {"tables/json/define.json", "{}", "tables.welm3", "mb/json/define", 0},
        {"texts/en_us/text/app.txt", "a\tb", "texts.welm3", "l10n-stable/en_us/text/app", 0},
        {"scenes/Menu/index.json", R"({"GUI": {"files": ["Root"]}})", "scenes.welm3", "ScenesList/Menu/index", 0},
        {"scenes/Menu/gui/Root.json", "{}", "scenes.welm3", "ScenesList/Menu/gui/Root", 0x01},
        {"templates/Late.json", R"({"components": {"PrefabRef": {}}})", "templates.welm3", "Late", 0x51},
        {"art/textures/a.svg", Sheet("Sky", R"(data-density="1")"), "art.welm3", "addons/textures/Sky", 0x02},
        {"art/textures/b.svg", Sheet("Icon"), "art.welm3", "addons/textures/Icon", 0x01},
        {"updater/config/clicfg.json", "{}", "vers-config.welm3", "update/clicfg", 0}};
    for (const Case& one : cases) Add(one.file, one.text);
    // The map editor's tile set lies beside the levels, for the editor alone.
    Add("levels/kitewave.tsx", "<tileset/>");
    ASSERT_THAT(Pack(), IsEmpty());
    AppArchive::Mount(mPack.archive);
    // The tile set caused no fault, and the one entry here is the level, so the file was skipped
    // and not packed.
    EXPECT_EQ(EntriesOf("levels.welm3").size(), 1u);

    for (const Case& one : cases) {
        const auto entries = EntriesOf(one.package);
        const auto entry = std::ranges::find(entries, one.name, &PackedEntry::name);
        // Must be an ASSERT, because the next lines dereference the iterator.
        ASSERT_NE(entry, entries.end()) << one.name;
        EXPECT_EQ(entry->flags, one.flags) << one.name;
        // Only entries without flags are expected to hold the source text byte for byte. The
        // others are checked by name and flags alone.
        EXPECT_TRUE(one.flags != 0 || entry->Unpacked() == one.text) << one.name;
        EXPECT_TRUE(IsSignedBy(AppArchive::Mounted()->Read(one.package), mKey.PublicPem()));
    }
}

TEST_F(PackerTest, AssetsComeAliveFromTheArchiveAlone) {
    // The payload names a file beside the description, and its bytes become the asset's text.
    Add("assets/Note.json", R"({"type": "TextAsset", "payload": "_note.bin"})");
    Add("assets/_note.bin", "attached");
    Add("builtin/Motto.txt", "built in");
    Add("updater/screen/Logo.svg", Sheet("logo"));
    Add("updater/screen/GameUpdater.json", Showing("Logo#logo"));
    ASSERT_THAT(Pack(), IsEmpty());
    // With the sources gone, whatever loads below can only have come from the archive.
    fs::remove_all(mPack.content);
    AppArchive::Mount(mPack.archive);
    // Ball and its atlas lie in different bundles, so the sprite's reference has to be looked up
    // by name, which Load does.
    AssetBundle::SetResolver(Load);

    SceneObject& ball = dynamic_cast<Template&>(*Load("Game/Ball")).Root();
    const auto sprite = ball.GetComponent<SpriteRenderer>()->GetSprite();
    EXPECT_EQ(ball.Tag(), "Round");
    EXPECT_EQ(sprite->Size(), Vec2(16, 8));
    // The sheet says 1 2 3 1 and the sprite has 1, 1, 3, 2: the two forms list the sides in
    // different orders.
    EXPECT_EQ(sprite->Border(), Vec4(1, 1, 3, 2));
    EXPECT_TRUE(Load("addons/atlas/Toys")->FindPart("kite"));
    // A template whose file name begins with an underscore serves as a base for others and gets no
    // entry of its own.
    EXPECT_FALSE(Load("Game/_Toy"));
    EXPECT_GT(dynamic_cast<AudioClip&>(*Load("Sounds/Toot")).Length(), 0.05f);
    EXPECT_EQ(dynamic_cast<TextAsset&>(*Load("Note")).Text(), "attached");
    EXPECT_EQ(dynamic_cast<TextAsset&>(*BuiltinResources::Load("Motto")).Text(), "built in");
    // The part after "!" is the path of a member inside the archive. The updater's screen is found
    // in this bundle and not in a package.
    EXPECT_TRUE(AssetBundle::LoadFromFile(mPack.archive.string() + "!assets/game_update.bytes")
                    ->LoadAsset("GameUpdater.prefab"));
}

// A clip is decoded in the frame that first plays it: one that also had to be inflated there stalled the frame that
// opens a level.
TEST_F(PackerTest, SoundsAreNeverDeflated) {
    Add("sounds/toys.sounds", "sound Hum\nflute A2 step=4\n");  // mostly a long fade, which would deflate well
    ASSERT_THAT(Pack(), IsEmpty());
    AppArchive::Mount(mPack.archive);

    const auto entries = EntriesOf("sounds.welm3");
    const auto bundle = std::ranges::find(entries, "Sounds/Hum", &PackedEntry::name);
    ASSERT_NE(bundle, entries.end());
    // There are two layers: the package's entry is itself a container with a magic of its own, and
    // the clip lies inside that. The flag that matters is the one on the inner entry.
    const auto clips = ReadPackedEntries(kBundleMagic, bundle->Unpacked());
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_FALSE(clips[0].deflated);
}

TEST_F(PackerTest, OneRunReportsEveryFaultWithItsFileAndKeepsTheOldArchive) {
    ASSERT_THAT(Pack(), IsEmpty());
    const std::string before = Files::ReadText(mPack.archive);

    struct Case {
        std::string file, text, complaint;
    };
    // Each file has exactly one fault, which the count at the end relies on. MAIN.json would be
    // packed as lua/src/MAIN, which differs from the fixture's lua/src/main only in case, so the
    // complaint names main.lua. G shows itself as its sprite and thus can't be built before
    // itself.
    const Case cases[] = {
        {"templates/A.json", R"({"components": {"Teapot": {}}})", "Teapot"},
        {"templates/B.json", R"({"components": {"SpriteRenderer": {"flavour": 1}}})", "flavour"},
        {"templates/C.json", Showing("addons/atlas/Toys#yoyo"), "Toys#yoyo"},
        {"templates/D.json", Showing("addons/atlas/Gone#ball"), "Gone#ball"},
        {"templates/E.json", R"({"extends": "Game/Ball", "children": {"Tail": null}})", "Tail"},
        {"templates/F.json", R"({"extends": "Game/Bat"})", "Game/Bat"},
        {"templates/G.json", Showing("G"), "needs itself"},
        {"templates/lua/src/MAIN.json", "{}", "main.lua"},
        {"builtin/Early.json", Showing("addons/atlas/Toys#ball"), "Toys#ball"},
        {"assets/H.json", R"({"type": "Teacup"})", "Teacup"},
        {"art/atlases/Torn.svg", "<svg><symbol id='a'>", "Torn.svg"},
        {"scripts/src/bad.lua", "\nif then", "line:2"},
        {"levels/bad.json", "{,}", "parse error"},
        {"levels/tiled.json", R"({"layers": [{"name": "grid", "data": "AQAAAA==", "encoding": "base64"}]})",
         R"(layer "grid": the tiles are encoded)"},
        {"texts/marked.txt", "\xEF\xBB\xBFtext", "byte-order mark"},
        {"texts/latin.txt", "caf\xE9", "UTF-8"},
        {"textures/stray.json", "{}", "no asset is made"}};
    for (const Case& one : cases) Add(one.file, one.text);
    // These two refer to Torn.svg and H.json, which are broken already. They must add no faults of
    // their own, or one mistake would be reported again for each file that uses it.
    Add("templates/InnocentA.json", Showing("addons/atlas/Torn#a"));
    Add("templates/InnocentB.json", Showing("H"));

    const std::vector<ContentError> errors = Pack();
    for (const Case& one : cases) {
        const auto error = std::ranges::find(errors, mPack.content / one.file, &ContentError::file);
        // A file without any fault gives an empty text, so the failure names the file instead of
        // dereferencing the end.
        EXPECT_THAT(error == errors.end() ? "" : error->message, HasSubstr(one.complaint)) << one.file;
    }
    EXPECT_EQ(errors.size(), std::size(cases));
    EXPECT_EQ(Files::ReadText(mPack.archive), before);
}

// A place without its level shows an empty start dialog and leads back to the map, so that no player gets past it.
TEST_F(PackerTest, EachPlaceOfTheCampaignOpensALevelOfItsOwn) {
    // The width of 4 is a minimum: 1 gives zumi_0001, while 12345 gives zumi_12345.
    for (const int level : {1, 2, 12345}) {
        Add(fmt::format("levels/zumi_{:04}.json", level),
            R"({"properties": {"maxMoves": 5, "redcube": 1}, "layers": [{"name": "grid", "width": 2, "height": 1,
                "data": [2, 2]}]})");
    }
    Add("scripts/src/game/campaign.lua",
        "-- The places, 3 and 1 among them.\nlocal LEVELS = {\n    1, 2, 3, -- then 2 again\n    12345, 2,\n    x,"
        "\n}\nreturn LEVELS\n");

    const fs::path campaign = mPack.content / "scripts/src/game/campaign.lua";
    const std::pair<int, std::string_view> cases[] = {
        {3,
         "place 3 of LEVELS is level 3, but there is no levels/zumi_0003.json: the place would open no level, and "
         "no player could get past it"},
        {4, "place 5 of LEVELS is level 2, which place 2 is already: a level has one place"},
        {5, R"(place 6 of LEVELS is "x", which is no level number)"},
    };
    const std::vector<ContentError> errors = Pack();
    for (const auto& [line, complaint] : cases) {
        EXPECT_TRUE(HasFault(errors, campaign, line, complaint)) << line << ": " << complaint;
    }
    EXPECT_EQ(errors.size(), std::size(cases)) << "and nothing else";

    Add("scripts/src/game/campaign.lua", "local LEVELS = {1, 2, 12345}\n");
    EXPECT_THAT(Pack(), IsEmpty());
    // Comments, braces in them and either separator, as Lua takes them.
    Add("scripts/src/game/campaign.lua",
        "--[[ Once LEVELS = { 7, 8 },\n  then 3, 4. ]]\nlocal LEVELS={1; 2, -- the first {of all}\n"
        "    --[==[ 9 ]] ]==] 12345, 3;\n}\n");
    const std::vector<ContentError> commented = Pack();
    EXPECT_TRUE(
        HasFault(commented, campaign, 4, "place 4 of LEVELS is level 3, but there is no levels/zumi_0003.json"));
    EXPECT_EQ(commented.size(), 1U) << "and nothing else";
    Add("scripts/src/game/campaign.lua", "local levels = {1, 2}\n");
    EXPECT_TRUE(HasFault(Pack(), campaign, 0, "holds no list \"local LEVELS = { ... }\" of the levels' numbers"));
}

// At run time these show a "?", a blank or a name in place of a text, and log nothing or nothing that says where.
TEST_F(PackerTest, TablesAndScriptsThatLeadNowhereAreFaultsOfTheirLine) {
    constexpr std::string_view kIdAndName = R"({"name": "id", "type": "int"}, {"name": "path", "type": "string"})";
    AddTable("sound_list", "x", kIdAndName, "id\tpath\n1\tToot\t\"a note\non two lines\"\n3\tToot\n2\tToot\n4\tHonk\n");
    AddTable("dialog_list", "x", R"({"name": "id"}, {"name": "DialogGraph"})", "id\tDialogGraph\n\n1\tnowhere\n");
    AddTable("lvlpath_list", "c", R"({"name": "id"}, {"name": "pngaddr"}, {"name": "path", "index": 1})",
             "id\tpngaddr\tpath\n1\tpng/none\t5\n");
    // Keys are separated by "#" and need four numbers; the second one, "1,1", has two.
    AddTable("curve_list", "c", R"({"name": "id"}, {"name": "Values"})", "id\tValues\n7\t0,0,0,0#1,1\n");
    AddTable("define", "u", kIdAndName, "id\tvalue\n0\tzero\n1\tone\n");
    // Its use is empty in the index, so neither the descending ids nor the unknown clip is a
    // fault.
    AddTable("unused", "", kIdAndName, "id\tpath\n2\tHonk\n1\tHonk\n");
    // The scripts' form skips as many title lines as the configuration says.
    AddTable("scores", "u", kIdAndName, "5\tHonk\n4\tHonk\n");
    Add("tables/json/scores.json",
        fmt::format(R"({{"files": ["scores"], "ignoreTitle": 0, "fields": [{}]}})", kIdAndName));
    mIndex += "lost\tx\n";
    Add("tables/index_list.txt", mIndex);
    Add("texts/en_us/text/menus.txt", "HELLO\tHello\n");
    // BYE exists in Spanish only. Scripts are checked against the en_us texts, so its use is still
    // a fault, reported in the script.
    Add("texts/es_es/text/menus.txt", "HELLO\tHola\nBYE\tAdiós\n");
    Add("scripts/src/menus.lua",
        "Popup.Open(\"Nope\")\nprint(Texts.Get(\"menus.HELLO\"), Texts.Get(\"menus.BYE\"))\n"
        "Popup.Open(\"Nope\" .. suffix, Texts.Get(\"menus.\" .. key))\nUI.Open(\"Game/Ball\", "
        "UI.Open(\"Game/Bat\"))\n");
    Add("scenes/Menu/index.json", "{\"GUI\": {\"files\": [\"Root\"]},\n \"GameNode\": {\"files\": [\"Board\"]}}");
    Add("scenes/Menu/gui/Root.json", "{}");
    Add("scripts/src/module.json", "{\"game\": {\"files\": [\n  \"lua/src/main\",\n  \"lua/src/gone\"]}}");

    struct Case {
        std::string file;
        int line;
        std::string complaint;
    };
    const Case cases[] = {
        {"tables/sound_list.txt", 2, "the row has 3 cells, but the table has 2 columns"},
        {"tables/sound_list.txt", 5, "the id 2 comes after 3, but ids must ascend"},
        {"tables/sound_list.txt", 6, "names Sounds/Honk, but there is no such clip"},
        {"tables/dialog_list.txt", 3, "names addons/dialogs/nowhere"},
        {"tables/lvlpath_list.txt", 2, "names png/none, but there is no such texture"},
        {"tables/lvlpath_list.txt", 2, R"("path" is "5", not x#y)"},
        {"tables/curve_list.txt", 2, "not keys time,value,in,out"},
        {"tables/scores.txt", 2, "the id 4 comes after 5, but ids must ascend"},
        {"tables/index_list.txt", 9, R"(the table "lost" has no json/lost.json)"},
        {"scripts/src/menus.lua", 1, R"(the popup "Nope" has no template addons/menus/Nope)"},
        {"scripts/src/menus.lua", 2, R"(the text "menus.BYE" is not in texts/en_us/text/menus.txt)"},
        {"scripts/src/menus.lua", 4, R"(the frame "Game/Bat" has no template Game/Bat)"},
        {"scenes/Menu/index.json", 2,
         R"("GameNode" lists "Board", but there is no template ScenesList/Menu/independent/Board)"},
        {"scripts/src/module.json", 3, R"(the addon "game" lists "lua/src/gone", which is no script)"},
    };
    const std::vector<ContentError> errors = Pack();
    for (const Case& one : cases) {
        EXPECT_TRUE(HasFault(errors, mPack.content / one.file, one.line, one.complaint))
            << one.file << ":" << one.line << ": " << one.complaint;
    }
    EXPECT_EQ(errors.size(), std::size(cases)) << "and nothing else";
}

// The game would build none of these scenes as their makers meant, and would leave most of them black for good.
TEST_F(PackerTest, AScenesListThatShowsNothingIsAFaultOfItsFile) {
    // The second file is optional, for scenes in which something other than a template has the
    // listed name.
    struct Case {
        std::string_view index, complaint, otherFile = {}, otherText = {};
    };
    constexpr std::string_view kNothing = "the scene lists no template, so it would show nothing";
    constexpr std::string_view kNoList = R"("GUI" is not a record whose "files" is a list of template names)";
    // A case's position is its scene's number, and the last complaints name S7, S8 and S9.
    // Inserting or moving a case above them means changing those too.
    const Case cases[] = {
        {"{}", kNothing},
        {R"({"GUI": {"files": []}, "GameNode": {}})", kNothing},
        // A list of another name is left out.
        {R"({"Gui": {"files": ["Root"]}})", kNothing},
        {R"(["Root"])", R"(the scene list is not a record of "GUI" and "GameNode")"},
        {R"({"GUI": ["Root"]})", kNoList},
        {R"({"GUI": {"files": "Root"}})", kNoList},
        {R"({"GUI": {"files": ["Root", 5]}})", kNoList},
        {R"({"GUI": {"files": ["Rooot"]}})",
         R"("GUI" lists "Rooot", but there is no template ScenesList/S7/gui/Rooot)"},
        // Packed by the name of a template, but as something else, which a load cannot build.
        {R"({"GUI": {"files": ["Notes"]}})",
         R"("GUI" lists "Notes", but ScenesList/S8/gui/Notes is made of Notes.txt, which is no template)",
         "gui/Notes.txt", "Root"},
        {R"({"GameNode": {"files": ["Glow"]}})", "ScenesList/S9/independent/Glow is made of Glow.json, which is no",
         "independent/Glow.json", R"({"type": "TextAsset"})"},
    };
    const auto indexOf = [](std::size_t scene) { return fmt::format("scenes/S{}/index.json", scene); };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Add(indexOf(i), cases[i].index);
        // Each scene has the template Root, so a case that lists it is at fault for the form of
        // its list and not for a missing template.
        Add(fmt::format("scenes/S{}/gui/Root.json", i), "{}");
        if (!cases[i].otherFile.empty()) Add(fmt::format("scenes/S{}/{}", i, cases[i].otherFile), cases[i].otherText);
    }
    // An empty "GUI" is fine as long as "GameNode" lists a template, so this scene must add
    // nothing to the count.
    Add("scenes/Sound/index.json", R"({"GUI": {}, "GameNode": {"files": ["Root"]}})");
    Add("scenes/Sound/independent/Root.json", "{}");

    const std::vector<ContentError> errors = Pack();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto error = std::ranges::find(errors, mPack.content / indexOf(i), &ContentError::file);
        EXPECT_THAT(error == errors.end() ? "" : error->message, HasSubstr(cases[i].complaint)) << cases[i].index;
    }
    EXPECT_EQ(errors.size(), std::size(cases)) << "and nothing else";
}

// The game would read each of these as a number other than the one written, or as nothing.
TEST_F(PackerTest, TableCellsThatAreNoNumbersOfTheirColumnAreFaultsOfTheirLine) {
    // Some rows are here because they must pass: 11006 has the lowest whole number allowed and a
    // plus sign, and 11010 has a negative one. "free" passes because its column is a string.
    AddTable("store_list", "x",
             R"({"name": "id", "type": "int"}, {"name": "addGold", "type": "int"}, {"name": "addItem", "type": "int"},)"
             R"({"name": "cost", "type": "string"}, {"name": "discount", "type": "string"},)"
             R"({"name": "prop", "type": "string"})",
             "id\taddGold\taddItem\tcost\tdiscount\tprop\n"
             "11000\t25\t0\tfree\t\tvideo\n"
             "11001\tabc\t0\t1.99\t\tcoins\n"
             "11002\t2.5e3\t0\t7.99\t10%\tcoins\n"
             "11003\t99999999999999999999\t0\t14.99\t\tcoins\n"
             "11004\t2147483648\t0\t29.99\t\tcoins\n"
             "11005\t 5\t0\t54.99\t\tcoins\n"
             "11006\t-2147483648\t+1\t1\t\tcoins\n"
             "11007\t300\t1\t4.99\tpack\n"
             "11008\n"
             "11009\t2200\t4\t19.99\t25%\tpack\textra\n"
             "11010\t-200\t8\t39.99\t35%\tpack\n");
    // Row 1 must pass with a "#" at the end of its list, spaces around -0.5, and .25 without a
    // leading zero. Empty cells pass too, even the last one of row 5, where the text ends after a
    // tab.
    AddTable(
        "lvlpath_list", "u",
        R"({"name": "id", "type": "int"}, {"name": "chest", "type": "int[]"}, {"name": "speed", "type": "float"},)"
        R"({"name": "weights", "type": "float[]"})",
        "id\tchest\tspeed\tweights\n1\t1#2#\t -0.5 \t1#.25\n2\t1#x#3\t1\t1\n3\t1\tfast\t1\n4\t\t\t1#1,5\n5\t1\t1\t");

    const std::pair<int, std::string_view> cases[] = {
        {3, R"("addGold" is "abc", which is no whole number from -2147483648 to 2147483647)"},
        {4, R"("addGold" is "2.5e3", which is no whole number)"},
        {5, R"("addGold" is "99999999999999999999", which is no whole number)"},
        {6, R"("addGold" is "2147483648", which is no whole number)"},
        {7, R"("addGold" is " 5", which is no whole number)"},
        {9, "the row has 5 cells, but the table has 6 columns"},
        {10, "the row has 1 cells, but the table has 6 columns"},
        {11, "the row has 7 cells, but the table has 6 columns"},
    };
    const std::vector<ContentError> errors = Pack();
    const fs::path store = mPack.content / "tables/store_list.txt";
    for (const auto& [line, complaint] : cases) {
        EXPECT_TRUE(HasFault(errors, store, line, complaint)) << line << ": " << complaint;
    }
    const fs::path paths = mPack.content / "tables/lvlpath_list.txt";
    // The complaint quotes the whole cell, even if just one item of the list is wrong. In "1#1,5"
    // the comma is no decimal point.
    const std::pair<int, std::string_view> listCases[] = {
        {3, R"("chest" is "1#x#3", which is no whole number)"},
        {4, R"("speed" is "fast", which is no number)"},
        {5, R"("weights" is "1#1,5", which is no number)"},
    };
    for (const auto& [line, complaint] : listCases) {
        EXPECT_TRUE(HasFault(errors, paths, line, complaint)) << line << ": " << complaint;
    }
    EXPECT_EQ(errors.size(), std::size(cases) + std::size(listCases)) << "and nothing else";
}

TEST_F(PackerTest, TheSameSourcesGiveTheSameBytesWhateverTheCacheHolds) {
    // Packs and returns the whole archive, signatures included, so equal results also need equal
    // signatures from mKey.
    const auto packed = [&] {
        EXPECT_THAT(Pack(), IsEmpty());
        return Files::ReadText(mPack.archive);
    };
    const std::string cold = packed();
    // Compared inside EXPECT_TRUE so that a failure doesn't print two whole archives.
    EXPECT_TRUE(packed() == cold);
    // Cuts every cached result to half its size. A damaged result must be noticed and cooked
    // again, and must not reach the archive.
    for (const auto& cached : fs::directory_iterator(mPack.cache)) fs::resize_file(cached, cached.file_size() / 2);
    EXPECT_TRUE(packed() == cold);

    Add("sounds/instruments.txt", "instrument flute\nreed\n");
    const std::string reedy = packed();
    EXPECT_FALSE(reedy == cold);
    Add("art/atlases/Toys/kite.svg", Sheet("glider"));
    EXPECT_FALSE(packed() == reedy);
    // Two inputs have changed by now. Results kept from the earlier sources would bring the count
    // above 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(mPack.cache), {}), 2) << "stale results are deleted";
}

TEST_F(PackerTest, TheCacheCooksAgainOnlyWhenAnInputOrTheToolChanged) {
    int cooked = 0;
    const auto get = [&] {
        // A new cache object for each call means that a hit must come from the disk and not from
        // memory. The scripts folder plays the part of the tool's own files here, and art that of
        // the input. The empty result has to count as a result, or the second call would cook
        // again.
        CookCache(mPack.cache, {mPack.content / "scripts"}).Get("label", {mPack.content / "art"}, [&] {
            ++cooked;
            return std::vector<PackedEntry>();
        });
        return cooked;
    };
    // The second call finds the first one's result, so the count stays at 1. A single added space
    // in an input raises it to 2, and a change to the tool's files raises it to 3.
    EXPECT_EQ(get(), 1);
    EXPECT_EQ(get(), 1);
    Add("art/palette.css", " ");
    EXPECT_EQ(get(), 2);
    Add("scripts/src/main.lua", "return 2");
    EXPECT_EQ(get(), 3);
}

TEST_F(PackerTest, TheCommandsMakeAnUpdateThatTheGameAccepts) {
    ASSERT_EQ(RunTool("keygen key.pem"), 0) << mOutput;
    // The private key may be read and written by its owner and by nobody else.
    EXPECT_EQ(fs::status(mDataDir / "key.pem").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(RunTool("pack content test.apk --key key.pem"), 0) << mOutput;
    AppArchive::Mount(mPack.archive);
    ASSERT_EQ(RunTool("list test.apk"), 0);
    // The space before and the line break after make sure that the whole name is matched, not a
    // part of a longer one.
    EXPECT_THAT(mOutput, HasSubstr(" lua/src/main\n"));

    const std::string old = AppArchive::Mounted()->Read("scripts.welm3");
    Files::Replace(mDataDir / "old.welm3", old);
    // Packed without a signature, so that the sign command below has to supply it.
    Files::Replace(mDataDir / "new.welm3", test::PackageBytes({{"lua/src/main", "return 2"}}, test::Signer::Nobody));
    ASSERT_EQ(RunTool("keygen key.pem"), 0) << "which keeps the key";
    ASSERT_EQ(RunTool("sign new.welm3 --key key.pem"), 0) << mOutput;
    ASSERT_EQ(RunTool("diff old.welm3 new.welm3 update.patch"), 0) << mOutput;
    // The patch must rebuild the new package exactly, signature included, from the old one.
    EXPECT_EQ(PatchedPackage(old, mDataDir / "update.patch"), Files::ReadText(mDataDir / "new.welm3"));

    // A public key is no package, so sign must refuse it and exit with 1.
    EXPECT_EQ(RunTool("sign key.pub.pem --key key.pem"), 1);
    Add("templates/Bad.json", R"({"colour": 1})");
    EXPECT_EQ(RunTool("pack content test.apk --key key.pem"), 1);
    // The path is printed as the command was given it, relative to the working folder. This fault
    // has no line, while the one in the table below puts ":3" after the path.
    EXPECT_THAT(mOutput, HasSubstr("content/templates/Bad.json: error: "));
    AddTable("sound_list", "x", R"({"name": "id"}, {"name": "path"})", "id\tpath\n2\tToot\n1\tToot\n");
    EXPECT_EQ(RunTool("pack content test.apk --key key.pem"), 1);
    EXPECT_THAT(mOutput, HasSubstr("content/tables/sound_list.txt:3: error: the id 1 comes after 2"));
}

TEST(GameArchiveTest, IsAZipThatOtherToolsAccept) {
    // Looks at the game's own archive, not at one packed here, and needs unzip on the path. The -t
    // option reads every member and compares its checksum without writing files.
    EXPECT_EQ(std::system(fmt::format("unzip -tqq '{}'", test::GameArchivePath().string()).c_str()), 0);
}

}  // namespace
}  // namespace kw
