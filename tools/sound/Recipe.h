#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sound/Instrument.h"

namespace kw {

using Instruments = std::map<std::string, Instrument>;

// What one sound is made of. Times are in seconds.
struct Recipe {
    struct Event {
        std::string instrument;
        Note note;
        double time = 0;
        double gain = 1;
    };

    std::string name;
    std::vector<Event> events;
    // Decibels above the loudness that all sounds are brought to.
    double level = 0;
    // How much reverberation is mixed in.
    double room = 0;
    // When not zero, the sound's exact length: whatever rings past it is heard at its start.
    double loop = 0;
};

// Both throw std::runtime_error, naming the file and line of a fault.
Instruments ReadInstruments(const std::filesystem::path& path);
std::vector<Recipe> ReadRecipes(const std::filesystem::path& path, const Instruments& instruments);

}  // namespace kw
