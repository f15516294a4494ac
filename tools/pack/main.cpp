/*
 * Runs the packing tool's command line. Each subcommand stores its options in one shared
 * `Arguments`, and its callback does the work while `main` is still inside `parse`. Faults travel
 * up as exceptions, and `main` turns them into a message and an exit code. Commands that change a
 * container check it first and write their result last, so a failure before that leaves the output
 * file as it was.
 */
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/core/Files.h"
#include "engine/package/Container.h"
#include "pack/ContainerWriter.h"
#include "pack/LevelTiles.h"
#include "pack/Listing.h"
#include "pack/Packer.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// Shared by all subcommands, so a field's role depends on the command: `file` is the package to
// sign for one and the older package for another, and `key` is read by some but written by
// `keygen`.
struct Arguments {
    PackOptions pack;
    fs::path key;
    fs::path file;
    fs::path newer;
    fs::path output;
};

SigningKey LoadKey(const Arguments& arguments) {
    return SigningKey::FromPem(Files::ReadText(arguments.key));
}

// An existing key is kept: packages that are out there were signed with it.
void MakeKeyPair(const Arguments& arguments) {
    if (Files::Exists(arguments.key)) return;
    // The public key is written first because the check above looks only at the private one. If a
    // run fails between the two writes, the next run starts over; in the other order it would
    // return early and leave the public key missing. "game.pem" gets "game.pub.pem" beside it.
    const SigningKey key = SigningKey::Generate();
    Files::Replace(fs::path(arguments.key).replace_extension(".pub.pem"), key.PublicPem());
    // Files created from here on get no permissions for group or others. The public key is already
    // written by then, so the mask does not affect it.
    umask(S_IRWXG | S_IRWXO);
    Files::Replace(arguments.key, key.PrivatePem());
}

void Pack(const Arguments& arguments) {
    const std::vector<ContentError> errors = PackContent(arguments.pack, LoadKey(arguments));
    for (const ContentError& error : errors) {
        // A line number of zero means that the fault has no line: "a.txt:12: error: ..." becomes
        // "a.txt: error: ...".
        const std::string line = error.line > 0 ? fmt::format(":{}", error.line) : "";
        fmt::print(stderr, "{}{}: error: {}\n", error.file.string(), line, error.message);
    }
    if (!errors.empty()) throw std::runtime_error(fmt::format("{} fault(s) in the content", errors.size()));
}

// Names the file that is not what the command takes, or is damaged.
std::string ReadContainer(const fs::path& file, bool bundleToo) {
    std::string bytes = Files::ReadText(file);
    try {
        // Called only for the exception that it throws on bad bytes; the entries are dropped.
        // Without `bundleToo` a bundle is checked against the package magic as well, so it is
        // reported as not being a package.
        ReadPackedEntries(bundleToo && bytes.starts_with(kBundleMagic) ? kBundleMagic : kPackageMagic, bytes);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{} is not an intact package{} ({})", file.string(),
                                             bundleToo ? " or bundle" : "", error.what()));
    }
    return bytes;
}

void Sign(const Arguments& arguments) {
    // Nothing damaged gets a signature.
    std::string bytes = ReadContainer(arguments.file, true);
    // The signature goes into the copy in memory, and the file is replaced only once signing has
    // succeeded.
    LoadKey(arguments).Sign(bytes);
    Files::Replace(arguments.file, bytes);
}

void Diff(const Arguments& arguments) {
    const std::string older = ReadContainer(arguments.file, false);
    Files::Replace(arguments.output, WritePatch(older, ReadContainer(arguments.newer, false)));
}

void List(const Arguments& arguments) {
    fmt::print("{}", ListFile(arguments.file));
}

void PaintTiles(const Arguments& arguments) {
    LevelTiles::Paint(arguments.pack.content, arguments.output);
}

// The callbacks keep a reference to `arguments`, which must therefore outlive the call to `parse`.
// They run after the subcommand's options have been stored.
void DeclareCommands(CLI::App& parser, Arguments& arguments) {
    const auto command = [&](const char* name, const char* description, void (*run)(const Arguments&)) {
        return parser.add_subcommand(name, description)->callback([&arguments, run] { run(arguments); });
    };
    // Exactly one subcommand has to be given; none or two is a parse error.
    parser.require_subcommand(1);

    CLI::App* pack = command("pack", "Pack a content folder into an app archive", Pack);
    pack->add_option("content", arguments.pack.content, "The content folder")->required();
    pack->add_option("archive", arguments.pack.archive, "The app archive to write")->required();
    pack->add_option("--key", arguments.key, "The private key")->required();
    pack->add_option("--cache", arguments.pack.cache, "A folder that keeps art and sound between runs");
    pack->add_option("--tool-sources", arguments.pack.toolSources, "Sources whose change makes the cache stale");

    command("list", "List what an app archive, a package or a bundle holds", List)
        ->add_option("file", arguments.file, "The file to list")
        ->required();

    CLI::App* sign = command("sign", "Sign a package or a bundle in place", Sign);
    sign->add_option("file", arguments.file, "The package or bundle")->required();
    sign->add_option("--key", arguments.key, "The private key")->required();

    CLI::App* diff = command("diff", "Write the patch that turns one package into another", Diff);
    diff->add_option("old", arguments.file, "The package that players have")->required();
    diff->add_option("new", arguments.newer, "The signed package that they are to get")->required();
    diff->add_option("patch", arguments.output, "The patch to write")->required();

    CLI::App* tiles = command("tiles", "Paint the picture of the map editor's tile set", PaintTiles);
    tiles->add_option("content", arguments.pack.content, "The content folder")->required();
    tiles->add_option("picture", arguments.output, "The PNG file to write")->required();

    command("keygen", "Make a key pair, unless the private key is there", MakeKeyPair)
        ->add_option("key", arguments.key, "The private key; the public one goes beside it")
        ->required();
}

}  // namespace
}  // namespace kw

int main(int argc, char** argv) {
    CLI::App parser("Makes Kitewave's app archive, packages and patches.", "kitewave-pack");
    try {
        kw::Arguments arguments;
        kw::DeclareCommands(parser, arguments);
        parser.parse(argc, argv);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        // `ParseError` is itself a `std::exception`, so this handler must come first. It also
        // serves `--help`, for which `exit` prints the text and returns zero.
        return parser.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "kitewave-pack: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
