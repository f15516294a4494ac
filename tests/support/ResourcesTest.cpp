/*
 * Brings up the resource system in separate steps, so that a test can prepare files between them.
 * UseArchive replaces the engine and therefore belongs before StartLoader, while StartTables and
 * FinishTables split the table load into its start and the wait for its end. The waits step frames
 * and fail the test when their condition is never met.
 */
#include "support/ResourcesTest.h"

#include <utility>

#include "engine/core/Files.h"
#include "resources/MBLocalization.h"
#include "resources/loading/PkgBundleWorker.h"
#include "resources/tables/MBLoadAux.h"

namespace kw {

void LoaderTest::StartLoader() {
    PkgBundleMgr::Init();
    PkgBundleWorker::Init();
}

void LoaderTest::StartTables() {
    MBLoadAux::Init(App());
}

void LoaderTest::FinishTables() {
    ASSERT_TRUE(StepUntil(MBLoadAux::LoadCheck)) << "the tables never finished loading";
}

Component& LoaderTest::App() {
    // Created on the first call and kept, so that the texts and the tables are started on the same
    // object.
    if (!mApp) {
        mApp = SceneObject::Create("App").AddComponent<Component>();
    }
    return *mApp;
}

void LoaderTest::UseArchive(const std::map<std::string, std::string>& members, std::vector<test::TestAsset> builtins) {
    // The old engine is gone before the archive is written, and the new one is built last because
    // it takes the changed options.
    mEngine.reset();
    mOptions.archive = mDataDir / "test.apk";
    test::WriteArchive(mOptions.archive, members, std::move(builtins));
    mEngine.emplace(mOptions);
}

void LoaderTest::StartLoaderOn(const std::vector<test::TestEntry>& entries, std::vector<test::TestAsset> builtins) {
    UseArchive({{"main.welm3", test::PackageBytes(entries)}}, std::move(builtins));
    StartLoader();
}

void LoaderTest::WriteDataFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories((mDataDir / path).parent_path());
    Files::Replace(mDataDir / path, bytes);
}

std::shared_ptr<Asset> LoaderTest::Await(const RequestPtr& request) {
    // An ASSERT cannot be used in a function that returns a value, so after a failure the
    // request's data is still returned.
    EXPECT_TRUE(StepUntil([&] { return request->IsDone(); })) << request->mAssetInfo.name << " never loaded";
    return request->data();
}

void LoaderTest::UnloadUnusedAssets() {
    PkgBundleMgr::UnloadUnusedAssets();
    ASSERT_TRUE(StepUntil([] { return !PkgBundleMgr::mPostUnloadUnusedAssets; })) << "the unload never ran";
}

test::TestEntry LoaderTest::BundleEntry(const std::string& name, const std::string& type, const std::string& fields,
                                        LoadType loadType) {
    // The shift binds before the '|': the load type goes into the upper four bits and the file
    // type into the lower four. A load type of 2 adds 32. Values above 15 would be cut off by the
    // cast to one byte.
    const int flags = static_cast<int>(loadType) << 4 | static_cast<int>(Welm3FileType::AssetBundle);
    return {name, test::BundleBytes({{"Assets/Data/" + name + ".asset", type, fields}}),
            static_cast<std::uint8_t>(flags)};
}

void ResourcesTest::SetUp() {
    LoaderTest::SetUp();
    StartLoader();
    MBLocalization::Init(&App().Owner());
    StartTables();
    FinishTables();
}

}  // namespace kw
