/*
 * Reads the two text formats that describe sounds: instruments made of partials, and recipes made
 * of phrases. Both go through `ReadSections`, which splits the file into headed sections and puts
 * the file and line in front of any fault. The callbacks remove each option that they understand
 * from the `Line`, so whatever remains is reported as unknown. Instruments have to be read first,
 * because recipes are checked against them. Beats become seconds during reading, so a finished
 * `Recipe` holds no tempo.
 */
#include "sound/Recipe.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Files.h"
#include "engine/core/Text.h"

namespace kw {
namespace {

double Number(std::string_view text) {
    const auto value = ParseNumber<double>(text);
    if (!value) throw std::runtime_error(fmt::format("\"{}\" is no number", text));
    return *value;
}

// A first word, then plain words and "key=number" options in any order.
struct Line {
    std::string head;
    std::vector<std::string> words;
    std::map<std::string, double> options;

    explicit Line(const std::string& text) {
        // Everything from "//" on is dropped, so a line that is blank or only a comment ends up
        // with an empty `head`.
        std::istringstream stream(text.substr(0, text.find("//")));
        stream >> head;
        for (std::string word; stream >> word;) {
            if (const auto equals = word.find('='); equals != word.npos) {
                options[word.substr(0, equals)] = Number(word.substr(equals + 1));
            } else if (word != "|") {
                // A "|" is skipped, so it can divide a phrase into bars without taking up a step.
                words.push_back(word);
            }
        }
    }

    double TakeSigned(const std::string& key, double fallback) {
        // Extracting the option, not just looking it up, is what lets `ReadSections` spot the
        // unknown ones.
        const auto option = options.extract(key);
        return option ? option.mapped() : fallback;
    }

    double Take(const std::string& key, double fallback) {
        const bool given = options.contains(key);
        const double value = TakeSigned(key, fallback);
        // Only a value from the file is checked. A fallback of zero passes, while writing "room=0"
        // is an error; leaving the option out is how to get the zero.
        if (given && value <= 0) throw std::runtime_error(fmt::format("\"{}\" must be above zero", key));
        return value;
    }

    const std::string& Name() const {
        if (words.size() != 1) throw std::runtime_error(fmt::format("\"{}\" takes one name", head));
        return words[0];
    }
};

// Calls `open` for each line that starts with `heading`, and `add` for the lines that follow it.
template <typename Open, typename Add>
void ReadSections(const std::filesystem::path& path, std::string_view heading, Open open, Add add) {
    std::istringstream file(Files::ReadText(path));
    bool opened = false;
    int number = 1;
    for (std::string text; std::getline(file, text); ++number) {
        try {
            Line line(text);
            if (line.head.empty()) continue;
            // Stays true after the first heading, so only lines ahead of any heading are refused.
            // Callbacks for other lines can rely on `open` having run.
            opened |= line.head == heading;
            if (!opened) throw std::runtime_error(fmt::format("expected \"{}\"", heading));
            line.head == heading ? open(line) : add(line);
            // Must follow the callback, which has by now taken the options it knows.
            if (!line.options.empty()) {
                throw std::runtime_error(fmt::format("unknown option \"{}\"", line.options.begin()->first));
            }
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(fmt::format("{}:{}: {}", path.string(), number, error.what()));
        }
    }
}

Partial ReadPartial(Line& line) {
    static const std::map<std::string, Partial::Wave> kWaves = {
        {"sine", Partial::Wave::Sine}, {"reed", Partial::Wave::Reed}, {"noise", Partial::Wave::Noise}};
    static constexpr std::pair<const char*, double Partial::*> kOptions[] = {
        {"ratio", &Partial::ratio},     {"q", &Partial::q},           {"gain", &Partial::gain},
        {"attack", &Partial::attack},   {"decay", &Partial::decay},   {"release", &Partial::release},
        {"bend", &Partial::bend},       {"settle", &Partial::settle}, {"vibrato", &Partial::vibrato},
        {"tremolo", &Partial::tremolo}, {"rate", &Partial::rate}};

    if (!kWaves.contains(line.head)) throw std::runtime_error(fmt::format("unknown wave \"{}\"", line.head));
    Partial partial{.wave = kWaves.at(line.head)};
    // The partial's own defaults serve as fallbacks, so they are stated only in `Partial`.
    for (const auto& [key, field] : kOptions) partial.*field = line.Take(key, partial.*field);
    return partial;
}

// "440", "A4", "F#5" or "Bb3".
double Hertz(std::string_view pitch) {
    // A letter's index is its distance from C in semitones, with underscores standing in for the
    // black keys: C is 0, E is 4, A is 9.
    constexpr std::string_view kScale = "C_D_EF_G_A_B";
    constexpr double kHertzOfC0 = 16.351597831;
    // A pitch that does not start with a letter of the scale is read as a frequency in Hz.
    const auto letter = pitch.size() > 1 ? kScale.find(pitch[0]) : kScale.npos;
    if (letter == kScale.npos) {
        const double hertz = Number(pitch);
        if (hertz <= 0) throw std::runtime_error(fmt::format("\"{}\" is no pitch", pitch));
        return hertz;
    }
    const int accidental = pitch[1] == '#' ? 1 : pitch[1] == 'b' ? -1 : 0;
    const double octave = Number(pitch.substr(accidental == 0 ? 1 : 2));
    // "A4" gives 4 + 9/12 octaves above C0, which is 440 Hz. "Bb3" gives 3 + (11 - 1)/12, about
    // 233 Hz.
    return kHertzOfC0 * std::exp2(octave + (static_cast<int>(letter) + accidental) / 12.0);
}

// "C4+E4" sounds two notes together, and "C4>G4" glides.
std::vector<Note> ReadChord(const std::string& word, double seconds) {
    std::vector<Note> notes;
    for (const std::string_view note : Split(word, '+')) {
        const auto arrow = note.find('>');
        const double from = Hertz(note.substr(0, arrow));
        notes.push_back({from, arrow == note.npos ? from : Hertz(note.substr(arrow + 1)), seconds});
    }
    return notes;
}

// One word to a step: "." rests, and "-" holds the note before it.
void ReadPhrase(Line& line, double beat, Recipe& recipe) {
    constexpr double kDefaultStep = 0.1;
    const double start = line.Take("at", 0) * beat;
    // Options count in beats. At tempo 120 a beat is 0.5 seconds, so "step=0.25" makes steps of
    // 0.125 seconds. Without a tempo a beat is one second.
    const double step = line.Take("step", kDefaultStep) * beat;
    const double strum = line.Take("strum", 0) * beat;
    const double gain = line.Take("gain", 1);
    // A fraction in "repeat" is dropped. A line without words yields no steps, so the modulo below
    // never divides by zero.
    const auto steps = static_cast<std::size_t>(line.Take("repeat", 1)) * line.words.size();
    for (std::size_t i = 0; i < steps; ++i) {
        const auto word = line.words.begin() + static_cast<std::ptrdiff_t>(i % line.words.size());
        if (*word == "." || *word == "-") continue;
        // Counts the word itself and each "-" right after it: in "C4 - - E4" the first note lasts
        // three steps. The search ends with the line's words, so a hold does not carry over into
        // the next repeat.
        const auto held = std::find_if(word + 1, line.words.end(), [](const auto& next) { return next != "-"; }) - word;
        double time = start + static_cast<double>(i) * step;
        for (const Note& note : ReadChord(*word, static_cast<double>(held) * step)) {
            recipe.events.push_back({line.head, note, time, gain});
            // Each further note of a chord starts `strum` later but keeps its full length, so the
            // chord's end is spread out too.
            time += strum;
        }
    }
}

}  // namespace

Instruments ReadInstruments(const std::filesystem::path& path) {
    Instruments instruments;
    std::string current;
    ReadSections(
        path, "instrument", [&](Line& line) { current = line.Name(); },
        [&](Line& line) { instruments[current].push_back(ReadPartial(line)); });
    return instruments;
}

std::vector<Recipe> ReadRecipes(const std::filesystem::path& path, const Instruments& instruments) {
    constexpr double kMinute = 60;
    std::vector<Recipe> recipes;
    double beat = 1;
    const auto open = [&](Line& line) {
        // Set anew for each sound, so a tempo does not leak into the next one. It must come before
        // the recipe is built, since `loop` is given in beats: "loop=8" at tempo 120 is 4 seconds.
        beat = kMinute / line.Take("tempo", kMinute);
        recipes.push_back(
            {line.Name(), {}, line.TakeSigned("level", 0), line.Take("room", 0), line.Take("loop", 0) * beat});
    };
    const auto add = [&](Line& line) {
        // Checked here, where the line is still known, so that mixing can look up every event's
        // instrument without failing.
        if (!instruments.contains(line.head)) {
            throw std::runtime_error(fmt::format("unknown instrument \"{}\"", line.head));
        }
        ReadPhrase(line, beat, recipes.back());
    };
    ReadSections(path, "sound", open, add);
    return recipes;
}

}  // namespace kw
