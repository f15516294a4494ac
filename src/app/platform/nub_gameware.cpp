#include "app/platform/nub_gameware.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "app/platform/Platform.h"
#include "app/platform/iap.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"

namespace kw::nub_gameware {
namespace {

constexpr std::pair<SystemLanguage, std::string_view> kLanguageCodes[] = {
    {SystemLanguage::Arabic, "ara"},   {SystemLanguage::Chinese, "cht"}, {SystemLanguage::Czech, "cs"},
    {SystemLanguage::Danish, "dan"},   {SystemLanguage::Dutch, "nl"},    {SystemLanguage::Finnish, "fin"},
    {SystemLanguage::French, "fra"},   {SystemLanguage::German, "de"},   {SystemLanguage::Greek, "el"},
    {SystemLanguage::Hungarian, "hu"}, {SystemLanguage::Italian, "it"},  {SystemLanguage::Japanese, "jp"},
    {SystemLanguage::Korean, "kor"},   {SystemLanguage::Polish, "pl"},   {SystemLanguage::Portuguese, "pt"},
    {SystemLanguage::Romanian, "rom"}, {SystemLanguage::Russian, "ru"},  {SystemLanguage::Spanish, "spa"},
    {SystemLanguage::Swedish, "swe"},  {SystemLanguage::Thai, "th"},
};

}  // namespace

int GetCurTime() {
    constexpr std::chrono::seconds kOrigin = std::chrono::hours(8);
    const std::time_t now = std::chrono::system_clock::to_time_t(Time::Calendar());
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(now + local.tm_gmtoff - kOrigin.count());
}

std::string_view GetCurLang() {
    const SystemLanguage system = DeviceInfo::Language();
    if (system == SystemLanguage::Chinese && iap::instance && iap::instance->do_cmd("isCN", "") != 0) return "zh";
    for (const auto& [language, code] : kLanguageCodes) {
        if (language == system) return code;
    }
    return "en";
}

std::string DeviceIdForAdmob() {
    return Platform::GetActivity().CallForText("GetUniquePsuedoID");
}

std::string DeviceIMEI() {
    const std::string advertisingId = Platform::GetActivity().CallForText("GetGAID");
    return advertisingId.empty() ? "3-" + DeviceIdForAdmob() : "1-" + advertisingId;
}

}  // namespace kw::nub_gameware
