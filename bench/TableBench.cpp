/*
 * Builds one tab-separated text of kRows rows before timing starts, then has each iteration load
 * it into a fresh RawTable and pass that to MBContext::Load under the name "store_list". A lookup
 * of the last id after the loop turns a load that produced no rows into an error.
 */
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "resources/tables/MBContext.h"
#include "resources/tables/MBRows.h"

namespace kw {
namespace {

constexpr int kRows = 10'000;

// From the bytes of a file to typed rows. The goal is 10 ms.
void ParseTenThousandRows(benchmark::State& state) {
    std::string text = "id\taddGold\tdiscount\tprop\tcost\taddItem\n";
    for (int id = 1; id <= kRows; ++id) {
        // The quoted prop column holds a backslash followed by n and doubled quotes, so quoted
        // text is part of the work. Id 61 gives addGold 3050, discount 1%, cost 3050.61 € and
        // addItem 10.
        text += fmt::format("{}\t{}\t{}%\t\"A bundle of {} coins,\\nwith \"\"extras\"\"\"\t{}.99 €\t{}\n", id, id * 50,
                            id % 60, id * 50, id % 100, id % 17);
    }

    for ([[maybe_unused]] auto iteration : state) {
        RawTable table;
        table.Fields = FieldSet({"id", "addGold", "discount", "prop", "cost", "addItem"});
        table.LoadBytes(text);
        MBContext::Load("store_list", table);
    }
    if (!MBDataStoreList::Find(kRows)) state.SkipWithError("the rows were not loaded");
}
BENCHMARK(ParseTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kw
