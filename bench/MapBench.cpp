#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <numeric>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "Game.h"
#include "Timing.h"
#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "support/TempDir.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// The first is the campaign as it ships.
constexpr std::array kPlaces = {40, 400, 4000};
constexpr int kRounds = 5;

fs::path LevelFile(const fs::path& content, int level) {
    return content / fmt::format("levels/zumi_{:04}.json", level);
}

// A campaign that has grown as a publisher grows it: each place past the shipped ones is a shipped level copied under
// a number of its own and added to the end of `LEVELS`, and the folder is packed by the packer.
fs::path PackCampaign(const fs::path& folder, int places) {
    const fs::path content = folder / fmt::format("content-{}", places);
    fs::copy(KITEWAVE_SOURCE_DIR "/content", content, fs::copy_options::recursive);

    const fs::path script = content / "scripts/src/game/campaign.lua";
    std::string campaign = Files::ReadText(script);
    const std::size_t start = campaign.find("local LEVELS = {");
    const std::size_t end = campaign.find("\n}", start);
    if (start == std::string::npos || end == std::string::npos) throw std::runtime_error("no LEVELS in the campaign");
    std::vector<int> shipped;
    const std::string list = campaign.substr(start, end - start);
    const std::regex whole(R"(\d+)");
    for (std::sregex_iterator number(list.begin(), list.end(), whole), last; number != last; ++number) {
        shipped.push_back(std::stoi(number->str()));
    }

    constexpr int kFirstNewLevel = 1000;
    std::string added;
    for (int place = static_cast<int>(shipped.size()) + 1; place <= places; ++place) {
        const int level = kFirstNewLevel + place;
        fs::copy_file(LevelFile(content, shipped[(place - 1) % shipped.size()]), LevelFile(content, level));
        added += fmt::format("{}, ", level);
    }
    campaign.insert(end, "\n    " + added);
    Files::Replace(script, campaign);

    const fs::path archive = folder / fmt::format("places-{}.apk", places);
    const fs::path key = folder / "key.pem";
    const std::string pack = fmt::format(
        "'{0}/kitewave-pack' keygen '{1}' && '{0}/kitewave-pack' pack '{2}' '{3}' "
        "--key '{1}' --cache '{4}' --tool-sources '{5}/tools' >/dev/null",
        Game::BuildDir().string(), key.string(), content.string(), archive.string(), KITEWAVE_MEDIA_CACHE,
        KITEWAVE_SOURCE_DIR);
    if (std::system(pack.c_str()) != 0) throw std::runtime_error(fmt::format("{} places did not pack", places));
    return archive;
}

// Each in milliseconds of processor time, or megabytes.
struct Figures {
    double atRest = 0;   // a frame of the map as it stands
    double dragged = 0;  // a frame while it is flicked and comes to rest
    double trip = 0;     // from the map to a level
    double resident = 0;
};

void Touch(Game& game, TouchPhase phase, Vec2 point, std::vector<double>& frames) {
    Input::Post(kw::Touch{0, phase, Screen::WindowToScreenPoint(point)});
    frames.push_back(game.Step());
}

// Flicks the later pages down into view twice and back twice, again and again, each flick left to come to rest: the
// shipped campaign so goes from the harbour to the cloud and back, and a larger one as far, through slots that its
// pager hands round.
std::vector<double> DragThrough(Game& game) {
    constexpr int kRoundTrips = 10, kFlicksEachWay = 2, kMoves = 8, kFramesToRest = 50;
    const Vec2 top(270, 300), bottom(270, 660);
    std::vector<double> frames;
    for (int flick = 0; flick < kRoundTrips * kFlicksEachWay * 2; ++flick) {
        const auto [from, to] = flick / kFlicksEachWay % 2 == 0 ? std::pair(top, bottom) : std::pair(bottom, top);
        Touch(game, TouchPhase::Began, from, frames);
        for (int move = 1; move <= kMoves; ++move) {
            Touch(game, TouchPhase::Moved, Lerp(from, to, static_cast<float>(move) / kMoves), frames);
        }
        Touch(game, TouchPhase::Ended, to, frames);
        for (int frame = 0; frame < kFramesToRest; ++frame) frames.push_back(game.Step());
    }
    return frames;
}

double Mean(const std::vector<double>& values) {
    return std::reduce(values.begin(), values.end()) / static_cast<double>(values.size());
}

Figures Measure(const fs::path& archive) {
    constexpr int kFramesAtRest = 120;
    Game game(true, archive);
    game.ShowMap();
    std::vector<double> atRest;
    for (int frame = 0; frame < kFramesAtRest; ++frame) atRest.push_back(game.Step());
    Figures figures{.atRest = Mean(atRest), .dragged = Mean(DragThrough(game)), .resident = Game::ResidentMegabytes()};
    figures.trip = game.OpenLevel(1).trip;
    return figures;
}

// In a process of its own, so that the memory and the game's statics are this campaign's alone.
Figures MeasureApart(const fs::path& archive) {
    std::array<int, 2> channel{};
    if (pipe(channel.data()) != 0) throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Figures figures;
        int status = 0;
        try {
            figures = Measure(archive);
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
            status = 1;
        }
        const bool isSent = write(channel[1], &figures, sizeof figures) == sizeof figures;
        _exit(isSent ? status : 1);
    }
    close(channel[1]);
    Figures figures;
    const bool isRead = child > 0 && read(channel[0], &figures, sizeof figures) == sizeof figures;
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!isRead || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("a measuring run failed");
    return figures;
}

// Against the campaign that ships, by the ratios of each round, whose campaigns ran one after another, so that a change
// of load on the machine touches them alike; then the median over the rounds.
void MapOfManyPlaces(benchmark::State& state) {
    const TempDir folder;
    std::vector<fs::path> archives;
    for (const int places : kPlaces) archives.push_back(PackCampaign(folder.Path(), places));

    std::array<std::vector<Figures>, kPlaces.size()> rounds;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (std::size_t size = 0; size < kPlaces.size(); ++size)
                rounds[size].push_back(MeasureApart(archives[size]));
        }
    }

    using Figure = double Figures::*;
    const auto median = [&](std::size_t size, const auto& of) {
        std::vector<double> values;
        for (int round = 0; round < kRounds; ++round) values.push_back(of(rounds[size][round], rounds[0][round]));
        return Percentile(values, 0.5);
    };
    for (const auto& [name, figure] : {std::pair<std::string, Figure>{"rest", &Figures::atRest},
                                       {"drag", &Figures::dragged},
                                       {"trip", &Figures::trip}}) {
        state.counters[name + "_ms"] = median(0, [&](const Figures& at, const Figures&) { return at.*figure; });
        for (std::size_t size = 1; size < kPlaces.size(); ++size) {
            state.counters[fmt::format("{}_x{}", name, kPlaces[size])] =
                median(size, [&](const Figures& at, const Figures& shipped) { return at.*figure / shipped.*figure; });
        }
    }
    state.counters["resident_MB"] = median(0, [](const Figures& at, const Figures&) { return at.resident; });
    for (std::size_t size = 1; size < kPlaces.size(); ++size) {
        state.counters[fmt::format("resident+{}_MB", kPlaces[size])] =
            median(size, [](const Figures& at, const Figures& shipped) { return at.resident - shipped.resident; });
    }
}
BENCHMARK(MapOfManyPlaces)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace kw
