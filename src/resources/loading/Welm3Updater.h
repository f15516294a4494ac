#pragma once

#include <string>

#include "engine/package/PackageLibrary.h"

namespace kw {

// Patches one package file. Indexed packages stay open and their bundles are reopened by path and offset, so a package
// must be patched before the index is built.
class Welm3Updater {
public:
    // Throws when the package cannot be opened.
    explicit Welm3Updater(const std::string& pkgPath);
    Welm3Updater(const Welm3Updater&) = delete;
    Welm3Updater& operator=(const Welm3Updater&) = delete;
    ~Welm3Updater() { Dispose(); }

    // False leaves the package as it was.
    bool applyPatch(const std::string& patchPath);
    void Dispose();

private:
    PkgHandle rawPkg;
};

}  // namespace kw
