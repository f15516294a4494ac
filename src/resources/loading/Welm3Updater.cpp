/*
 * Holds a raw package handle for patching, from the constructor that opens it until Dispose.
 */
#include "resources/loading/Welm3Updater.h"

#include <stdexcept>
#include <utility>

#include "resources/loading/PkgFunctions.h"

namespace kw {

Welm3Updater::Welm3Updater(const std::string& pkgPath) : rawPkg(PkgFunctions::openPackage(pkgPath.c_str())) {
    if (rawPkg == 0) throw std::runtime_error("can't open package: " + pkgPath);
}

bool Welm3Updater::applyPatch(const std::string& patchPath) {
    return rawPkg != 0 && PkgFunctions::applyPatch(rawPkg, patchPath.c_str());
}

void Welm3Updater::Dispose() {
    // Zeroing the handle lets the destructor follow an explicit Dispose without closing twice, and
    // makes later patches return false.
    if (rawPkg != 0) PkgFunctions::closePackage(std::exchange(rawPkg, 0));
}

}  // namespace kw
