/*
 * Implements the package operations and hands out their addresses by number. Callers hold plain
 * integers, which two locked tables map to open containers and to the paths of packages being
 * patched. An operation on an entry goes through `WithEntry`, which looks up the package, checks
 * the index and lets `Attempt` turn exceptions into a logged warning and a failure value. Buffers
 * are filled before they are handed over, and the caller then owns them until `DestroyBuffer`.
 */
#include "engine/package/PackageLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/package/AppArchive.h"
#include "engine/package/Container.h"
#include "engine/package/LittleEndian.h"
#include "engine/package/Patch.h"

namespace kw {
namespace {

// Cannot be mistaken for a size or an offset, because the container refuses any that exceed a
// signed 32-bit number.
constexpr std::int32_t kFailed = -1;
constexpr PkgHandle kNoHandle = 0;

// Handles are never reused, and what a thread has looked up stays alive even if its handle is closed meanwhile.
template <class T>
class HandleTable {
public:
    PkgHandle Add(std::shared_ptr<const T> item) {
        const std::lock_guard lock(mMutex);
        // Counts up before storing, so the first handle is 1 and `kNoHandle` is never given out.
        mItems[++mLastHandle] = std::move(item);
        return mLastHandle;
    }

    std::shared_ptr<const T> At(PkgHandle handle) const {
        // The lock covers just the lookup. The caller leaves with its own share of the item, so
        // slow reads run side by side, and a close in the meantime does not disturb them.
        const std::lock_guard lock(mMutex);
        const auto item = mItems.find(handle);
        if (item == mItems.end()) throw std::runtime_error("the package is not open");
        return item->second;
    }

    void Remove(PkgHandle handle) {
        const std::lock_guard lock(mMutex);
        mItems.erase(handle);
    }

    void Clear() {
        const std::lock_guard lock(mMutex);
        // `mLastHandle` keeps its value: after handles 1 and 2 are cleared, the next one is 3, and
        // the old ones stay invalid.
        mItems.clear();
    }

    std::int32_t Count() const {
        const std::lock_guard lock(mMutex);
        return static_cast<std::int32_t>(mItems.size());
    }

private:
    mutable std::mutex mMutex;
    std::map<PkgHandle, std::shared_ptr<const T>> mItems;
    PkgHandle mLastHandle = kNoHandle;
};

// The two tables count separately, so the same number can be valid in both and mean different
// things. A handle from `OpenPackage` is of use only to `ApplyPatch` and `ClosePackage`.
HandleTable<Container> gOpenPackages;
HandleTable<std::string> gPathsToPatch;

// Runs an operation at the library's edge, where a failure turns into a warning and a result.
template <class Result, class Operation>
Result Attempt(std::string_view action, std::string_view subject, Result failure, Operation operation) {
    // The type of `failure` sets the result type, and whatever the operation returns is converted
    // to it.
    try {
        return operation();
    } catch (const std::exception& error) {
        Log::Warning("Cannot {} {}: {}", action, subject, error.what());
        return failure;
    }
}

// `operation` gets references into the package, which are good only during the call; `package`
// keeps them alive that long.
template <class Operation>
std::int32_t WithEntry(PkgHandle handle, std::int32_t fileIndex, Operation operation) {
    return Attempt("read", "a package entry", kFailed, [&] {
        const auto package = gOpenPackages.At(handle);
        if (fileIndex < 0 || fileIndex >= std::ssize(package->Entries())) {
            throw std::runtime_error("the file index is out of range");
        }
        return static_cast<std::int32_t>(operation(*package, package->Entries()[fileIndex]));
    });
}

using Buffer = std::unique_ptr<char[]>;

// The bytes start out uninitialized, so callers must fill all of them. A size of 0 still gives a
// pointer that is not null.
Buffer NewBuffer(std::size_t size) {
    return std::make_unique_for_overwrite<char[]>(size);
}

void DestroyBuffer(void* buffer) {
    // Must match the `char[]` that `NewBuffer` allocates. Null is accepted and does nothing.
    delete[] static_cast<char*>(buffer);
}

// Has to come before `OpenPkgInAssets`, which fails as long as no archive is mounted.
void InitPkgSystem(const char* archivePath) {
    AppArchive::Mount(archivePath);
}

PkgHandle OpenPkg(const char* path, std::int32_t* offset) {
    return Attempt("open the package", path, kNoHandle, [&] {
        // `*offset` is written only once the package is open, so a failure leaves the caller's
        // value alone.
        auto package = std::make_shared<Container>(kPackageMagic, path, 0, Container::Trust::RequireSignature);
        *offset = 0;
        return gOpenPackages.Add(std::move(package));
    });
}

PkgHandle OpenPkgInAssets(const char* name, std::int32_t* offset) {
    return Attempt("open the inner package", name, kNoHandle, [&] {
        const auto archive = AppArchive::Mounted();
        if (!archive) throw std::runtime_error("no app archive is mounted");
        const ArchiveMember member = archive->Locate(name);
        // Keeps every position in the package, counted from the start of the archive, within a
        // signed 32-bit number. The limit is 2147483647, so a package at 2147483000 may have at
        // most 647 bytes. Subtracting avoids a sum that could itself overflow.
        if (member.size > std::numeric_limits<std::int32_t>::max() - member.offset) {
            throw std::runtime_error("it lies too deep in the app archive");
        }
        auto package =
            std::make_shared<Container>(kPackageMagic, archive->Path(), member.offset, Container::Trust::Vouched);
        *offset = static_cast<std::int32_t>(member.offset);
        return gOpenPackages.Add(std::move(package));
    });
}

void ClosePkg(PkgHandle package) {
    gOpenPackages.Remove(package);
}

// Leaves the paths opened for patching alone; `CountOfFileOpened` does not count them either.
void ReleaseAllPkg() {
    gOpenPackages.Clear();
}

std::int32_t CountOfFileOpened() {
    return gOpenPackages.Count();
}

// The numbers written are positions in the full list, so they can go straight to `GetFileContent`.
// With entries "a/x", "b/y" and "a/z", the path "a/" gives a count of 2 and the indexes 0 and 2,
// in 4 + 9 + 9 = 22 bytes. The comparison respects case, and an empty path lists everything.
std::string FileIndex(const std::vector<ContainerEntry>& entries, std::string_view path) {
    const auto isListed = [&](const ContainerEntry& entry) { return entry.name.starts_with(path); };
    std::string index;
    AppendLittleEndian<std::uint32_t>(index, std::ranges::count_if(entries, isListed));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!isListed(entries[i])) continue;
        AppendLittleEndian<std::uint32_t>(index, i);
        AppendLittleEndian<std::uint8_t>(index, entries[i].flags);
        AppendSized<std::uint8_t>(index, entries[i].name);
    }
    return index;
}

std::int32_t ListPkgFile(PkgHandle package, const char* path, void** buffer) {
    return Attempt("list", "a package", kFailed, [&] {
        // The share that `At` returns lives to the end of this statement, which is as long as the
        // entries are needed.
        const std::string index = FileIndex(gOpenPackages.At(package)->Entries(), path);
        Buffer copy = NewBuffer(index.size());
        std::ranges::copy(index, copy.get());
        *buffer = copy.release();
        return static_cast<std::int32_t>(index.size());
    });
}

void* GetAllFileInfo(PkgHandle package) {
    // Stays null if listing fails, which is the only sign of failure here. The size is not passed
    // on, so the caller has to rely on the count at the front of the buffer.
    void* buffer = nullptr;
    ListPkgFile(package, "", &buffer);
    return buffer;
}

std::int32_t GetFileContent(PkgHandle handle, std::int32_t fileIndex, void** buffer) {
    return WithEntry(handle, fileIndex, [&](const Container& package, const ContainerEntry& entry) {
        // Owned here until the entry has been read and checked; if that throws, the memory is
        // freed and `*buffer` stays as it was.
        Buffer content = NewBuffer(entry.size);
        package.ReadInto(entry, {content.get(), entry.size});
        *buffer = content.release();
        return entry.size;
    });
}

// The size after inflating, taken from the directory. The entry itself is not read, so a damaged
// one still has a size.
std::int32_t GetFileSize(PkgHandle handle, std::int32_t fileIndex) {
    return WithEntry(handle, fileIndex, [](const Container&, const ContainerEntry& entry) { return entry.size; });
}

std::int32_t ReadBuffer(PkgHandle handle, std::int32_t fileIndex, std::int32_t offset, void* destination,
                        std::int32_t size) {
    // Negative numbers would turn into huge unsigned ones in `copy`.
    if (offset < 0 || size < 0) return kFailed;
    return WithEntry(handle, fileIndex, [&](const Container& package, const ContainerEntry& entry) {
        // Each call reads, checks and inflates the whole entry, so many small reads of a large
        // entry are costly. `copy` stops at the end: of 100 bytes, offset 90 and size 20 give 10,
        // offset 100 gives 0, and offset 101 throws, which becomes -1.
        return package.Read(entry).copy(static_cast<char*>(destination), size, offset);
    });
}

// An entry larger than `size` is cut short without an error; compare with `GetFileSize` to notice.
std::int32_t GetFileIntoBuffer(PkgHandle handle, std::int32_t fileIndex, std::uint8_t* destination, std::int32_t size) {
    return ReadBuffer(handle, fileIndex, 0, destination, size);
}

// Add the offset that opening the package gave to find the bytes in the file. They are not read
// here, so their checksum is not compared.
std::int32_t GetRawFileInfo(PkgHandle handle, std::int32_t fileIndex) {
    return WithEntry(handle, fileIndex, [](const Container&, const ContainerEntry& entry) {
        return entry.deflated ? kFailed : static_cast<std::int32_t>(entry.offset);
    });
}

PkgHandle OpenPackage(const char* path) {
    return Attempt("open for patching", path, kNoHandle, [&] {
        // Opened just to verify the file, and closed again on return. Only the path is kept, so
        // the handle does not hold the file open while a patch replaces it.
        const Container verified(kPackageMagic, path, 0, Container::Trust::RequireSignature);
        return gPathsToPatch.Add(std::make_shared<std::string>(path));
    });
}

bool ApplyPatch(PkgHandle patchHandle, const char* patchPath) {
    return Attempt("apply the patch", patchPath, false, [&] {
        const auto path = gPathsToPatch.At(patchHandle);
        // The new package is complete in memory before `Replace` is called, so a patch that fails
        // to apply leaves the file untouched. The handle keeps its path and can take a further
        // patch.
        Files::Replace(*path, PatchedPackage(Files::ReadText(*path), patchPath));
        return true;
    });
}

void ClosePackage(PkgHandle patchHandle) {
    gPathsToPatch.Remove(patchHandle);
}

// Naming the signature makes the compiler check it against the function.
template <class Signature>
void* AddressOf(Signature function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

void* getPkgFunction(int funcIdx) {
    // `PkgOperation` has `int` as its underlying type, so any number may be cast to it; one
    // without a case falls through to the null below. The caller must cast the address back to the
    // type named in the same line.
    switch (static_cast<PkgOperation>(funcIdx)) {
        case PkgOperation::InitPkgSystem: return AddressOf<pkg::InitPkgSystem>(InitPkgSystem);
        case PkgOperation::OpenPkg: return AddressOf<pkg::OpenPkg>(OpenPkg);
        case PkgOperation::OpenPkgInAssets: return AddressOf<pkg::OpenPkgInAssets>(OpenPkgInAssets);
        case PkgOperation::ClosePkg: return AddressOf<pkg::ClosePkg>(ClosePkg);
        case PkgOperation::ListPkgFile: return AddressOf<pkg::ListPkgFile>(ListPkgFile);
        case PkgOperation::GetAllFileInfo: return AddressOf<pkg::GetAllFileInfo>(GetAllFileInfo);
        case PkgOperation::GetFileContent: return AddressOf<pkg::GetFileContent>(GetFileContent);
        case PkgOperation::GetFileSize: return AddressOf<pkg::GetFileSize>(GetFileSize);
        case PkgOperation::ReadBuffer: return AddressOf<pkg::ReadBuffer>(ReadBuffer);
        case PkgOperation::GetFileIntoBuffer: return AddressOf<pkg::GetFileIntoBuffer>(GetFileIntoBuffer);
        case PkgOperation::GetRawFileInfo: return AddressOf<pkg::GetRawFileInfo>(GetRawFileInfo);
        case PkgOperation::DestroyBuffer: return AddressOf<pkg::DestroyBuffer>(DestroyBuffer);
        case PkgOperation::ReleaseAllPkg: return AddressOf<pkg::ReleaseAllPkg>(ReleaseAllPkg);
        case PkgOperation::CountOfFileOpened: return AddressOf<pkg::CountOfFileOpened>(CountOfFileOpened);
        case PkgOperation::OpenPackage: return AddressOf<pkg::OpenPackage>(OpenPackage);
        case PkgOperation::ApplyPatch: return AddressOf<pkg::ApplyPatch>(ApplyPatch);
        case PkgOperation::ClosePackage: return AddressOf<pkg::ClosePackage>(ClosePackage);
    }
    return nullptr;
}

}  // namespace kw
