/*
 * Keeps the texts and asset variants of one language zone and answers lookups from them. `SetZone`
 * puts a zone into effect: it sets the text folder, maps the zone's replacement files at once and
 * drops the texts loaded so far. A text file is read later, when `Find` first meets an id that
 * names it, and then stays in `resTextFiles` until the next zone change. `TextParser` fills the
 * maps, both for these files and for texts that a caller brings along.
 */
#include "resources/MBLocalization.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Files.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/PkgBundleMgr.h"
#include "resources/UTF8.h"
#include "resources/tables/Parser.h"

namespace kw {
namespace {

// Enters rows of a key and a text. The title row is an entry like any other.
class TextParser final : public Parser {
public:
    explicit TextParser(MBLocalization::TextArray& texts) : mTexts(texts) {}

    void LoadTableText(std::string text) { Parse(text); }

    bool LoadTableFile(std::string_view uri) {
        const RawData file = PkgBundleMgr::ABLoadRaw(uri, ".txt");
        if (file.valid()) LoadTableText(UTF8::GetString(file.bytes()));
        return file.valid();
    }

private:
    // The row does not own its cells; `AppendLine` copies them into strings.
    struct Row {
        int cells = 0;
        std::string_view key;
        std::string_view text;
    };

    void AppendText(std::string_view cell) override {
        if (mRow.cells == 0) mRow.key = cell;
        if (mRow.cells == 1) mRow.text = cell;
        ++mRow.cells;
    }

    void AppendLine() override {
        // Assignment lets a later row replace an earlier one with the same key, which is how one
        // table overlays another. A row without a key is dropped.
        if (!mRow.key.empty()) mTexts[std::string(mRow.key)] = MakeNewline(mRow.text);
        mRow = {};
    }

    MBLocalization::TextArray& mTexts;
    Row mRow;
};

std::string StartingZone() {
    std::string zone(Trim(PkgBundleMgr::LoadText(MBLocalization::configUri).value_or("")));
    const std::string settings = AssetBundleUri::persistentDataPath() + "/cfg/l10n.db";
    if (zone.empty() && Files::Exists(settings)) zone = UTF8::FromMarkedBytes(Files::ReadText(settings));
    return zone.empty() ? std::string(MBLocalization::defl10nName) : zone;
}

// Maps the name below `dir`, without its extension, to the full name:
// "l10n-stable/en_us/file/ui/logo.png" is entered as "ui/logo". Keys under "Assets/" keep their
// extension.
TextMapIgnoreCase<std::string> LoadFileMapping(std::string_view dir) {
    TextMapIgnoreCase<std::string> variants;
    for (const std::string& name : PkgBundleMgr::GetFiles(dir)) {
        std::string key = name.substr(dir.size());
        const std::size_t dot = key.rfind('.');
        if (dot != 0 && !StartsWithIgnoreCase(key, "Assets/")) key = key.substr(0, dot);
        variants[key] = name;
    }
    return variants;
}

}  // namespace

KW_DEFINE_TYPE(MBLocalization) {}

void MBLocalization::Init(SceneObject* appObject) {
    if (instance) return;
    instance = SceneObject::Create("Localization", appObject).AddComponent<MBLocalization>();
    instance->SetZone(StartingZone());
}

void MBLocalization::Free() {
    // `instance` is already null while the object is being destroyed.
    if (instance) std::exchange(instance, nullptr)->Owner().Destroy();
}

void MBLocalization::RetryLoad(std::string_view l10n) {
    if (!EqualsIgnoreCase(l10n, mZoneName)) SetZone(std::string(l10n));
}

void MBLocalization::SetZone(std::string zone) {
    mZoneName = std::move(zone);
    // `mZoneName` must be set by now, since both folders are built from it.
    mTextDir = fmt::format("l10n-stable/{}/text/", mZoneName);
    mbFiles = LoadFileMapping(fmt::format("l10n-stable/{}/file/", mZoneName));
    resTextFiles.clear();
}

std::string MBLocalization::Find(std::string_view l10nId) {
    if (!instance) return {};
    const std::size_t dot = l10nId.find('.');
    if (dot == 0 || dot == std::string_view::npos) return std::string(l10nId);

    const std::string_view name = l10nId.substr(0, dot);
    auto& files = instance->resTextFiles;
    auto file = files.find(name);
    // A file that failed to load is kept as an empty map, so its ids show as they are, without
    // another attempt, until the zone changes.
    if (file == files.end()) file = files.emplace(name, instance->LoadGUITextFile(name)).first;
    return Find(file->second, l10nId);
}

std::string MBLocalization::Find(const TextArray& arTexts, std::string_view l10nId) {
    // Without a dot, `find` gives npos, and npos + 1 wraps to 0, so the whole id is the key.
    const auto found = arTexts.find(l10nId.substr(l10nId.find('.') + 1));
    return found == arTexts.end() ? std::string(l10nId) : found->second;
}

MBLocalization::TextArray MBLocalization::LoadGUITextFile(std::string_view name) const {
    TextArray texts;
    TextParser parser(texts);
    const std::string base = fmt::format("{}{}", defGUITextDir, name);
    // The base rows go in first so that the zone's rows can replace them. Without a base file the
    // zone's file is not tried; a missing zone file is no error.
    if (!parser.LoadTableFile(base)) {
        FWDebugUtil::LogError("failed load gui text file {0}", base);
    } else if (mTextDir != defGUITextDir) {
        parser.LoadTableFile(fmt::format("{}{}", mTextDir, name));
    }
    return texts;
}

std::optional<MBLocalization::TextArray> MBLocalization::LoadLuaTextFile(std::string_view name) const {
    for (const std::string_view directory : {std::string_view(mTextDir), defGUITextDir}) {
        const std::optional<std::string> bytes =
            PkgBundleMgr::ABLoadBytes(fmt::format("{}{}", directory, name), ".txt");
        // The text ends at its first NUL; if there is none, `find` gives npos and `substr` keeps
        // everything.
        if (bytes) return LoadTextArray(std::string_view(*bytes).substr(0, bytes->find('\0')), {});
    }
    FWDebugUtil::LogError("failed load ui lua text file {0}", fmt::format("{}{}", defGUITextDir, name));
    return std::nullopt;
}

MBLocalization::TextArray MBLocalization::LoadTextArray(std::string_view text1, std::string_view text2) {
    TextArray texts;
    TextParser parser(texts);
    parser.LoadTableText(std::string(text1));
    parser.LoadTableText(std::string(text2));
    return texts;
}

std::string MBLocalization::MakeLangAssetUri(std::string_view u) {
    if (!instance || u.empty()) return std::string(u);
    const auto variant = instance->mbFiles.find(u);
    return variant == instance->mbFiles.end() ? std::string(u) : variant->second;
}

bool MBLocalization::GetIsL10n(std::string_view l10n) {
    return instance && instance->mZoneName == l10n;
}

}  // namespace kw
