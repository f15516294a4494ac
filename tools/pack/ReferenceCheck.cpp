/*
 * Looks through packed content for names that lead nowhere and for cells and lists that have the
 * wrong form, and reports each with its source and, where one is known, its line. ReferenceChecker
 * runs one check after another over the same map of packed names: tables, addon modules, scenes,
 * scripts, campaign. They add to one list of faults, which Run hands over at the end. RowReader
 * and LineOf keep the tie between a piece of text and its line, and what the caller already counts
 * as faulty is not reported again as missing.
 */
#include "pack/ReferenceCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/package/BundleMember.h"
#include "engine/package/Container.h"
#include "engine/scene/Template.h"
#include "resources/tables/Parser.h"
#include "resources/tables/RawConfig.h"
#include "resources/tables/TableCheck.h"

namespace kw {
namespace {

constexpr std::string_view kTableDir = "mb/";
constexpr std::string_view kConfigDir = "mb/json/";
constexpr std::string_view kTableIndex = "mb/json/index_list";
constexpr std::string_view kTextRoot = "l10n-stable/";
constexpr std::string_view kScriptRoot = "lua/";
constexpr std::string_view kModuleList = "lua/src/module";
constexpr std::string_view kSceneRoot = "ScenesList/";
// The slash is part of it, so that a name which merely ends in "index" is not taken for a scene's
// list.
constexpr std::string_view kSceneIndex = "/index";
constexpr std::string_view kCampaign = "lua/src/game/campaign";
// Serves the message of a fault only; the search itself goes by the pattern in CheckCampaign.
constexpr std::string_view kLevelList = "LEVELS = {";

// The lists of a scene's index, and the folders of the templates that they name.
constexpr std::pair<std::string_view, std::string_view> kSceneLists[] = {{"GUI", "gui/"}, {"GameNode", "independent/"}};

struct Row {
    int line;
    std::vector<std::string> cells;

    // A column that the configuration lacks and a row too short to reach it both read as an empty
    // cell, so callers need no check of their own.
    std::string_view Cell(std::optional<std::size_t> column) const {
        return column && *column < cells.size() ? std::string_view(cells[*column]) : std::string_view();
    }
};

// A text split as the game splits it, each kept row with the line that it starts on.
class RowReader final : private Parser {
public:
    RowReader(std::string text, int titleRows) : mText(std::move(text)), mTitleRowsLeft(titleRows) {
        // Notes where each line after the first starts. A \r\n counts once, at its \n: in "a\r\nb"
        // the only start noted is 3. A lone \r counts as a break too.
        for (std::size_t at = 0; at < mText.size(); ++at) {
            const bool crlf = mText[at] == '\r' && at + 1 < mText.size() && mText[at + 1] == '\n';
            if (mText[at] == '\n' || (mText[at] == '\r' && !crlf)) mLineStarts.push_back(at + 1);
        }
        // Calls back into AppendText and AppendLine. The line starts must be complete by now,
        // since LineAt searches them for each kept row.
        Parse(mText);
        // The splitting leaves out an empty cell that ends the text, which reads as empty all the same.
        if (mIsLastRowKept && mText.ends_with('\t')) mRows.back().cells.emplace_back();
    }

    const std::vector<Row>& Rows() const { return mRows; }

private:
    // The cell is kept as a view into mText, which LineAt relies on to turn its address into an
    // offset.
    void AppendText(std::string_view cell) override { mOpenRow.push_back(cell); }

    // As the tables drop them: the title rows whatever they hold, then rows without a character.
    void AppendLine() override {
        // The open row is emptied before either early return, or the cells of a dropped row would
        // run into the next one.
        std::vector<std::string_view> cells = std::exchange(mOpenRow, {});
        mIsLastRowKept = false;
        if (mTitleRowsLeft > 0) {
            --mTitleRowsLeft;
            return;
        }
        // This holds for a row of no cells as well, so front() below always has a cell.
        if (std::ranges::all_of(cells, &std::string_view::empty)) return;
        // The cells are copied into strings of their own: a reader is moved when a list of files
        // grows, and views into its text might not survive that.
        mRows.push_back({LineAt(cells.front().data()), {cells.begin(), cells.end()}});
        mIsLastRowKept = true;
    }

    int LineAt(const char* cell) const {
        const auto offset = static_cast<std::size_t>(cell - mText.data());
        return static_cast<int>(std::ranges::upper_bound(mLineStarts, offset) - mLineStarts.begin()) + 1;
    }

    std::string mText;
    int mTitleRowsLeft;
    // Whether the row that ended last is in mRows. Without it, a trailing tab in a dropped row
    // would add a cell to an earlier row, or to none at all.
    bool mIsLastRowKept = false;
    std::vector<std::size_t> mLineStarts;
    std::vector<std::string_view> mOpenRow;
    std::vector<Row> mRows;
};

// Counts from 1 and by \n alone; the offset must not lie beyond the end of the text.
int LineOf(std::string_view text, std::size_t offset) {
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n')) + 1;
}

// A script with its comments blanked out, line breaks and all else in place, so that what is left keeps its lines.
std::string WithoutComments(std::string script) {
    for (std::size_t at = 0; at < script.size();) {
        const char letter = script[at];
        // A quoted string is stepped over, so that a "--" inside it does not start a comment. A
        // backslash takes the next character with it, which keeps an escaped quote from ending the
        // string, and a line break ends a string that was never closed.
        if (letter == '"' || letter == '\'') {
            ++at;
            while (at < script.size() && script[at] != letter && script[at] != '\n') at += script[at] == '\\' ? 2 : 1;
            ++at;
            continue;
        }
        if (script.compare(at, 2, "--") != 0) {
            ++at;
            continue;
        }
        std::size_t end = script.find('\n', at);
        // A long comment, --[[ ... ]] or with as many = between the brackets at both ends.
        const std::size_t level = script.find_first_not_of('=', at + 3);
        // Without a second bracket, as in "--[ note", this is a plain comment that ends at the
        // line break found above.
        if (at + 2 < script.size() && script[at + 2] == '[' && level != std::string::npos && script[level] == '[') {
            // In "--[==[" the second bracket is five characters after the start, and 5 - 3 = 2
            // signs make the closing "]==]".
            const std::string close = fmt::format("]{}]", std::string(level - at - 3, '='));
            end = script.find(close, level);
            if (end != std::string::npos) end += close.size();
        }
        // A comment that nothing ends, be it on the last line or a long one left open, reaches to
        // the end of the script.
        end = std::min(end, script.size());
        std::replace_if(
            script.begin() + static_cast<std::ptrdiff_t>(at), script.begin() + static_cast<std::ptrdiff_t>(end),
            [](char blanked) { return blanked != '\n'; }, ' ');
        at = end;
    }
    return script;
}

// A cell that names an asset, which the game loads by that name with the prefix before it.
struct NamingColumn {
    std::string_view table, column, prefix, kind;
};

// A "path" of "click" in sound_list is looked up as "Sounds/click". An empty cell is looked up
// too, as the bare prefix.
constexpr NamingColumn kNamingColumns[] = {
    {"sound_list", "path", "Sounds/", "clip"},
    {"dialog_list", "DialogGraph", "addons/dialogs/", "dialogue"},
    {"lvlpath_list", "pngaddr", "", "texture"},
};

// "3#4" passes; "3" and "1#2#3" fail by their count, and "3#x" by its second item.
bool IsPoint(std::string_view cell) {
    const std::vector<std::string_view> items = Split(cell, '#');
    return items.size() == 2 &&
           std::ranges::all_of(items, [](std::string_view item) { return ParseNumber<int>(item).has_value(); });
}

// As the game reads a key of a curve.
bool IsCurveKeys(std::string_view cell) {
    return std::ranges::all_of(Split(cell, '#'), [](std::string_view key) {
        const std::vector<std::string_view> numbers = Split(key, ',');
        constexpr std::size_t kNumbersOfAKey = 4;
        // The count is tested first, as the range below needs four numbers to exist. "0,1,0"
        // fails; numbers after the fourth are not looked at.
        return numbers.size() >= kNumbersOfAKey &&
               std::all_of(numbers.begin(), numbers.begin() + kNumbersOfAKey,
                           [](std::string_view number) { return ParseNumber<float>(number).has_value(); });
    });
}

// A cell that the game takes apart, and fails on unless it has this form.
struct ShapedColumn {
    std::string_view table, column;
    bool (*isValid)(std::string_view cell);
    std::string_view form;
};

constexpr ShapedColumn kShapedColumns[] = {
    {"lvlpath_list", "path", IsPoint, "x#y, two whole numbers"},
    {"curve_list", "Values", IsCurveKeys, "keys time,value,in,out joined by #"},
};

// A script's call with a literal name, which names a template once the prefix is put before it.
struct LiteralName {
    const char* call;
    std::string_view prefix, kind;
};

// Each pattern asks for a comma or a closing bracket after the literal, so that the literal is the
// whole first argument: UI.Open("hud" .. n) does not match. The first group is the name.
constexpr LiteralName kLiteralNames[] = {
    {R"re(Popup\.Open\("([^"\\]+)"\s*[,)])re", "addons/menus/", "popup"},
    {R"re(UI\.Open\("([^"\\]+)"\s*[,)])re", "", "frame"},
};

// Keeps references to the names and to the test for faulty ones, so both must outlive it. It
// serves for one run, since Run moves the list of faults out.
class ReferenceChecker {
public:
    ReferenceChecker(const PackedNames& packages, const std::function<bool(std::string_view)>& isFaulty)
        : mPackages(packages), mIsFaulty(isFaulty) {}

    std::vector<ContentError> Run() {
        CheckTables();
        CheckModules();
        CheckScenes();
        CheckScripts();
        CheckCampaign();
        return std::move(mErrors);
    }

private:
    struct TableFile {
        const ContentSource* source;
        RowReader rows;
    };

    // A name whose source is already known to be faulty counts as present, so that one broken file
    // does not bring a fault at every place that names it.
    bool Has(std::string_view name) const { return mPackages.contains(std::string(name)) || mIsFaulty(name); }

    // Gives null for an absent name without asking mIsFaulty, so a caller that would report the
    // absence must ask that first. The pointer leads into the caller's map.
    const PackedFile* Find(std::string_view name) const {
        const auto found = mPackages.find(std::string(name));
        return found == mPackages.end() ? nullptr : &found->second;
    }

    void Fault(const ContentSource& source, int line, std::string message) {
        mErrors.push_back({source.path, std::move(message), line});
    }

    // Where a text names something, for faults that have no row of their own.
    static int LineNaming(const PackedFile& file, std::string_view name) {
        const std::string text = file.entry->Unpacked();
        // Looks for the name with its quotes, so that it is not found inside a longer one. The
        // first place wins, and a name that the text spells differently, such as with an escape,
        // gives 0.
        const std::size_t at = text.find(fmt::format("\"{}\"", name));
        return at == std::string::npos ? 0 : LineOf(text, at);
    }

    // A missing field gives no column, which Row::Cell then reads as empty.
    static std::optional<std::size_t> ColumnOf(const RawConfig& config, std::string_view name) {
        const auto found = std::ranges::find(config.fields, name, &RawField::name);
        if (found == config.fields.end()) return std::nullopt;
        return static_cast<std::size_t>(found - config.fields.begin());
    }

    // The files that a configuration lists; one that is missing is a fault of the configuration. The typed rows skip
    // one title line, whatever the configuration says, and the scripts' form as many as it says.
    std::optional<RawConfig> ReadTable(const PackedFile& configFile, std::vector<TableFile>& files, bool isTyped) {
        std::optional<RawConfig> config;
        try {
            config = RawConfig::FromJson(configFile.entry->Unpacked());
        } catch (const std::exception& error) {
            Fault(*configFile.source, 0, fmt::format("the configuration is malformed: {}", error.what()));
            return std::nullopt;
        }
        if (!config || config->files.empty()) {
            Fault(*configFile.source, 0, R"(the configuration lists no "files")");
            return std::nullopt;
        }
        for (const std::string& name : config->files) {
            const std::string asset = fmt::format("{}{}", kTableDir, name);
            const PackedFile* file = Find(asset);
            // Such a file is left out silently, and the rest of the table is still checked.
            if (!file && mIsFaulty(asset)) continue;
            if (!file) {
                Fault(*configFile.source, LineNaming(configFile, name),
                      fmt::format("the file \"{}\" is not among the tables", name));
                continue;
            }
            files.push_back({file->source, RowReader(file->entry->Unpacked(), isTyped ? 1 : config->ignoreTitle)});
        }
        return config;
    }

    void CheckTables() {
        const PackedFile* indexConfig = Find(kTableIndex);
        // Content without an index of tables has nothing to check here, which is no fault.
        if (!indexConfig) return;
        std::vector<TableFile> indexFiles;
        const std::optional<RawConfig> index = ReadTable(*indexConfig, indexFiles, true);
        if (!index) return;
        const auto nameColumn = ColumnOf(*index, "file");
        const auto useColumn = ColumnOf(*index, "use");
        for (const TableFile& file : indexFiles) {
            for (const Row& row : file.rows.Rows()) {
                const std::string_view name = row.Cell(nameColumn);
                const std::string_view use = row.Cell(useColumn);
                // Only rows whose "use" holds a c, a u or an x are followed.
                if (name.empty() || use.find_first_of("cux") == std::string_view::npos) continue;
                const std::string asset = fmt::format("{}{}", kConfigDir, name);
                const PackedFile* config = Find(asset);
                if (!config && mIsFaulty(asset)) continue;
                if (!config) {
                    Fault(*file.source, row.line, fmt::format("the table \"{}\" has no json/{}.json", name, name));
                    continue;
                }
                // A c or an x means the typed form, with one title row. "u" alone is read as the
                // scripts do, with as many title rows as the configuration says, while "cu" counts
                // as typed.
                CheckTable(name, *config, use.find_first_of("cx") != std::string_view::npos);
            }
        }
    }

    void CheckTable(std::string_view table, const PackedFile& configFile, bool isTyped) {
        std::vector<TableFile> files;
        const std::optional<RawConfig> config = ReadTable(configFile, files, isTyped);
        if (!config) return;
        const auto idColumn = ColumnOf(*config, "id");
        // Carried from one file to the next, so the first id of a file must come after the last id
        // of the file before it.
        std::optional<int> previousId;
        for (const TableFile& file : files) {
            for (const Row& row : file.rows.Rows()) {
                if (idColumn) CheckId(file, row, Parser::ParseInt(row.Cell(idColumn)), previousId);
                CheckCells(table, *config, file, row);
            }
        }
    }

    // The rows are found by bisection, so one out of order can hide others as well as itself.
    void CheckId(const TableFile& file, const Row& row, int id, std::optional<int>& previousId) {
        // An equal id is a fault as well, so this finds neighbouring duplicates too.
        if (previousId && id <= *previousId) {
            Fault(*file.source, row.line,
                  fmt::format("the id {} comes after {}, but ids must ascend", id, *previousId));
        }
        // Set after a fault too, so that each step down is reported once: in 5, 3, 4 only the 3 is
        // at fault, as 4 is compared with 3.
        previousId = id;
    }

    void CheckCells(std::string_view table, const RawConfig& config, const TableFile& file, const Row& row) {
        const std::vector<std::string_view> cells(row.cells.begin(), row.cells.end());
        if (const std::string fault = RowFault(config, cells); !fault.empty()) Fault(*file.source, row.line, fault);
        // Goes by the configured fields and not by the cells present, so that a row cut short is
        // still checked for the cells it lacks.
        for (std::size_t column = 0; column < config.fields.size(); ++column) {
            const std::string_view field = config.fields[column].name;
            const std::string_view cell = row.Cell(column);
            for (const NamingColumn& naming : kNamingColumns) {
                // Passes over rules for other columns, and over a cell whose full name is there.
                if (naming.table != table || naming.column != field || Has(fmt::format("{}{}", naming.prefix, cell))) {
                    continue;
                }
                Fault(
                    *file.source, row.line,
                    fmt::format("\"{}\" names {}{}, but there is no such {}", field, naming.prefix, cell, naming.kind));
            }
            for (const ShapedColumn& shaped : kShapedColumns) {
                if (shaped.table != table || shaped.column != field || shaped.isValid(cell)) continue;
                Fault(*file.source, row.line, fmt::format("\"{}\" is \"{}\", not {}", field, cell, shaped.form));
            }
        }
    }

    // The addons' scripts, which the host loads by name when an addon is first used.
    void CheckModules() {
        const PackedFile* modules = Find(kModuleList);
        const std::optional<Json> list = modules ? ReadJson(*modules) : std::nullopt;
        // An absent or unreadable list ends the check without a fault from here.
        if (!list || !list->is_object()) return;
        for (const auto& [addon, module] : list->items()) {
            // The prefix is empty because the lists of addons give the full packed names.
            for (const std::string& missing : Unpacked(*list, addon.c_str(), "", *this)) {
                Fault(*modules->source, LineNaming(*modules, missing),
                      fmt::format("the addon \"{}\" lists \"{}\", which is no script", addon, missing));
            }
        }
    }

    static std::optional<Json> ReadJson(const PackedFile& file) {
        try {
            return ParseJson(file.entry->Unpacked());
        } catch (const std::exception&) {
            return std::nullopt;  // the cook has said so
        }
    }

    // Each name in `list[key]` that is not that of a packed file once `prefix` is put before it.
    static std::vector<std::string> Unpacked(const Json& list, const char* key, std::string_view prefix,
                                             const ReferenceChecker& checker) {
        std::vector<std::string> missing;
        // Expects the form {"key": {"files": ["name"]}}. Anything else counts as nothing missing,
        // and so does an entry that is not a string.
        if (!list.is_object() || !list.contains(key) || !list[key].is_object() || !list[key].contains("files") ||
            !list[key]["files"].is_array()) {
            return missing;
        }
        for (const Json& file : list[key]["files"]) {
            if (!file.is_string() || checker.Has(fmt::format("{}{}", prefix, file.get<std::string>()))) continue;
            missing.push_back(file.get<std::string>());
        }
        return missing;
    }

    // The templates of a scene, which its load instantiates, read as the game reads them. A scene that lists none, or
    // only names that lead nowhere, would stay black for good, and say nothing of why.
    void CheckScenes() {
        for (const auto& [name, file] : mPackages) {
            // The root is compared without regard to case, but the ending must match exactly.
            if (!StartsWithIgnoreCase(name, kSceneRoot) || !name.ends_with(kSceneIndex)) continue;
            const std::optional<Json> index = ReadJson(file);
            if (!index) continue;
            if (!index->is_object()) {
                Fault(*file.source, 0, R"(the scene list is not a record of "GUI" and "GameNode")");
                continue;
            }
            // Keeps the slash that the ending starts with: "ScenesList/Map/index" gives
            // "ScenesList/Map/", and "hud" in its "GUI" list is then looked up as
            // "ScenesList/Map/gui/hud".
            const std::string_view scene = std::string_view(name).substr(0, name.size() - kSceneIndex.size() + 1);
            std::size_t listed = 0;
            bool isMalformed = false;
            for (const auto& [key, folder] : kSceneLists) {
                const std::optional<std::size_t> count =
                    CheckSceneList(file, *index, key, fmt::format("{}{}", scene, folder));
                // Counts the names listed, whether or not they were found, since those that were
                // not have their own fault.
                listed += count.value_or(0);
                isMalformed = isMalformed || !count;
            }
            // A malformed list has been reported already, and what it was meant to name is
            // unknown, so the scene is not called empty as well.
            if (listed == 0 && !isMalformed) {
                Fault(*file.source, 0,
                      R"(the scene lists no template, so it would show nothing: name one in "GUI" or "GameNode")");
            }
        }
    }

    // How many templates the list names; none when it is not a list.
    std::optional<std::size_t> CheckSceneList(const PackedFile& file, const Json& index, std::string_view key,
                                              const std::string& prefix) {
        const auto list = index.find(key);
        // A key that is absent is an empty list, not a malformed one.
        if (list == index.end()) return 0;
        const auto files = list->is_object() ? list->find("files") : list->end();
        // A record without "files" counts as empty too. A value that is no record also has files
        // at the end, but goes on to the fault below.
        if (list->is_object() && files == list->end()) return 0;
        if (files == list->end() || !files->is_array() || !std::ranges::all_of(*files, &Json::is_string)) {
            Fault(*file.source, LineNaming(file, key),
                  fmt::format(R"("{}" is not a record whose "files" is a list of template names)", key));
            return std::nullopt;
        }
        for (const Json& entry : *files) {
            const std::string listed = entry.get<std::string>();
            const std::string asset = prefix + listed;
            const PackedFile* found = Find(asset);
            // A faulty source is passed over even when something is packed under its name.
            if ((found && IsTemplate(*found)) || mIsFaulty(asset)) continue;
            Fault(*file.source, LineNaming(file, listed),
                  found ? fmt::format("\"{}\" lists \"{}\", but {} is made of {}, which is no template", key, listed,
                                      asset, found->source->path.filename().string())
                        : fmt::format("\"{}\" lists \"{}\", but there is no template {}", key, listed, asset));
        }
        return files->size();
    }

    // A load builds nothing of a text or a data asset that a scene lists by the name of a template.
    static bool IsTemplate(const PackedFile& file) {
        // The type of the file is tested first, as only a bundle can be read as entries below.
        if ((file.entry->flags & package_flags::kFileTypeMask) != package_flags::kBundle) return false;
        const std::vector<PackedEntry> members = ReadPackedEntries(kBundleMagic, file.entry->stored);
        // The first member alone decides what the bundle is; one without members is no template.
        return !members.empty() &&
               BundleMember::Decode(members.front().Unpacked()).type == Template::StaticType().Name();
    }

    // Literal names only: a name that a script puts together is beyond a look at its text.
    void CheckScripts() {
        const std::set<std::string> zones = TextZones();
        // The file's name ends at the first dot, and the key may hold more of them:
        // "menu.start.title" asks for the key "start.title" in the file "menu".
        static const std::regex textCall(R"re(Texts\.Get\("([^".]+)\.([^"\\]+)"\s*[,)])re");
        // Built once, in the order of kLiteralNames, because the loop below pairs the two by
        // index.
        static const std::vector<std::regex> templateCalls = [] {
            std::vector<std::regex> calls;
            for (const LiteralName& literal : kLiteralNames) calls.emplace_back(literal.call);
            return calls;
        }();
        for (const auto& [name, file] : mPackages) {
            // Other sources are packed under the same root, such as the list of modules, so the
            // extension of the source decides.
            if (!StartsWithIgnoreCase(name, kScriptRoot) || file.source->path.extension() != ".lua") continue;
            const std::string script = file.entry->Unpacked();
            for (std::size_t i = 0; i < templateCalls.size(); ++i) {
                const LiteralName& literal = kLiteralNames[i];
                for (auto match = std::sregex_iterator(script.begin(), script.end(), templateCalls[i]);
                     match != std::sregex_iterator(); ++match) {
                    const std::string name = (*match)[1].str();
                    const std::string asset = fmt::format("{}{}", literal.prefix, name);
                    if (Has(asset)) continue;
                    Fault(*file.source, LineOf(script, match->position()),
                          fmt::format("the {} \"{}\" has no template {}", literal.kind, name, asset));
                }
            }
            for (auto match = std::sregex_iterator(script.begin(), script.end(), textCall);
                 match != std::sregex_iterator(); ++match) {
                // A text is looked for in each zone separately, so one that two zones lack gives
                // two faults. Without zones no text is checked.
                for (const std::string& zone : zones) {
                    if (HasText(zone, (*match)[1].str(), (*match)[2].str())) continue;
                    Fault(*file.source, LineOf(script, match->position()),
                          fmt::format("the text \"{}.{}\" is not in texts/{}/text/{}.txt", (*match)[1].str(),
                                      (*match)[2].str(), zone, (*match)[1].str()));
                }
            }
        }
    }

    // The places of the campaign, which open the levels that they name. A place without its level shows an empty start
    // dialog and leads back to the map, so that no player gets past it; a level in two places is played twice.
    void CheckCampaign() {
        const PackedFile* campaign = Find(kCampaign);
        if (!campaign) return;
        // An entry that is commented out must not count as a place, and the blanks in its stead
        // keep the line numbers right.
        const std::string script = WithoutComments(campaign->entry->Unpacked());
        // The character before the name must not belong to a word or be a dot, so MAX_LEVELS and
        // game.LEVELS are not taken for the list.
        static const std::regex list(R"re((^|[^\w.])LEVELS\s*=\s*\{)re");
        std::smatch opening;
        const bool isFound = std::regex_search(script, opening, list);
        const std::size_t start = isFound ? static_cast<std::size_t>(opening.position() + opening.length()) : 0;
        // The first closing brace ends the list, which is therefore read as flat.
        const std::size_t end = isFound ? script.find('}', start) : std::string::npos;
        if (end == std::string::npos) {
            Fault(*campaign->source, 0,
                  fmt::format("holds no list \"local {} ... }}\" of the levels' numbers, which the map shows",
                              kLevelList));
            return;
        }
        // Entries are whatever stands between blanks, commas and semicolons: "1, 2;3" holds three.
        static const std::regex entry(R"re([^\s,;]+)re");
        const auto first = script.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = script.begin() + static_cast<std::ptrdiff_t>(end);
        std::map<int, int> placeOfLevel;
        int place = 0;
        int line = LineOf(script, start);
        auto counted = first;
        for (auto match = std::sregex_iterator(first, last, entry); match != std::sregex_iterator(); ++match) {
            const std::string text = match->str();
            // Counted before the entry is judged, so that a bad one still takes up its place and
            // those after it keep their numbers.
            ++place;
            line += static_cast<int>(std::count(counted, (*match)[0].first, '\n'));
            counted = (*match)[0].first;
            const std::optional<int> level = ParseNumber<int>(text);
            if (!level) {
                Fault(*campaign->source, line,
                      fmt::format("place {} of LEVELS is \"{}\", which is no level number", place, text));
                continue;
            }
            // The number is padded to four digits, so level 7 is looked up as
            // "zumi-package/zumi_0007".
            const std::string file = fmt::format("zumi_{:04}", *level);
            if (!Has(fmt::format("zumi-package/{}", file))) {
                Fault(*campaign->source, line,
                      fmt::format("place {} of LEVELS is level {}, but there is no levels/{}.json: the place would "
                                  "open no level, and no player could get past it",
                                  place, *level, file));
            }
            // The first place of a level stays in the map, so a third one is reported against the
            // first and not the second. A level without a file is entered too.
            const auto [earlier, isNew] = placeOfLevel.emplace(*level, place);
            if (!isNew) {
                Fault(*campaign->source, line,
                      fmt::format("place {} of LEVELS is level {}, which place {} is already: a level has one place",
                                  place, *level, earlier->second));
            }
        }
    }

    // A script's table of texts is its zone's file alone, so every zone must have every key.
    std::set<std::string> TextZones() const {
        std::set<std::string> zones;
        for (const auto& [name, file] : mPackages) {
            if (!StartsWithIgnoreCase(name, kTextRoot)) continue;
            const std::string_view rest = std::string_view(name).substr(kTextRoot.size());
            const std::size_t slash = rest.find('/');
            // For "l10n-stable/en/text/menu" the rest is "en/text/menu", which gives the zone
            // "en". Names without a text folder right below the zone add none.
            if (slash != std::string_view::npos && rest.substr(slash).starts_with("/text/")) {
                zones.emplace(rest.substr(0, slash));
            }
        }
        return zones;
    }

    bool HasText(const std::string& zone, const std::string& file, const std::string& key) {
        const std::string name = fmt::format("{}{}/text/{}", kTextRoot, zone, file);
        // Each file of texts is read once, on the first question about it. A file that is absent
        // keeps an empty set, so every key asked of it is missing.
        auto [keys, isNew] = mTextKeys.try_emplace(name);
        if (isNew) {
            if (const PackedFile* texts = Find(name)) {
                // Every row is an entry, the first one too.
                const RowReader entries(texts->entry->Unpacked(), 0);
                // The key is the first cell of a row; of rows with the same key the set holds one.
                for (const Row& row : entries.Rows()) keys->second.emplace(row.Cell(0));
            }
        }
        return keys->second.contains(key);
    }

    const PackedNames& mPackages;
    const std::function<bool(std::string_view)>& mIsFaulty;
    std::map<std::string, std::set<std::string>> mTextKeys;
    std::vector<ContentError> mErrors;
};

}  // namespace

std::vector<ContentError> CheckReferences(const PackedNames& packages,
                                          const std::function<bool(std::string_view name)>& isFaulty) {
    return ReferenceChecker(packages, isFaulty).Run();
}

}  // namespace kw
