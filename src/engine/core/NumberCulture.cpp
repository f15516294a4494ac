/*
 * Chooses number separators from a fixed table keyed by locale name. `Current` takes a name from
 * the environment and passes it to `Of`, which looks up language with region first and the
 * language alone second. English separators are the result when neither is listed.
 */
#include "engine/core/NumberCulture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kw {
namespace {

constexpr NumberCulture kCommas{",", "."};
constexpr NumberCulture kPoints{".", ","};
// A no-break space, so that a number never breaks across lines.
constexpr NumberCulture kSpaces{"\u00a0", ","};
constexpr NumberCulture kApostrophes{"\u2019", "."};

// By language, then by language and region where a region writes its numbers otherwise.
constexpr std::pair<std::string_view, NumberCulture> kCultures[] = {
    {"da", kPoints},    {"de", kPoints},    {"el", kPoints},         {"es", kPoints},         {"hr", kPoints},
    {"id", kPoints},    {"is", kPoints},    {"it", kPoints},         {"nl", kPoints},         {"pt", kPoints},
    {"ro", kPoints},    {"sl", kPoints},    {"sr", kPoints},         {"tr", kPoints},         {"vi", kPoints},
    {"be", kSpaces},    {"bg", kSpaces},    {"cs", kSpaces},         {"et", kSpaces},         {"fi", kSpaces},
    {"fr", kSpaces},    {"hu", kSpaces},    {"lt", kSpaces},         {"lv", kSpaces},         {"nb", kSpaces},
    {"nn", kSpaces},    {"no", kSpaces},    {"pl", kSpaces},         {"ru", kSpaces},         {"sk", kSpaces},
    {"sv", kSpaces},    {"uk", kSpaces},    {"de_CH", kApostrophes}, {"it_CH", kApostrophes}, {"pt_PT", kSpaces},
    {"es_DO", kCommas}, {"es_GT", kCommas}, {"es_HN", kCommas},      {"es_MX", kCommas},      {"es_NI", kCommas},
    {"es_PA", kCommas}, {"es_PE", kCommas}, {"es_PR", kCommas},      {"es_SV", kCommas},      {"es_US", kCommas},
};

// Needs an exact match. The pointer leads into the constant table, so it stays valid for the whole
// run.
const NumberCulture* Find(std::string_view name) {
    const auto* found = std::ranges::find(kCultures, name, &std::pair<std::string_view, NumberCulture>::first);
    return found == std::end(kCultures) ? nullptr : &found->second;
}

}  // namespace

NumberCulture NumberCulture::Current() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first that is not empty settles the matter even
        // if its culture is unknown: LC_ALL=C with LANG=de_DE gives English separators.
        if (value && *value) return Of(value);
    }
    return {};
}

NumberCulture NumberCulture::Of(std::string_view locale) {
    // Drops encoding and modifier: "es_ES.UTF-8" becomes "es_ES", then "es" below. It has no entry
    // with its region, so "es" decides.
    const std::string_view region = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = region.substr(0, region.find_first_of("_-"));
    // The region must be tried first, or "es_MX" would get the points of "es".
    if (const NumberCulture* culture = Find(region)) return *culture;
    if (const NumberCulture* culture = Find(language)) return *culture;
    return {};
}

}  // namespace kw
