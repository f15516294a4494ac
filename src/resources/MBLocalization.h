#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Text.h"
#include "engine/scene/Component.h"

namespace kw {

// The texts and the language-specific assets of the current zone, such as "en_us". A text's id is the name of its file,
// a dot and its key: "text_app.SHARE-TITLE". Every zone overlays the base zone, row by row.
class MBLocalization : public Component {
    KW_TYPE(MBLocalization, Component);

public:
    // Texts by key.
    using TextArray = TextMap<std::string>;

    static constexpr std::string_view defl10nName = "en_us";
    static constexpr std::string_view defGUITextDir = "l10n-stable/en_us/text/";
    static constexpr std::string_view configUri = "l10n-stable/l10n-config";

    static inline Ref<MBLocalization> instance;

    // Creates the instance, once. The zone is the one that the packages configure, else the saved one, else the base.
    static void Init(SceneObject* appObject = nullptr);
    static void Free();

    // A missing text shows its id. Empty before `Init`.
    static std::string Find(std::string_view l10nId);

    // For those who bring their own texts, such as the updater; they need no instance. Later rows win. The key is what
    // follows the id's first dot, or the whole id.
    static TextArray LoadTextArray(std::string_view text1, std::string_view text2);
    static std::string Find(const TextArray& arTexts, std::string_view l10nId);

    // The zone's variant of an asset name, or the name itself.
    static std::string MakeLangAssetUri(std::string_view u);

    static bool GetIsL10n(std::string_view l10n);

    // Switches the zone. The choice is not saved.
    void RetryLoad(std::string_view l10n);

    // A whole text file, for scripts: the zone's own, without the base rows, or else the base zone's. Logs when there
    // is neither.
    std::optional<TextArray> LoadLuaTextFile(std::string_view name) const;

    const std::string& zoneName() const { return mZoneName; }

private:
    void SetZone(std::string zone);
    TextArray LoadGUITextFile(std::string_view name) const;

    std::string mZoneName;
    std::string mTextDir;
    TextMapIgnoreCase<std::string> mbFiles;
    TextMap<TextArray> resTextFiles;
};

}  // namespace kw
