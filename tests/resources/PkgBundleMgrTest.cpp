/*
 * Exercises the synchronous side of the asset loader: which source a name resolves to, how long
 * loaded assets live, and how bytes become texts, lines and textures. Most tests lay out archive,
 * built-in and update files, start the loader on them, then load by name and compare contents.
 * Expected failures are counted in the log, where a count of one also shows that repeated attempts
 * stay silent.
 */
#include "resources/PkgBundleMgr.h"

#include "engine/core/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "resources/AssetBundleUri.h"
#include "resources/RawAsset.h"
#include "resources/TinyPerf.h"
#include "resources/UTF8.h"
#include "resources/loading/Welm3Updater.h"
#include "support/ResourcesTest.h"

namespace kw {
namespace {

using namespace std::string_literals;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using Mgr = PkgBundleMgr;

constexpr std::uint8_t kTextureFile = 2;

using IndexTest = LoaderTest;
using SyncLoadTest = LoaderTest;

// The local pointer is this helper's only hold on the asset, so a raw file that nobody else holds
// is gone again on return. "nothing" keeps a missing asset apart from an empty one.
std::string BytesOf(std::string_view name) {
    const auto file = Mgr::Load<RawAsset>(name);
    return file ? std::string(file->bytes()) : "nothing";
}

// All members carry the same text, so what a test reads back tells which bundle answered.
// Assets/Data/a.txt is addressed as plain "a".
std::string TextBundle(const std::vector<std::string>& names, const std::string& text) {
    std::vector<TestAsset> members;
    for (const std::string& name : names) members.push_back(TextMember("Assets/Data/" + name + ".txt", text));
    return BundleBytes(members);
}

TEST_F(IndexTest, TheFirstSourceThatNamesAnAssetWins) {
    // The order is update bundle, archive bundle, update package, archive package, built-in. Each
    // of a to d sits in two neighbouring sources of that order, so each lookup settles one step;
    // the mixed capitals show that case is ignored.
    UseArchive({{"inner.bytes", TextBundle({"a", "b"}, "archive bundle")},
                {"main.welm3", PackageBytes({{"C", "archive package"}, {"d", "archive package"}})}},
               {TextMember("d", "built in"), TextMember("e", "built in")});
    WriteDataFile("update/new.bytes", TextBundle({"A"}, "update bundle"));
    WriteDataFile("update/new.welm3", PackageBytes({{"b", "update package"}, {"c", "update package"}}));
    StartLoader();

    EXPECT_EQ(BytesOf("a"), "update bundle");
    EXPECT_EQ(BytesOf("b"), "archive bundle");
    EXPECT_EQ(BytesOf("c"), "update package");
    EXPECT_EQ(BytesOf("D"), "archive package");
    EXPECT_EQ(BytesOf("e"), "built in");
    EXPECT_EQ(Mgr::LoadText("b"), std::nullopt) << "a bundle asset hides the package's text";
}

TEST_F(IndexTest, BundleListsAreTrimmedButPackageListsAreNot) {
    // The spaces and the carriage return around extra.bytes do no harm, but the line end after
    // main.welm3 leaves an empty second name, reported below as a failed inner package with
    // nothing after the colon.
    UseArchive({{"extra.bytes", BundleBytes({TextMember("Other/kept.txt", "")})},
                {"replaced.bytes", TextBundle({"old"}, "")},
                {"game_update.bytes", TextBundle({"updater"}, "")},
                {"main.welm3", PackageBytes({{"file", ""}})}},
               {TextMember("ab_idx", " extra.bytes \r\nreplaced.bytes\nGAME_UPDATE.BYTES"),
                TextMember("welm3_idx", "main.welm3\n")});
    // An update bundle replaces the archived one of the same name as a whole, so "old" disappears.
    // game_update.bytes contributes no names from either place.
    WriteDataFile("update/replaced.bytes", TextBundle({"new"}, ""));
    WriteDataFile("update/game_update.bytes", TextBundle({"updater"}, ""));
    StartLoader();
    Mgr::Init();

    for (const char* name : {"Other/kept.txt", "new", "file"}) EXPECT_TRUE(Mgr::Exists(name)) << name;
    // Outside Assets/Data/ a member keeps its folder and extension, so Other/kept alone finds
    // nothing.
    for (const char* name : {"Other/kept", "old", "updater", ""}) EXPECT_FALSE(Mgr::Exists(name)) << name;
    EXPECT_EQ(mLog.TakeErrors("init assets error : \nfail inner welm3 : "), 1);
}

TEST_F(IndexTest, UntrustedAndDamagedUpdatesAreLoggedAndLeftOut) {
    const std::string good = PackageBytes({{"a", "update"}});
    std::string tampered = good;
    tampered[tampered.find("update")] = 'U';
    const std::map<std::string, std::string> files = {
        {"unsigned.welm3", PackageBytes({{"a", "update"}}, Signer::Nobody)},
        {"stranger.welm3", PackageBytes({{"a", "update"}}, Signer::Stranger)},
        {"tampered.welm3", tampered},
        {"cut.welm3", good.substr(0, good.size() / 2)},
        {"a-garbled.bytes", "not a bundle"},
        {"a-unsigned.bytes", BundleBytes({TextMember("Assets/Data/a.txt", "update")}, Signer::Nobody)}};
    for (const auto& [name, bytes] : files) WriteDataFile("update/" + name, bytes);
    // Named to sort after the damaged bundles, so that giving up at the first failure would leave
    // b unloaded.
    WriteDataFile("update/z.bytes", TextBundle({"b"}, "after the failures"));
    StartLoaderOn({{"a", "shipped"}});

    EXPECT_EQ(BytesOf("a"), "shipped");
    EXPECT_EQ(BytesOf("b"), "after the failures");
    for (const auto& [name, bytes] : files) {
        const std::string prefix = name.ends_with(".bytes") ? "\nfail ab : " : "fail welm3 : ";
        EXPECT_EQ(mLog.Count(prefix + AssetBundleUri::m_dir_update() + name), 1) << name;
    }
    EXPECT_EQ(mLog.TakeErrors("init assets error"), 1);
}

TEST_F(IndexTest, PackagesBeyondWhatAByteCanNumberAreLeftOut) {
    std::map<std::string, std::string> packages;
    // 1000 to 1256 makes 257 packages for the 256 values of a byte, so the last one by name stays
    // out. Names of equal length sort as text in the order of their numbers. Missing signatures
    // are accepted in the archive, while the test above has them refused in the update folder.
    for (int i = 1000; i <= 1256; ++i) {
        const std::string name = std::to_string(i);
        packages[name + ".welm3"] = PackageBytes({{name, name}}, Signer::Nobody);
    }
    UseArchive(packages);
    StartLoader();

    EXPECT_EQ(BytesOf("1255"), "1255");
    EXPECT_FALSE(Mgr::Exists("1256"));
    EXPECT_EQ(mLog.TakeErrors("left out : 1256.welm3"), 1);
}

TEST_F(IndexTest, APatchedPackageIsIndexedAndACorruptPatchChangesNothing) {
    UseArchive({});
    const std::string before = PackageBytes({{"a", "before"}});
    const std::string patch = PatchBytes(before, PackageBytes({{"a", "after"}}));
    WriteDataFile("update/main.welm3", before);
    WriteDataFile("good.patch", patch);
    WriteDataFile("cut.patch", patch.substr(0, patch.size() - 3));

    const std::string missing = (mDataDir / "missing.welm3").string();
    EXPECT_THAT([&] { Welm3Updater{missing}; },
                testing::ThrowsMessage<std::runtime_error>("can't open package: " + missing));
    Welm3Updater updater(mDataDir / "update/main.welm3");
    // A failed patch returns false and leaves the package byte for byte as it was, so the same
    // updater can still apply the good one.
    EXPECT_FALSE(updater.applyPatch(mDataDir / "cut.patch"));
    EXPECT_EQ(Files::ReadText(mDataDir / "update/main.welm3"), before);
    EXPECT_TRUE(updater.applyPatch(mDataDir / "good.patch"));
    updater.Dispose();
    EXPECT_FALSE(updater.applyPatch(mDataDir / "good.patch"));

    StartLoader();
    EXPECT_EQ(BytesOf("a"), "after");
}

TEST_F(IndexTest, FoldersListTheirNamesInOrderWithoutRegardToCase) {
    // The folder stands for the prefix "ui/", with or without the slash in the request, so uix/d
    // and the plain name ui stay out.
    StartLoaderOn({{"ui/b", ""}, {"UI/A", ""}, {"ui/deep/c", ""}, {"uix/d", ""}, {"ui", ""}, {"a", ""}});
    // Asking about an unknown name must not add it to the listing.
    Mgr::GetAssetInfo("ui/asked-for");

    EXPECT_THAT(Mgr::GetFiles("Ui"), ElementsAre("UI/A", "ui/b", "ui/deep/c"));
    EXPECT_EQ(Mgr::GetFiles("ui/"), Mgr::GetFiles("ui"));
    EXPECT_THAT(Mgr::GetFiles(""), IsEmpty());
}

TEST_F(SyncLoadTest, AFailedNameFailsForGoodAndSilently) {
    // Three different causes: missing is nowhere, garbled holds JSON that breaks off, and tree is
    // a Template that the first load wants as a RawAsset.
    StartLoaderOn({BundleEntry("garbled", "Template", "{")}, {TemplateMember("tree", "{}")});

    for (const std::string name : {"missing", "garbled", "tree"}) {
        EXPECT_FALSE(Mgr::Load<RawAsset>(name));
        // An untyped load would suit tree, but the first failure has already settled the name.
        EXPECT_FALSE(Mgr::Load(name));
        EXPECT_TRUE(Mgr::LoadAsync(name)->IsDone());
        EXPECT_FALSE(Mgr::MarkCache(name, true));
        // A failed load leaves its name known, even "missing"; merely reading a text, as in
        // TextsComeFromRawFilesAndBuiltInsOnly, does not.
        EXPECT_TRUE(Mgr::Exists(name));
        EXPECT_EQ(mLog.TakeErrors("Asset Error : Commit null " + name), 1);
    }
    EXPECT_EQ(mLog.TakeErrors("Cannot load Assets/Data/garbled"), 1);
    EXPECT_EQ(mLog.TakeErrors("CheckRawAssetText failed : convert Template to RawAsset"), 1);
    EXPECT_THAT(Mgr::mAssetBundlesLoaded, IsEmpty());
}

TEST_F(SyncLoadTest, AssetsLastUntilAnUnloadFindsThemUnheldAndUncached) {
    StartLoaderOn({{"held", RawTextureBytes(2, 2), kTextureFile},
                   BundleEntry("cached", "Template", "{}"),
                   BundleEntry("loose", "Template", "{}")});
    const auto held = Mgr::Load<Texture>("held");
    const std::weak_ptr<Asset> cached = Mgr::Cache("cached");
    const std::weak_ptr<Asset> loose = Mgr::Load("loose");
    // Having a derived value must not keep the asset itself loaded.
    Mgr::GetValueCache(loose.lock());
    // The mismatch yields null without marking the name as failed: the next line still gets the
    // loaded instance.
    EXPECT_FALSE(Mgr::Load<Texture>("loose")) << "another type";
    EXPECT_EQ(Mgr::Load("LOOSE"), loose.lock());

    UnloadUnusedAssets();
    Mgr::ValidateAssetInfos();
    EXPECT_EQ(Mgr::GetAsset("held"), held);
    EXPECT_FALSE(cached.expired());
    EXPECT_TRUE(loose.expired());
    EXPECT_TRUE(Mgr::Load<Template>("loose"));

    Mgr::MarkCache("cached", false);
    AssetStore::Destroy(*held);
    UnloadUnusedAssets();
    EXPECT_TRUE(cached.expired());
    EXPECT_NE(Mgr::Load("held"), held) << "a destroyed asset is loaded anew";

    EXPECT_FALSE(Mgr::Cache("unknown"));
    EXPECT_EQ(mLog.TakeErrors("PkgBundleMgr.MarkCache failed : unknown"), 1);
}

TEST_F(SyncLoadTest, RawAssetsGoWithTheirLastHolderAndAreReadAgainOnceDisposed) {
    StartLoaderOn({{"dir/packaged", "text"}}, {TextMember("builtin", "text")});
    for (const char* name : {"dir/packaged", "builtin"}) {
        const auto file = Mgr::Load<RawAsset>(name);
        EXPECT_EQ(Mgr::Load<RawAsset>(name), file);
        file->bytep()[0] = 'n';
        file->Dispose();
        file->Dispose();

        EXPECT_EQ(file->bytep(), nullptr);
        EXPECT_EQ(BytesOf(name), "text");
        // BytesOf has let go of its fresh copy, and the disposed one still held here no longer
        // counts.
        EXPECT_FALSE(Mgr::GetAsset(name));
    }
    EXPECT_EQ(Mgr::Load("dir/packaged")->Name(), "packaged");
}

TEST_F(SyncLoadTest, TextsComeFromRawFilesAndBuiltInsOnly) {
    StartLoaderOn({{"empty", ""}, {"invalid", "a\xFF"}, {"picture", RawTextureBytes(1, 1), kTextureFile}},
                  {TextMember("builtin", "text")});
    // Comes too late because no res folder was there when the loader started; the override test
    // below creates the folder first, and files written later are then seen.
    WriteDataFile("res/empty.txt", "too late");

    EXPECT_EQ(Mgr::ABLoadText("empty", ".txt"), "");
    EXPECT_TRUE(Mgr::LoadRaw("empty").valid());
    EXPECT_EQ(Mgr::LoadText("invalid"), "");
    EXPECT_EQ(Mgr::LoadBytes("invalid"), "a\xFF");
    // LoadRaw hands out bytes of its own, so writing to them leaves the built-in text unchanged.
    Mgr::LoadRaw("builtin").bytep()[0] = 'n';
    EXPECT_EQ(Mgr::LoadText("builtin"), "text");
    for (const char* name : {"picture", "missing"}) {
        EXPECT_EQ(Mgr::LoadText(name), std::nullopt);
        EXPECT_EQ(Mgr::LoadRaw(name).byteCount(), -1);
    }
    EXPECT_FALSE(Mgr::Exists("missing"));
}

TEST_F(SyncLoadTest, OverrideFilesWinAndAreConvertedByTheirMark) {
    std::filesystem::create_directory(mDataDir / "res");
    StartLoaderOn({{"a", "packaged"}});
    EXPECT_EQ(Mgr::ABLoadText("a", ".txt"), "packaged");

    struct Case {
        std::string file, text, bytes;
    };
    // A UTF-8 mark is dropped from text and bytes alike. Little-endian UTF-16 becomes UTF-8 in
    // both, with a UTF-8 mark in front of the bytes; big-endian is decoded for the text while its
    // bytes stay as they are. The s suffix is needed because a plain literal would end at its
    // first zero byte.
    for (const auto& [file, text, bytes] : {Case{"Z", "Z", "Z"},
                                            {"\xEF\xBB\xBFZ", "Z", "Z"},
                                            {"\xFF\xFEZ\0"s, "Z", "\xEF\xBB\xBFZ"},
                                            {"\xFE\xFF\0Z"s, "Z", "\xFE\xFF\0Z"s}}) {
        WriteDataFile("res/a.txt", file);
        EXPECT_EQ(Mgr::ABLoadText("a", ".txt"), text);
        EXPECT_EQ(Mgr::ABLoadBytes("a", ".txt"), bytes);
        EXPECT_EQ(Mgr::ABLoadRaw("a", ".txt").bytes(), bytes);
    }
    EXPECT_EQ(Mgr::LoadText("a"), "packaged");
}

TEST_F(SyncLoadTest, RawTexturesFollowTheirHeader) {
    // Builds an 8-byte header and the pixel data: width 2 and height 1 as little-endian 16-bit
    // numbers, then format, mipmap flag and two bytes for filter and wrap. Format 4 takes 4 bytes
    // a pixel, so the picture needs 8 bytes, and 12 with its 1x1 mipmap level. Flag 1 still means
    // no mipmaps; 2 turns them on.
    const auto file = [](char format, char mipmapFlag, size_t dataSize) {
        return "\2\0\1\0"s + format + mipmapFlag + "\0\2"s + std::string(dataSize, 'x');
    };
    const auto plain = Mgr::LoadTexture("plain", file(4, 1, 8));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Size(), glm::ivec2(2, 1));
    EXPECT_FALSE(plain->GetSampling().mipmaps);
    EXPECT_EQ(plain->GetSampling().filter, FilterMode::Point);
    EXPECT_EQ(plain->GetSampling().wrap, WrapMode::Mirror);
    EXPECT_TRUE(Mgr::LoadTexture("chain", file(4, 2, 12))->GetSampling().mipmaps);

    // Seven bytes are one short of a header, and "cut" has 7 data bytes where 8 are needed. Two of
    // these three failures are logged under the message below.
    EXPECT_FALSE(Mgr::LoadTexture("no header", "1234567"));
    EXPECT_FALSE(Mgr::LoadTexture("cut", file(4, 0, 7)));
    EXPECT_FALSE(Mgr::LoadTexture("unknown format", file(99, 0, 800)));
    EXPECT_EQ(mLog.TakeErrors("LoadTexture error : "), 2);

    // 0x0800 by 0x0400 is 2048x1024 at one byte a pixel: 2097152 bytes, and the logged rawSize
    // adds the 8 of the header.
    Mgr::LoadTexture("big", "\0\x08\0\x04\1\0\0\0"s + std::string(2048 * 1024, 'x'));
    EXPECT_EQ(mLog.Count("Big Texture 2048x1024, rawSize=2097160, big"), 1);
    EXPECT_EQ(mLog.Count("Big Texture"), 1);
}

TEST_F(SyncLoadTest, DerivedValuesLastWhileTheyAreAskedFor) {
    StartLoaderOn({});
    const auto used = std::make_shared<TextAsset>();
    const auto idle = std::make_shared<TextAsset>();
    Mgr::GetValueCache(used).data = 1;
    Mgr::GetValueCache(idle).data = 2;
    // When checked, idle has gone 5001 frames without being asked for and used only 2001, so the
    // lifetime must lie between the two. An expired value comes back as a fresh, empty one.
    Step(3000);
    Mgr::GetValueCache(used);
    Step(2001);

    EXPECT_TRUE(Mgr::GetValueCache(used).data.has_value());
    EXPECT_FALSE(Mgr::GetValueCache(idle).data.has_value());
}

TEST_F(SyncLoadTest, TheFirstClientVersionRaisesTheThirdOfFourParts) {
    // The third part is raised as a number, 9 to 10, without a carry; text that is not four
    // numeric parts is returned unchanged.
    EXPECT_EQ(AssetBundleUri::FirstClientVersion("1.2.9.4"), "1.2.10.4");
    for (const char* kept : {"1.2.3", "1.2.x.4", "1.2.3.4.5"})
        EXPECT_EQ(AssetBundleUri::FirstClientVersion(kept), kept);

    const std::string first = AssetBundleUri::currentVersion();
    UseArchive({});
    EXPECT_EQ(AssetBundleUri::currentVersion(), first);
    EXPECT_EQ(mLog.Count("初始化版本号, " + first), 1);
}

TEST_F(SyncLoadTest, TheStopwatchLogsNamesOfAnyLength) {
    // The braces must reach the log literally and not be taken for a format placeholder.
    const std::string name = std::string(1000, 'n') + "{0}";
    {
        const TinyPerf on(name);
        const TinyPerf off("off", false);
        // 0.001234567 s is 1234567 ns; the coarser units are cut off, not rounded, to 1234 us and
        // 1 ms.
        StepLongFrame(0.001234567);
    }
    EXPECT_EQ(mLog.Count("Perf [" + name + "] : 1ms(1234us,1234567ns)"), 1);
    EXPECT_EQ(mLog.Count("Perf ["), 1);
}

TEST(TextDecodingTest, LinesEndEitherWayAndEmptyOnesAreDropped) {
    // A lone carriage return ends a line too, and leading spaces are kept.
    EXPECT_THAT(Mgr::ABLoadLines("a\r\nb\rc\n\n d"), ElementsAre("a", "b", "c", " d"));
    EXPECT_THAT(Mgr::ABLoadLines(""), IsEmpty());
}

TEST(TextDecodingTest, OneInvalidByteEmptiesATextButACutEndDoesNot) {
    // A sequence that breaks off at the end of the input is dropped and the text before it kept,
    // as with AB. The two-byte form C1 81 decodes to 0x41, "A", though one byte would do, while
    // the overlong E0 80 80 empties the text. So do a surrogate (ED A0 80), a stray continuation
    // byte, a lead byte followed by Z, and lead bytes from F5 up.
    const std::pair<std::string, std::string> cases[] = {{"Aé€😀", "Aé€😀"},
                                                         {"AB\xE2", "AB"},
                                                         {"AB\xF0\x9F\x98", "AB"},
                                                         {"\xC1\x81", "A"},
                                                         {"A\xED\xA0\x80", ""},
                                                         {"A\xE0\x80\x80Z", ""},
                                                         {"A\x80", ""},
                                                         {"A\xC3Z", ""},
                                                         {"A\xFF", ""},
                                                         {"A\xF5\x80\x80\x80", ""}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(UTF8::GetString(bytes), text) << testing::PrintToString(bytes);
}

}  // namespace
}  // namespace kw
