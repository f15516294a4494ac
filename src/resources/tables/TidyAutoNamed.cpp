#include "resources/tables/TidyAutoNamed.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "resources/PkgBundleMgr.h"
#include "resources/tables/Table.h"

namespace kw {
namespace {

const std::string kTableName = "en/player_name";

// What follows the first syllable, as rows counted from the gender's first.
struct Pattern {
    unsigned percent;
    std::vector<size_t> rows;
};

const Pattern kPatterns[] = {{40, {1, 1}}, {40, {0, 1}}, {5, {2}}, {15, {1}}};

// Only a built-in resource or an override file counts outside the folder of the data tables.
std::optional<Table> LoadSyllables() {
    Table table;
    const RawData file = PkgBundleMgr::ABLoadRaw(kTableName, ".txt");
    if (file.byteCount() > 0 && !file.IsFromPackage()) {
        table.LoadBytes(file.bytes());
    } else if (!table.LoadText("mb/" + kTableName)) {
        return std::nullopt;
    }
    return table;
}

// Read once for each run of the engine, from its packages and data root.
const std::optional<Table>& Syllables() {
    static std::optional<std::optional<Table>> table;
    if (!table) {
        table = LoadSyllables();
        Engine::ShuttingDown().Subscribe([] { table.reset(); });
    }
    return *table;
}

// The OR of the two halves of the local time, counted in ticks of 100 ns from the year 1.
std::uint32_t ClockSeed() {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;

    const system_clock::time_point now = Time::Calendar();
    const std::time_t calendarTime = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&calendarTime, &local);
    const Ticks ticks = time_point_cast<Ticks>(now) - sys_days(1y / January / 1) + seconds(local.tm_gmtoff);
    return static_cast<std::uint32_t>(ticks.count() >> 32 | ticks.count());
}

// The making of one name.
class AutoNamed {
public:
    std::uint32_t Draw() { return static_cast<std::uint32_t>(m_rand.Next() >> 33); }

    // Empty cells are drawn like any other.
    const std::string& RandomCell(size_t row) {
        const Table::Line& cells = (*Syllables())[row];
        return cells[Draw() % cells.size()];
    }

    const Pattern& RandomPattern() {
        unsigned roll = Draw() % 100;
        const Pattern* pattern = kPatterns;
        for (; roll >= pattern->percent; ++pattern) roll -= pattern->percent;
        return *pattern;
    }

private:
    // The clock stays in a seeded run too, where every name would otherwise be the same.
    Random m_rand{Random::SeedOr(0) ^ ClockSeed()};
};

}  // namespace

std::string TidyAutoNamed::Get1(bool isBoy) {
    constexpr size_t kBoysRow = 0, kGirlsRow = 1, kSecondPartRow = 2;
    if (IsNull()) return {};
    AutoNamed run;
    const std::string& first = run.RandomCell(isBoy ? kBoysRow : kGirlsRow);
    return first + '.' + run.RandomCell(kSecondPartRow);
}

std::string TidyAutoNamed::Get(bool isBoy) {
    constexpr size_t kFirstSyllableRow = 0, kBoysFirstRow = 1, kGirlsFirstRow = 4;
    if (IsNull()) return {};
    AutoNamed run;
    const Pattern& pattern = run.RandomPattern();
    std::string name = run.RandomCell(kFirstSyllableRow);
    for (const size_t row : pattern.rows) name += run.RandomCell((isBoy ? kBoysFirstRow : kGirlsFirstRow) + row);
    return name;
}

bool TidyAutoNamed::IsNull() {
    return !Syllables();
}

}  // namespace kw
