/*
 * Wraps the functions that the package library hands out by number in typed constants that are
 * called like functions. A constant holds no data: its type carries the number and the signature,
 * and the pointer lives in a static inside the call operator.
 */
#pragma once

#include <utility>

#include "engine/package/PackageLibrary.h"

// The operations of the package library, each bound by its number when it is first called.
namespace kw::PkgFunctions {

// The number and the signature must belong together, as the cast below checks nothing and a wrong
// pair still compiles. Being empty, the type can also serve as a deleter, as destroyBuffer does in
// LoadPkg.
template <PkgOperation number, class Function>
struct Operation {
    template <class... Args>
    auto operator()(Args&&... args) const {
        // Initialised once even if two threads make the first call together. Each combination of
        // argument types has its own static and so its own lookup.
        static const auto function = reinterpret_cast<Function>(getPkgFunction(static_cast<int>(number)));
        return function(std::forward<Args>(args)...);
    }
};

inline constexpr Operation<PkgOperation::InitPkgSystem, pkg::InitPkgSystem> initPkgSystem;
inline constexpr Operation<PkgOperation::OpenPkg, pkg::OpenPkg> openPkg;
inline constexpr Operation<PkgOperation::OpenPkgInAssets, pkg::OpenPkgInAssets> openPkgInAssets;
inline constexpr Operation<PkgOperation::ClosePkg, pkg::ClosePkg> closePkg;
inline constexpr Operation<PkgOperation::ListPkgFile, pkg::ListPkgFile> listPkgFile;
inline constexpr Operation<PkgOperation::GetAllFileInfo, pkg::GetAllFileInfo> getAllFileInfo;
inline constexpr Operation<PkgOperation::GetFileContent, pkg::GetFileContent> getFileContent;
inline constexpr Operation<PkgOperation::GetFileSize, pkg::GetFileSize> getFileSize;
inline constexpr Operation<PkgOperation::ReadBuffer, pkg::ReadBuffer> readBuffer;
inline constexpr Operation<PkgOperation::GetFileIntoBuffer, pkg::GetFileIntoBuffer> getFileIntoBuffer;
inline constexpr Operation<PkgOperation::GetRawFileInfo, pkg::GetRawFileInfo> getRawFileInfo;
inline constexpr Operation<PkgOperation::DestroyBuffer, pkg::DestroyBuffer> destroyBuffer;
inline constexpr Operation<PkgOperation::ReleaseAllPkg, pkg::ReleaseAllPkg> releaseAllPkg;
inline constexpr Operation<PkgOperation::CountOfFileOpened, pkg::CountOfFileOpened> countOfFileOpened;
inline constexpr Operation<PkgOperation::OpenPackage, pkg::OpenPackage> openPackage;
inline constexpr Operation<PkgOperation::ApplyPatch, pkg::ApplyPatch> applyPatch;
inline constexpr Operation<PkgOperation::ClosePackage, pkg::ClosePackage> closePackage;

}  // namespace kw::PkgFunctions
