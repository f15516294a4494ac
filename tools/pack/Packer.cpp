/*
 * Cooks the sources of a content folder on several threads and, when no step has found a fault,
 * signs the results and writes them as one archive. PackContent runs the steps in order: listing,
 * cooking, checking, writing, pruning the cache. CookAll hands out the sources through a shared
 * counter, and WriteArchive groups the cooked entries by output. Each CookedSource points into the
 * list of sources, which must therefore outlive the cooked results.
 */
#include "pack/Packer.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <thread>
#include <utility>

#include "engine/package/AppArchive.h"
#include "engine/package/Container.h"
#include "pack/ArchiveWriter.h"
#include "pack/ContentCheck.h"
#include "pack/Cooker.h"

namespace kw {
namespace {

void CookOne(const Cooker& cooker, CookedSource& cooked) {
    // An exception that left a thread's function would end the whole program, so it becomes this
    // source's error and the others cook on.
    try {
        cooked.entries = cooker.Cook(*cooked.source);
    } catch (const std::exception& error) {
        cooked.error = error.what();
    }
}

std::vector<CookedSource> CookAll(const Cooker& cooker, const std::vector<ContentSource>& sources) {
    std::vector<CookedSource> cooked;
    for (const ContentSource& source : sources) {
        if (!source.isFragment) cooked.push_back({.source = &source});
    }

    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& thread : threads) {
        thread = std::jthread([&] {
            for (std::size_t i = next++; i < cooked.size(); i = next++) CookOne(cooker, cooked[i]);
        });
    }
    // Joins the threads: they write into cooked by reference, so it must not be returned before
    // they are done.
    threads.clear();
    return cooked;
}

void WriteArchive(const std::filesystem::path& file, std::vector<CookedSource> cooked, const SigningKey& key) {
    std::map<std::string_view, std::vector<PackedEntry>> outputs;
    for (CookedSource& source : cooked) {
        std::ranges::move(source.entries, std::back_inserter(outputs[source.source->output]));
    }
    // Without built-in entries the lookup makes an empty list, and the erase keeps that from
    // becoming a container.
    std::vector<PackedEntry> builtins = std::move(outputs[AppArchive::kBuiltinMember]);
    outputs.erase(AppArchive::kBuiltinMember);

    // Signed, so that any of them can be taken out of the archive and published as an update.
    std::map<std::string, std::string> members;
    for (const auto& [output, entries] : outputs) {
        std::string bytes = WriteContainer(IsPackage(output) ? kPackageMagic : kBundleMagic, entries);
        key.Sign(bytes);
        members.emplace(output, std::move(bytes));
    }

    // A write that fails leaves the earlier archive whole, as only a finished file takes its name.
    const auto unfinished = std::filesystem::path(file).concat(".part");
    WriteAppArchive(unfinished, members, std::move(builtins), key);
    std::filesystem::rename(unfinished, file);
}

}  // namespace

std::vector<ContentError> PackContent(const PackOptions& options, const SigningKey& key) {
    std::vector<ContentError> errors;
    const std::vector<ContentSource> sources = ListContent(options.content, errors);
    CookCache cache(options.cache, options.toolSources);
    std::vector<CookedSource> cooked = CookAll(Cooker(options.content, sources, cache), sources);
    std::ranges::move(CheckContent(cooked), std::back_inserter(errors));
    if (!errors.empty()) return errors;

    WriteArchive(options.archive, std::move(cooked), key);
    cache.Prune();
    return {};
}

}  // namespace kw
