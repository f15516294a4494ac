#pragma once

#include <cstdint>

namespace kw {

// The package library: all access to ".welm3" files goes through the operations that `getPkgFunction` hands out by
// number. Every operation may be called from any thread. None throws: a failure is its result, and the reason is logged
// as a warning. A stale or made-up handle is a failure like any other.

// An open package, or one opened for patching; 0 stands for failure.
using PkgHandle = std::intptr_t;

enum class PkgOperation : int {
    InitPkgSystem = 0,
    OpenPkg = 1,
    OpenPkgInAssets = 2,
    ClosePkg = 3,
    ListPkgFile = 4,
    GetAllFileInfo = 5,
    GetFileContent = 6,
    GetFileSize = 7,
    ReadBuffer = 8,
    GetFileIntoBuffer = 9,
    GetRawFileInfo = 10,
    DestroyBuffer = 11,
    ReleaseAllPkg = 12,
    CountOfFileOpened = 13,
    OpenPackage = 100,
    ApplyPatch = 101,
    ClosePackage = 102,
};

// The signatures of the operations. A buffer that one hands out is private to the caller, writable, aligned like any
// allocation and never null, even when empty; it outlives its package and goes back through `DestroyBuffer`.
namespace pkg {

// Mounts the app archive, which holds the inner packages and the key that all others must be signed with.
using InitPkgSystem = void (*)(const char* archivePath);
// Opens a package that is a file of its own, provided that its signature verifies.
using OpenPkg = PkgHandle (*)(const char* path, std::int32_t* offset);
using OpenPkgInAssets = PkgHandle (*)(const char* name, std::int32_t* offset);
using ClosePkg = void (*)(PkgHandle package);
// Hands out a file index of the entries whose names start with `path`; returns its size in bytes, or -1.
using ListPkgFile = std::int32_t (*)(PkgHandle package, const char* path, void** buffer);
// The file index: int32 count, then per entry int32 file index, uint8 flags, uint8 name length and the name.
// Null for a handle that is not open.
using GetAllFileInfo = void* (*)(PkgHandle package);
// Returns the size, or -1 without a buffer when the entry is missing or damaged.
using GetFileContent = std::int32_t (*)(PkgHandle package, std::int32_t fileIndex, void** buffer);
using GetFileSize = std::int32_t (*)(PkgHandle package, std::int32_t fileIndex);
// These two copy at most `size` bytes of an entry and return how many they copied, or -1.
using ReadBuffer = std::int32_t (*)(PkgHandle package, std::int32_t fileIndex, std::int32_t offset, void* destination,
                                    std::int32_t size);
using GetFileIntoBuffer = std::int32_t (*)(PkgHandle package, std::int32_t fileIndex, std::uint8_t* destination,
                                           std::int32_t size);
// Where an entry's bytes lie as they are, counted from the package's offset; -1 for a missing or deflated entry.
using GetRawFileInfo = std::int32_t (*)(PkgHandle package, std::int32_t fileIndex);
using DestroyBuffer = void (*)(void* buffer);
using ReleaseAllPkg = void (*)();
using CountOfFileOpened = std::int32_t (*)();
using OpenPackage = PkgHandle (*)(const char* path);
// Replaces the package file by the signed package that the patch yields, or returns false and changes nothing.
using ApplyPatch = bool (*)(PkgHandle patchHandle, const char* patchPath);
using ClosePackage = void (*)(PkgHandle patchHandle);

}  // namespace pkg

// The address of the operation with that `PkgOperation` number, to be cast to its signature; null for other numbers.
void* getPkgFunction(int funcIdx);

}  // namespace kw
