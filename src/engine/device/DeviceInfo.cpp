/*
 * Collects facts about the machine, its graphics driver and the user's language. Get reads the
 * system's files, uname and SDL once, on first use, and returns that same record from then on,
 * while Graphics and Language look again on each call. A system file that cannot be read gives an
 * empty text, which Gather turns into a fallback or a 0 where it has one.
 */
#include "engine/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/sha.h>

#include "engine/device/Device.h"

namespace kw {
namespace {

// Language compares whole codes with what LanguageOf returns, so the keys must be in lower case
// and without a region. A language that is not listed comes out as Unknown.
constexpr std::pair<std::string_view, SystemLanguage> kLanguages[] = {
    {"ar", SystemLanguage::Arabic},   {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},   {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
    {"fi", SystemLanguage::Finnish},  {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},    {"hu", SystemLanguage::Hungarian},  {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},     {"pl", SystemLanguage::Polish},
    {"ro", SystemLanguage::Romanian}, {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
    {"es", SystemLanguage::Spanish},  {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
};

// A file that cannot be opened throws nothing here: getline fails and the line stays empty.
std::string FirstLine(const char* path) {
    std::string line;
    std::ifstream file(path);
    std::getline(file, line);
    return line;
}

// Returns the value of the first line that starts with the key, so on a machine with several
// processors it describes the first one listed. Tabs may stand between the key and the colon,
// which is why the separator is searched for: "model name", a tab and ": X" give "X".
std::string ProcessorFact(std::string_view key) {
    std::ifstream file("/proc/cpuinfo");
    for (std::string line; std::getline(file, line);) {
        const std::size_t separator = line.find(": ");
        if (line.starts_with(key) && separator != std::string::npos) return line.substr(separator + 2);
    }
    return {};
}

// The machine's own id must not leave it, so scripts and servers get a digest that is ours alone.
std::string UniqueId(std::string_view hostName) {
    // Two digits a byte make the 32 digits of the id. This length, the prefix and the layout of
    // the source text all shape the result, so a change to one of them gives every machine a new
    // id.
    constexpr std::size_t kIdBytes = 16;
    const std::string source = fmt::format("kitewave/{}/{}", FirstLine("/etc/machine-id"), hostName);
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(source.data()), source.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(std::span(digest).first(kIdBytes), ""));
}

// The language part of a locale name such as "es_ES.UTF-8" or "sr@latin", in lower case.
std::string LanguageOf(std::string_view locale) {
    // Without any of these marks the whole name is the code: "C" becomes "c", which is in no table
    // entry and so ends as Unknown.
    std::string code(locale.substr(0, locale.find_first_of("_.@-")));
    // tolower is defined only for values of unsigned char and EOF, so a plain char that is
    // negative must not reach it.
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

// The messages' locale as the C library would choose it: LC_ALL over LC_MESSAGES over LANG, the first that is set.
// SDL reads only LANG and LANGUAGE, so a desktop that sets LC_ALL or LC_MESSAGES would be misread.
std::string LocaleLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset: with LC_ALL empty and LANG
        // "de_DE.UTF-8" the answer is "de".
        if (value && *value) return LanguageOf(value);
    }
    // SDL hands over the list, to be released with SDL_free. An entry without a language marks its
    // end, so the first entry is tested before it is read.
    const std::unique_ptr<SDL_Locale, void (*)(void*)> locales(SDL_GetPreferredLocales(), SDL_free);
    return locales && locales->language ? LanguageOf(locales->language) : "";
}

DeviceInfo Gather() {
    // Zeroed first, so that the names are empty texts if uname fails.
    utsname system{};
    uname(&system);
    const std::string product = FirstLine("/sys/class/dmi/id/product_name");
    const std::string processor = ProcessorFact("model name");
    // strtol stops at the decimal point, so "2400.123" gives 2400, and an empty text gives 0.
    // Where cpuinfo has no "model name", as on many ARM machines, the architecture's name takes
    // its place.
    return {
        .name = system.nodename,
        .model = product.empty() ? "PC" : product,
        .uniqueId = UniqueId(system.nodename),
        .operatingSystem = fmt::format("{} {}", system.sysname, system.release),
        .processorType = processor.empty() ? system.machine : processor,
        .processorCount = SDL_GetCPUCount(),
        .processorMhz = static_cast<int>(std::strtol(ProcessorFact("cpu MHz").c_str(), nullptr, 10)),
        .memoryMb = SDL_GetSystemRAM(),
    };
}

// glGetString returns null on an error, and a std::string must not be built from null.
std::string GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

const DeviceInfo& DeviceInfo::Get() {
    static const DeviceInfo info = Gather();
    return info;
}

GraphicsInfo DeviceInfo::Graphics() {
    // OpenGL can answer only with a context. Asking for facts does not create one; it just returns
    // the defaults.
    if (!Device::HasGraphics()) return {};
    GraphicsInfo info{
        .api = GraphicsApi::OpenGles2,
        .name = GlText(GL_RENDERER),
        .vendor = GlText(GL_VENDOR),
        .version = GlText(GL_VERSION),
        .shaderLevel = 10,
    };
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
    return info;
}

SystemLanguage DeviceInfo::Language() {
    const std::string code = LocaleLanguage();
    for (const auto& [known, language] : kLanguages) {
        if (known == code) return language;
    }
    return SystemLanguage::Unknown;
}

}  // namespace kw
