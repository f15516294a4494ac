/*
 * Hides a `RawAsset` result from callers that want ordinary assets.
 */
#include "resources/Request.h"

#include "resources/RawAsset.h"

namespace kw {

std::shared_ptr<Asset> Request::asset() const {
    return Get<RawAsset>() ? nullptr : mResult;
}

}  // namespace kw
