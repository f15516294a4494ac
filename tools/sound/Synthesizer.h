#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kw {

// One rendered recipe, in mono.
struct SynthesizedSound {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<std::int16_t> samples;
};

// The file of instruments that every recipe in the folder may play.
std::filesystem::path InstrumentsFile(const std::filesystem::path& soundFolder);

// Renders every sound of a ".sounds" file (docs/content.md); the same text always gives the same samples.
// Faults are thrown as std::runtime_error, naming the file and line.
std::vector<SynthesizedSound> SynthesizeSounds(const std::filesystem::path& recipeFile);

// The bytes of a 16-bit PCM WAV file.
std::string EncodeWav(const SynthesizedSound& sound);

}  // namespace kw
