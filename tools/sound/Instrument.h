#pragma once

#include <vector>

namespace kw {

// One oscillator of an instrument. Times are in seconds.
struct Partial {
    enum class Wave { Sine, Reed, Noise };

    Wave wave = Wave::Sine;
    // Of the note's pitch. Noise is a band around that frequency, narrower the higher `q` is.
    double ratio = 1;
    double q = 1;
    double gain = 1;
    double attack = 0.002;
    // With a decay the partial rings out, whatever the note's length; without, it holds and then takes `release`.
    double decay = 0;
    double release = 0.05;
    // The pitch starts at `bend` times its value and settles within about `settle`.
    double bend = 1;
    double settle = 0.03;
    // Depths, as fractions of pitch and gain, of a wobble at `rate` Hz.
    double vibrato = 0;
    double tremolo = 0;
    double rate = 6;
};

using Instrument = std::vector<Partial>;

// A pitch that glides from one frequency to another while it is held.
struct Note {
    double fromHertz = 0;
    double toHertz = 0;
    double seconds = 0;

    auto operator<=>(const Note&) const = default;
};

// The note's samples, beginning and ending in silence.
std::vector<float> PlayNote(const Instrument& instrument, const Note& note);

}  // namespace kw
