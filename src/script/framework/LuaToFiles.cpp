/*
 * Gives scripts access to files through the table that `Functions` returns. Each file name first
 * passes `FindPath`, which joins a relative one to the data root; where it refuses a name, the
 * queries answer false, while saving, loading and deleting throw a script error through
 * `FullPath`. `Load` and `Save` turn errors of the file system into script errors, but deletions
 * go through `Attempt`, which logs them and answers false.
 */
#include "script/framework/LuaToFiles.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/platform/nub_gameware.h"
#include "engine/core/Encoding.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Utf8.h"
#include "foundation/Encrypt.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw::LuaToFiles {
namespace {

namespace fs = std::filesystem;

void Require(bool holds, const char* fault) {
    if (!holds) throw ScriptError(fault);
}

bool IsUnderRoot(const std::string& path) {
    const fs::path root = fs::absolute(fs::path(AssetBundleUri::m_dir_root()).parent_path()).lexically_normal();
    // With the root `/data`, the path `/data/../x` becomes `/x` and, seen from the root, `../x`,
    // so it is refused. Whole path parts are compared, which lets a file named `..a` pass.
    const fs::path relative = fs::absolute(path).lexically_normal().lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// A raw name is a full path and is used as it stands: the scripts come signed, and opening that file is what they ask
// for. A name relative to the data root stays in it, so one that leaves it by ".." names nothing. A zero byte would
// end the name early, so neither kind may hold one.
std::optional<std::string> FindPath(const std::string& name, bool raw = false) {
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    if (raw) return name;
    std::string path = AssetBundleUri::m_dir_root() + name;
    // The path is returned as it was joined; the normalized form serves the check alone.
    return IsUnderRoot(path) ? std::optional(std::move(path)) : std::nullopt;
}

std::string FullPath(const std::string& name, bool raw, const char* fault) {
    auto path = FindPath(name, raw);
    Require(path.has_value(), fault);
    return *std::move(path);
}

void Save(const std::string& path, std::string_view bytes) {
    try {
        AssetBundleUri::VerifyFileDir(path);
        Files::Replace(path, bytes);
    } catch (const std::system_error& error) {
        throw ScriptError(fmt::format("fail save file {} : {}", path, ErrorText(error)));
    }
}

// `shownAs` is used for the message only: `LoadDataText` gives the script's own name there,
// `LoadEncryptDataText` the full path.
std::string Load(const std::string& path, std::string_view shownAs) {
    try {
        return Files::ReadText(path);
    } catch (const std::system_error& error) {
        throw ScriptError(fmt::format("fail load file {} : {}", shownAs, ErrorText(error)));
    }
}

// Logs a failure of the file system, and answers false for it.
template <class Work>
bool Attempt(Work work) {
    try {
        work();
        return true;
    } catch (const std::system_error& error) {
        FWDebugUtil::Exception(error);
        return false;
    }
}

// Only UTF-8 can be unscrambled, so one stray byte would cost the whole text. Such bytes become U+FFFD.
std::string Scramble(std::string_view text) {
    return Encrypt::EncryptString(Utf8::FromUtf16(Utf8::ToUtf16(text)));
}

bool IsDir(const std::string& name) {
    // With an error code `is_directory` does not throw, so a path that cannot be examined counts
    // as no directory.
    std::error_code ignored;
    const auto path = FindPath(name);
    return path && fs::is_directory(*path, ignored);
}

bool IsFileExists(const std::string& name) {
    const auto path = FindPath(name);
    return path && Files::Exists(*path);
}

bool VerifyFileDir(const std::string& rawPath) {
    // `FindPath` serves as a check here, against an empty name or a zero byte; for a raw name it
    // would return the same path.
    return FindPath(rawPath, true) && AssetBundleUri::VerifyFileDir(rawPath);
}

bool VerifyDir(const std::string& rawPath) {
    return FindPath(rawPath, true) && AssetBundleUri::VerifyDir(rawPath);
}

bool SaveDataText(const std::string& name, std::optional<std::string_view> text, bool raw) {
    const std::string path = FullPath(name, raw, "bad file name");
    // An empty text may be saved; only a missing one is a fault. The name is checked before it, so
    // a bad name is reported first.
    Require(text.has_value(), "param is not a text");
    Save(path, *text);
    return true;
}

bool SaveEncryptDataText(const std::string& name, std::optional<std::string_view> text) {
    // An empty text is saved unscrambled, and a missing one is passed on so that `SaveDataText`
    // raises its usual fault.
    const bool isScrambled = text && !text->empty();
    return isScrambled ? SaveDataText(name, Scramble(*text), false) : SaveDataText(name, text, false);
}

int LoadDataText(lua_State* L) {
    const auto name = Get<std::string>(L, 1);
    const std::string path = FullPath(name, Get<bool>(L, 2), "bad file name ");
    // Only a missing file gives false; an empty text is returned as a text.
    return Files::Exists(path) ? Put(L, Load(path, name)) : Put(L, false);
}

int LoadEncryptDataText(lua_State* L) {
    const auto name = Get<std::string>(L, 1);
    const std::string path = FullPath(name, Get<bool>(L, 2), "bad file name");
    const std::string text = Files::Exists(path) ? Encrypt::DecryptString(Load(path, path), path) : "";
    // Unlike in `LoadDataText`, scripts cannot tell a missing file from one whose text comes out
    // empty: both give false.
    return text.empty() ? Put(L, false) : Put(L, text);
}

bool DeleteFile(const std::string& name, bool raw) {
    const std::string path = FullPath(name, raw, "bad file name");
    // False means either that there was no file or that its removal failed; only the second is
    // logged.
    return Files::Exists(path) && Attempt([&] { fs::remove(path); });
}

bool DeleteFileByType(const std::string& directory, std::string_view suffix, bool raw) {
    const std::string path = FullPath(directory, raw, "bad directory name");
    // Every name ends with the empty suffix, so it would delete all files of the directory.
    Require(!suffix.empty(), "bad file type");
    // The first failure ends the loop with false; files deleted before it stay deleted.
    // Subdirectories are not entered.
    return Attempt([&] {
        AssetBundleUri::VerifyDir(path);
        for (const fs::path& file : fs::directory_iterator(path)) {
            // The suffix is compared as plain text: `txt` also matches a file named `atxt`, while
            // `.txt` does not.
            if (!file.native().ends_with(suffix) || !Files::Exists(file)) continue;
            FWDebugUtil::Log("DeleteFileByType:{0}", file.native());
            fs::remove(file);
        }
    });
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    // Static, because the returned span refers to this array after the call. The two loaders stand
    // without `Bind`, since they answer with either a text or false.
    static constexpr RgsScope::Function kFunctions[] = {
        {"IsDir", Bind<IsDir>},
        {"IsFileExists", Bind<IsFileExists>},
        {"VerifyFileDir", Bind<VerifyFileDir>},
        {"VerifyDir", Bind<VerifyDir>},
        {"SaveDataText", Bind<SaveDataText>},
        {"LoadDataText", LoadDataText},
        {"LoadEncryptDataText", LoadEncryptDataText},
        {"SaveEncryptDataText", Bind<SaveEncryptDataText>},
        {"DeleteFile", Bind<DeleteFile>},
        {"DeleteFileByType", Bind<DeleteFileByType>},
        {"GetPwdMD5", Bind<Md5Hex>},
        {"StringCompress", Bind<nub_gameware::StrCompress>},
        {"StringUncompress", Bind<nub_gameware::StrUncompress>},
        {"Game_EncryptString", Bind<Scramble>},
    };
    return kFunctions;
}

}  // namespace kw::LuaToFiles
