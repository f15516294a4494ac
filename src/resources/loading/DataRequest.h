#pragma once

#include <cstdint>
#include <thread>

#include "resources/RawData.h"
#include "resources/Request.h"
#include "resources/loading/PackageInfo.h"

namespace kw {

// The load of one package file: read on a worker thread, then made into an asset on the main thread.
class DataRequest : public Request {
public:
    DataRequest(Welm3AssetInfo& assetInfo, const PackageInfo& package, std::int32_t fileIndex)
        : Request(assetInfo), mPackage(package), mFileIndex(fileIndex) {}

    // On a worker, so it touches nothing but the package.
    virtual void OnWork() { mFile = mPackage.Read(mFileIndex); }

    // Uses up the bytes. Null after a failed read.
    virtual std::shared_ptr<Asset> OnMain() = 0;

    std::thread::id mThreadId;  // of the thread that did the read

protected:
    RawData mFile;

private:
    const PackageInfo& mPackage;
    std::int32_t mFileIndex;
};

}  // namespace kw
