/*
 * Remembers process-wide state before the first test and puts it back after each one. Fresh()
 * builds the list on its first call, and each entry in it is a function that restores one thing. A
 * listener, registered while the program starts, makes that first call and then runs the whole
 * list whenever a test ends. Entries run in the order they were added, and some depend on that
 * order.
 */
#include "support/FreshStatics.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/platform/iap.h"
#include "app/scenes/GameResident.h"
#include "app/scenes/GlueScreen.h"
#include "app/scenes/SceneDataTool.h"
#include "board/BlockGameSave.h"
#include "board/BlockGlobal.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "engine/package/AssetBundle.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "foundation/JsonGameConfig.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/views/BoardFooter.h"
#include "resources/AssetBundleUri.h"
#include "resources/GameDefine.h"
#include "resources/PkgBundleMgr.h"
#include "resources/loading/PkgFunctions.h"
#include "resources/tables/MBRows.h"
#include "script/LuaToAddonMgr.h"

extern "C" char** environ;

namespace kw::FreshStatics {
namespace {

// Splits at the first equals sign, so "A=b=c" is A with the value "b=c". An entry without one is
// left out.
std::map<std::string, std::string> Environment() {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos) variables.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return variables;
}

// Only what differs is set again, since libraries keep what they read.
void SetEnvironment(const std::map<std::string, std::string>& fresh) {
    bool hasChanged = false;
    // Environment() returns a copy, so removing variables does not disturb this loop.
    for (const auto& [name, value] : Environment()) {
        if (fresh.contains(name)) continue;
        unsetenv(name.c_str());
        hasChanged = true;
    }
    for (const auto& [name, value] : fresh) {
        const char* now = std::getenv(name.c_str());
        // The value is a std::string, so this compares the text and not the pointers.
        if (now && now == value) continue;
        setenv(name.c_str(), value.c_str(), 1);
        hasChanged = true;
    }
    // The C library keeps the time zone it has worked out from TZ, so it is told to read it again.
    if (hasChanged) tzset();
}

// A list of restoring functions, each holding its own copy of the fresh value.
class Snapshot {
public:
    // The value is copied now, but the variable is held by reference, so only something that lives
    // as long as the process may be given. For a pointer only the pointer is put back, not what it
    // points to.
    template <class T>
    void Keep(T& variable) {
        mRestores.push_back([&variable, fresh = variable] { variable = fresh; });
    }

    // An atomic cannot be copied, so its value is loaded. This overload is the more specialized
    // one and wins for atomics.
    template <class T>
    void Keep(std::atomic<T>& variable) {
        mRestores.push_back([&variable, fresh = variable.load()] { variable = fresh; });
    }

    // A record is made again, as on its first use. Its destructor writes what waits, as at the end of a process.
    template <class T>
    void KeepRecord() {
        // The new record is built at the old address, so the instance stays where it was. Nothing
        // is copied beforehand: GetInstance() is first called here when the list is restored.
        mRestores.push_back([] {
            T& record = T::GetInstance();
            std::destroy_at(&record);
            std::construct_at(&record);
        });
    }

    // Calls Keep() for the static view of each row type, from left to right.
    template <class... Rows>
    void KeepTables() {
        (Keep(Rows::view), ...);
    }

    // Such as `PATH`, `DISPLAY`, `TZ` or what SDL reads.
    void KeepEnvironment() {
        mRestores.push_back([fresh = Environment()] { SetEnvironment(fresh); });
    }

    // A test may work in its data root, which ends with it.
    void KeepWorkingDirectory() {
        // Held by value as a path, since the current folder may be gone by the time it is needed.
        mRestores.push_back([fresh = std::filesystem::current_path()] { std::filesystem::current_path(fresh); });
    }

    // Hooks that a test sets and no process starts with.
    void KeepUnset(std::function<void()> unset) { mRestores.push_back(std::move(unset)); }

    // Copies out of the kept values and uses none of them up, so it can run after each test.
    void Restore() const {
        for (const auto& restore : mRestores) restore();
    }

private:
    std::vector<std::function<void()>> mRestores;
};

Snapshot& Fresh() {
    // Built once, on the first call. Whatever the statics hold at that moment counts as fresh, so
    // a first call after a test had run would preserve that test's changes.
    static Snapshot snapshot = [] {
        Snapshot kept;
        kept.KeepEnvironment();
        kept.KeepWorkingDirectory();
        kept.KeepUnset([] { Files::SetReplaceProbe(nullptr); });
        kept.KeepUnset([] { FWDebugUtil::SetLinkSink(nullptr); });
        kept.KeepUnset([] { AssetBundle::SetResolver(nullptr); });
        // Packages are released before the PkgBundleMgr values further down are put back, so
        // anything the release changes there is overwritten.
        kept.KeepUnset([] { PkgFunctions::releaseAllPkg(); });  // the packages that a test left open
        kept.Keep(GameGlobal::FPS);
        kept.Keep(GameGlobal::IsEEA);
        kept.Keep(GameGlobal::NoADS);
        kept.Keep(GameGlobal::TestADS);
        kept.Keep(GameGlobal::SwitchMusic);
        kept.Keep(GameGlobal::IsAppStarted);
        kept.Keep(GameGlobal::IsAppExit);
        kept.Keep(GameGlobal::IsEnableAtlasAutoUnload);
        kept.Keep(GameDefine::dragForce);
        kept.Keep(GameDefine::tapOffset);
        kept.Keep(GameDefine::clickSize);
        kept.Keep(GameDefine::CoinsInit);
        kept.Keep(GameDefine::CoinsDaily);
        kept.Keep(GameDefine::CoinsAds);
        kept.Keep(GameDefine::LuckySpin);
        kept.Keep(GameDefine::radishSpin);
        kept.Keep(GameDefine::SuggestTimeSpin);
        kept.KeepTables<MBDataStoreList, MBDataSoundList, MBDataDefine, MBDataMoregameList, MBDataCurveList,
                        MBDataDialogList, MBDataLvlpathList>();
        // AutoPlayTest fills the stock of boosters to 99 and sets the current level through
        // scripts; these entries undo such changes.
        kept.Keep(BlockGlobal::HammerItemCount);
        kept.Keep(BlockGlobal::RayGunItemCount);
        kept.Keep(BlockGlobal::PinataItemCount);
        kept.Keep(BlockGlobal::YoyoItemCount);
        kept.Keep(BlockGlobal::CurrentLevelNo);
        kept.Keep(BlockGlobal::mPackageName);
        kept.Keep(BlockGlobal::CountOfPackage);
        kept.Keep(GlueScreen::glue_conf_s);
        kept.Keep(GameResident::WORDART_1002);
        kept.Keep(GameResident::WORDART_2002);
        kept.Keep(GameResident::WORDART_TTF_JP);
        kept.Keep(GameResident::WORDART_TTF_US);
        kept.Keep(GameResident::WORDART_TTF_ZH);
        kept.Keep(GameResident::OUTLINE8WHITE);
        kept.Keep(GameResident::OUTLINE8BROWN);
        kept.Keep(GameResident::OUTLINE8GREEN);
        kept.Keep(GameResident::OUTLINE8BLUE);
        kept.Keep(GameResident::OUTLINE8YELLOW);
        kept.Keep(GameResident::SpriteAOController);
        kept.Keep(SceneDataTool::mInfo);
        kept.Keep(SceneDataTool::mNameId);
        kept.Keep(SceneDataTool::mTickStart);
        kept.Keep(iap::device_id);
        kept.Keep(LevelManager::mLastestUserTouchDateTime);
        kept.Keep(BoardUiPuzzle::HandClickedTutorUsed);
        kept.Keep(BoardFooter::PixelF);
        kept.Keep(BoardFooter::zoom);
        kept.Keep(BoardFooter::Pix2InvScrHeight);
        kept.Keep(BoardFooter::zoomTree);
        kept.Keep(BoardFooter::zoomGoal);
        kept.Keep(BoardFooter::PixSpriteScale);
        kept.Keep(BoardFooter::coordinate);
        kept.Keep(PkgBundleMgr::mLoadCount);
        kept.Keep(PkgBundleMgr::mForceSync);
        kept.Keep(PkgBundleMgr::mForceSyncCount);
        kept.Keep(PkgBundleMgr::mPostUnloadUnusedAssets);
        kept.Keep(PkgBundleMgr::mAssetBundlesLoaded);
        kept.Keep(AssetBundleUri::mIsWarnEnable);
        kept.Keep(FWDebugUtil::EnableLog);
        // BootTest::Boot() waits for this pointer to be set. One left over from an earlier test
        // would end that wait at once.
        kept.Keep(LuaToAddonMgr::m_L);
        // The records come last, so their destructors run with the environment, the working
        // folder, the hooks and the statics already restored.
        kept.KeepRecord<BlockGameSave>();
        kept.KeepRecord<JsonGameConfig>();
        return kept;
    }();
    return snapshot;
}

// Before the first test, and after each, plain tests too.
class Listener : public testing::EmptyTestEventListener {
    // GoogleTest calls this after static initialization and before any test, so the list does not
    // depend on the order in which files initialize their statics.
    void OnTestProgramStart(const testing::UnitTest&) override { Fresh(); }
    // By now the fixture is destroyed, so its TearDown() and destructor still saw the test's
    // values.
    void OnTestEnd(const testing::TestInfo&) override { Fresh().Restore(); }
};

// Initializing this constant is what registers the listener; nothing reads it. GoogleTest takes
// ownership of the listener and deletes it.
[[maybe_unused]] const bool kIsListening = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new Listener);
    return true;
}();

}  // namespace

}  // namespace kw::FreshStatics
