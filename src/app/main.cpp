#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/package/AppArchive.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;

struct CommandLine {
    EngineOptions engine;
    std::optional<std::int64_t> frames;
    std::optional<GameApp::GameChoose> bootMode;
    bool log = false;
};

fs::path DefaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "kitewave";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/kitewave";
}

void ReadScreenSize(const std::string& text, EngineOptions& options) {
    constexpr int kLargest = 8192;
    const auto sides = Split(text, 'x');
    options.width = ParseNumber<int>(sides.front()).value_or(0);
    options.height = sides.size() == 2 ? ParseNumber<int>(sides.back()).value_or(0) : 0;
    if (std::min(options.width, options.height) < 1 || std::max(options.width, options.height) > kLargest) {
        throw CLI::ValidationError("--size", "expected a size such as 540x960");
    }
}

void DeclareOptions(CLI::App& parser, CommandLine& line) {
    EngineOptions& engine = line.engine;
    engine.dataDir = DefaultDataDir();
    engine.archive = fs::read_symlink("/proc/self/exe").parent_path() / "base.apk";

    parser.add_option("--data-dir", engine.dataDir, "The persistent data root")->type_name("DIR");
    parser.add_option("--archive", engine.archive, "The app archive")->type_name("FILE");
    parser
        .add_option_function<std::string>(
            "--size", [&engine](const std::string& text) { ReadScreenSize(text, engine); }, "The screen size")
        ->type_name("WxH");
    parser
        .add_option_function<std::string>(
            "--boot", [&line](const std::string& mode) { line.bootMode = ParseEnum<GameApp::GameChoose>(mode, true); },
            "The boot mode (default: develop)")
        ->check(CLI::IsMember({"develop", "updater", "browse"}));
    parser.add_option("--seed", engine.seed, "The seed of every random generator")->type_name("N");
    parser.add_flag("--log", line.log, "Log to stderr");
    parser.add_flag("--headless", engine.headless, "No window or sound; every frame is exactly 1/60 s");
    parser.add_option("--input", engine.input, "Taps, keys and screenshots to play, by frame")->type_name("FILE");
    parser.add_option("--frames", line.frames, "Quit after N frames")->type_name("N")->check(CLI::Range(0, INT32_MAX));
}

void Run(const CommandLine& line) {
    FWDebugUtil::EnableLog = line.log;
    // The engine can do without an archive, the game cannot: this throws unless it is readable.
    const AppArchive archive(line.engine.archive.string());
    Engine engine(line.engine);
    GameApp::LoadFirstScene(line.bootMode);
    for (std::int64_t frame = 0; frame != line.frames && !Engine::IsQuitRequested(); ++frame) engine.RunFrame();
}

}  // namespace
}  // namespace kw

int main(int argc, char** argv) {
    CLI::App parser("Kitewave, a tile-matching puzzle game.", "kitewave");
    try {
        kw::CommandLine line;
        kw::DeclareOptions(parser, line);
        parser.parse(argc, argv);
        kw::Run(line);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& help) {
        return parser.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "kitewave: {} (see --help)\n", error.what());
        return kw::kUsageError;
    } catch (const std::exception& error) {
        fmt::print(stderr, "kitewave: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
