#include "app/standin/StandInSettings.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"

namespace kw {
namespace {

using Reader = std::function<void(const Json&)>;

// The reader keeps a reference to the setting, so it must not outlive the StandInSettings it was
// made for.
template <class T>
Reader Into(T& setting) {
    return [&setting](const Json& value) {
        if constexpr (std::is_enum_v<T>) {
            // An enum has to be given as a string; a number makes get throw. The field is assigned
            // only after a successful parse, so a bad choice leaves the default.
            const std::optional<T> choice = ParseEnum<T>(value.get<std::string>(), true);
            if (!choice) throw std::invalid_argument("no such choice");
            setting = *choice;
        } else {
            value.get_to(setting);
        }
    };
}

// A field can be set from the file only if it is listed here. The four test ids are flat names in
// the JSON but land in the nested testAds.
TextMap<Reader> ReadersOf(StandInSettings& settings) {
    return {
        {"purchase", Into(settings.purchase)},
        {"eea", Into(settings.eea)},
        {"npa", Into(settings.npa)},
        {"npaAfterForm", Into(settings.npaAfterForm)},
        {"isCN", Into(settings.isCN)},
        {"advertisingId", Into(settings.advertisingId)},
        {"adsLoad", Into(settings.adsLoad)},
        {"clickAds", Into(settings.clickAds)},
        {"skipVideos", Into(settings.skipVideos)},
        {"adWidth", Into(settings.adWidth)},
        {"adHeight", Into(settings.adHeight)},
        {"testAppId", Into(settings.testAds.appId)},
        {"testBannerId", Into(settings.testAds.bannerId)},
        {"testIntersId", Into(settings.testAds.intersId)},
        {"testRewardId", Into(settings.testAds.rewardId)},
        {"analytics", Into(settings.analytics)},
        {"socialStarts", Into(settings.socialStarts)},
        {"userId", Into(settings.userId)},
        {"loginStatus", Into(settings.loginStatus)},
        {"share", Into(settings.share)},
        {"openLinks", Into(settings.openLinks)},
    };
}

}  // namespace

StandInSettings StandInSettings::Load(const std::filesystem::path& file) {
    StandInSettings settings;
    Json members;
    // If the file is absent or does not parse, members stays null, the loop below has nothing to
    // visit and the defaults are returned.
    if (Files::Exists(file)) Guarded(file.string(), [&] { members = ParseJson(Files::ReadText(file)); });

    const TextMap<Reader> readers = ReadersOf(settings);
    for (const auto& member : members.items()) {
        // Guarded separately, so that one bad member does not stop those after it.
        Guarded(file.string() + ", " + member.key(), [&] {
            if (!readers.contains(member.key())) throw std::invalid_argument("no such setting");
            readers.at(member.key())(member.value());
        });
    }
    return settings;
}

}  // namespace kw
