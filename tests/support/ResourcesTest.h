#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "resources/PkgBundleMgr.h"
#include "support/EngineTest.h"
#include "support/TestPackages.h"

namespace kw {

// An engine whose resources are not up yet, so that a test can first lay out an archive and files of its own.
class LoaderTest : public EngineTest {
protected:
    // Builds the asset index and starts the package workers.
    void StartLoader();

    // Starts the load of the data tables on `App`; `FinishTables` steps until it has ended.
    void StartTables();
    void FinishTables();

    // Stands in for the app object.
    Component& App();

    // Restarts the engine on an archive of the test's own in place of base.apk. See `test::WriteArchive`.
    void UseArchive(const std::map<std::string, std::string>& members, std::vector<test::TestAsset> builtins = {});

    // The loader, on an archive with one package of these entries.
    void StartLoaderOn(const std::vector<test::TestEntry>& entries, std::vector<test::TestAsset> builtins = {});

    // `path` is relative to the data root: "update/fix.welm3", "res/mb/define.txt".
    void WriteDataFile(const std::string& path, std::string_view bytes);

    // Steps until the request is done, and gives its result.
    std::shared_ptr<Asset> Await(const RequestPtr& request);

    void UnloadUnusedAssets();

    // A package entry that is a bundle of one asset.
    static test::TestEntry BundleEntry(const std::string& name, const std::string& type, const std::string& fields,
                                       LoadType loadType = LoadType::None);

private:
    Ref<Component> mApp;
};

// The real base.apk, with the index, the workers, the texts and the data tables up as after the game's start.
class ResourcesTest : public LoaderTest {
protected:
    void SetUp() override;
};

}  // namespace kw
