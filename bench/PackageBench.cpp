/*
 * Writes an archive with one stored entry, then times reading it through the package library
 * against a plain read and checksum of the same bytes. The library is reached through function
 * pointers that Bind looks up by operation. Both ways run in each iteration, so a change of load
 * on the machine touches them alike.
 */
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/package/AppArchive.h"
#include "engine/package/Container.h"
#include "engine/package/PackageLibrary.h"
#include "pack/ArchiveWriter.h"

namespace kw {
namespace {

using Clock = std::chrono::steady_clock;

template <class Signature>
Signature Bind(PkgOperation operation) {
    // The cast is unchecked: the signature has to be the one that belongs to the operation.
    return reinterpret_cast<Signature>(getPkgFunction(static_cast<int>(operation)));
}

// Reads a stored entry through the library and, by turns, the same bytes with one pread and a checksum.
// The counter is the ratio of the two times, which should stay below 1.5.
void ReadStoredEntry(benchmark::State& state) {
    const auto getFileContent = Bind<pkg::GetFileContent>(PkgOperation::GetFileContent);
    const auto destroyBuffer = Bind<pkg::DestroyBuffer>(PkgOperation::DestroyBuffer);

    std::string bytes(state.range(0), 'x');
    const auto archive = std::filesystem::temp_directory_path() / fmt::format("kitewave-bench-{}.apk", getpid());
    WriteAppArchive(archive, {{"bench.welm3", WriteContainer(kPackageMagic, {PackedEntry::Stored("entry", bytes)})}},
                    {}, SigningKey::Generate());
    AppArchive::Mount(archive);
    std::int32_t offset = 0;
    const PkgHandle package = Bind<pkg::OpenPkgInAssets>(PkgOperation::OpenPkgInAssets)("bench.welm3", &offset);
    // Opening gave the package's place in the archive, and this adds the entry's place in the
    // package, so pread can go straight to the bytes.
    offset += Bind<pkg::GetRawFileInfo>(PkgOperation::GetRawFileInfo)(package, 0);
    const int file = open(archive.c_str(), O_RDONLY);
    // The open descriptor keeps the data readable after the name is gone, so no file is left
    // behind.
    std::filesystem::remove(archive);

    std::chrono::duration<double> library{};
    std::chrono::duration<double> plain{};
    for (auto _ : state) {
        const auto start = Clock::now();
        void* buffer = nullptr;
        if (getFileContent(package, 0, &buffer) != std::ssize(bytes)) state.SkipWithError("the read failed");
        destroyBuffer(buffer);
        const auto middle = Clock::now();
        // DoNotOptimize keeps the compiler from dropping work whose result is not used.
        benchmark::DoNotOptimize(pread(file, bytes.data(), bytes.size(), offset));
        benchmark::DoNotOptimize(Checksum(bytes));
        plain += Clock::now() - middle;
        library += middle - start;
        // Only the library's part is reported as the iteration's time; the plain read shows in the
        // ratio alone.
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    close(file);
    Bind<pkg::ClosePkg>(PkgOperation::ClosePkg)(package);

    state.counters["times_plain_read"] = library / plain;
}

// Entries of 1 KiB, 64 KiB and 4 MiB show both the fixed cost of a call and the cost per byte.
BENCHMARK(ReadStoredEntry)->Arg(1 << 10)->Arg(64 << 10)->Arg(4 << 20)->UseManualTime();

}  // namespace
}  // namespace kw
