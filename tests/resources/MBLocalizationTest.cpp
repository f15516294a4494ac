/*
 * Checks how localized texts and asset paths are chosen: a zone's texts are laid over those of
 * en_us, and a lookup that finds nothing gives back the id or path it was asked for. The tests
 * feed small files to a loader, call Init and switch zones with RetryLoad, so the static lookups
 * answer from what the shared instance holds at that moment.
 */
#include "resources/MBLocalization.h"

#include "support/ResourcesTest.h"

namespace kw {
namespace {

using MBLocalizationTest = LoaderTest;

TEST_F(MBLocalizationTest, AZoneOverlaysTheBaseTexts) {
    // BARE has no tab and becomes an empty text, the third column of BASE is dropped, and the
    // first line counts as a text too.
    StartLoaderOn({{"l10n-stable/en_us/text/app", "key\ttitle\nBASE\ta\\nb\tnote\nBOTH\tbase\nx.y\tdotted\nBARE"},
                   {"l10n-stable/fr/text/app", "BOTH\tfirst\nBOTH\tzone"},
                   {"l10n-stable/fr/text/baseless", "KEY\tzone"}});
    EXPECT_EQ(MBLocalization::Find("app.BOTH"), "");
    MBLocalization::Init();
    EXPECT_EQ(MBLocalization::Find("app.BOTH"), "base");

    MBLocalization::instance->RetryLoad("fr");
    MBLocalization::instance->RetryLoad("FR");
    EXPECT_TRUE(MBLocalization::GetIsL10n("fr"));
    const std::pair<const char*, const char*> texts[] = {
        {"app.BOTH", "zone"}, {"app.BASE", "a\nb"}, {"app.key", "title"}, {"app.x.y", "dotted"}, {"app.BARE", ""}};
    for (const auto& [id, text] : texts) EXPECT_EQ(MBLocalization::Find(id), text);
    // Ids are case-sensitive, and a file that en_us lacks adds nothing although fr has it.
    for (const char* id : {"app.both", "app.", "BOTH", ".BOTH", "baseless.KEY", "baseless.OTHER"}) {
        EXPECT_EQ(MBLocalization::Find(id), id);
    }
    EXPECT_EQ(mLog.TakeErrors("failed load gui text file l10n-stable/en_us/text/baseless"), 1);
}

TEST_F(MBLocalizationTest, TheConfiguredZoneWinsOverTheSavedOne) {
    struct Case {
        std::string configured, saved, zone;
    };
    // The configured zone is trimmed; a blank one gives way to the saved zone, which is taken as
    // it stands, line end included.
    for (const auto& [configured, saved, zone] :
         {Case{" fr \r\n", "de", "fr"}, {" \n", "de\n", "de\n"}, {"", "", "en_us"}}) {
        StartLoaderOn({{"l10n-stable/l10n-config", configured}});
        WriteDataFile("cfg/l10n.db", saved);
        MBLocalization::Init();
        EXPECT_EQ(MBLocalization::instance->zoneName(), zone);
    }
}

TEST_F(MBLocalizationTest, AssetsHaveVariantsByZone) {
    StartLoaderOn({{"l10n-stable/fr/file/png/Logo.v2", ""}, {"l10n-stable/fr/file/Assets/a.png", ""}});
    MBLocalization::Init();
    EXPECT_EQ(MBLocalization::MakeLangAssetUri("png/logo"), "png/logo");

    MBLocalization::instance->RetryLoad("fr");
    // This request matches without its extension and in another case, whereas Assets/a below is
    // not found without ".png".
    EXPECT_EQ(MBLocalization::MakeLangAssetUri("png/logo"), "l10n-stable/fr/file/png/Logo.v2");
    EXPECT_EQ(MBLocalization::MakeLangAssetUri("Assets/a.png"), "l10n-stable/fr/file/Assets/a.png");
    EXPECT_EQ(MBLocalization::MakeLangAssetUri("Assets/a"), "Assets/a");

    MBLocalization::Free();
    EXPECT_EQ(MBLocalization::MakeLangAssetUri("png/logo"), "png/logo");
}

TEST_F(MBLocalizationTest, LooseTextsNeedNoInstance) {
    const MBLocalization::TextArray texts = MBLocalization::LoadTextArray("A\t1\nB\t2", "B\t3");
    EXPECT_EQ(MBLocalization::Find(texts, "any.A"), "1");
    EXPECT_EQ(MBLocalization::Find(texts, "B"), "3");
    EXPECT_EQ(MBLocalization::Find(texts, "any.C"), "any.C");
}

}  // namespace
}  // namespace kw
