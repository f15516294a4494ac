#include "sound/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "sound/Recipe.h"

namespace kw {
namespace {

using Samples = std::vector<float>;

// The weighted RMS of every sound's loudest moment, and the peak that none exceeds: several play at once. The loudness
// is that of a phone game's mix, a minute of play measuring about -17 LUFS, which a sharp sound reaches only by having
// its peaks limited.
constexpr double kLoudnessDecibels = -12;
constexpr double kPeakDecibels = -4;
constexpr double kMomentSeconds = 0.1;
// The times in which the limiter's gain falls before a peak and recovers after one: short enough to keep the attack,
// long enough not to distort the tone.
constexpr double kLimitAheadSeconds = 0.002;
constexpr double kLimitReleaseSeconds = 0.05;
// An end that stays this far below the peak is cut off.
constexpr double kSilenceDecibels = -54;

std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SynthesizedSound::kSampleRate));
}

double Amplitude(double decibels) {
    return std::pow(10.0, decibels / 20);
}

float Peak(const Samples& samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// A second-order filter, designed as by the bilinear transform.
class Biquad {
public:
    // Lifts or lowers the treble above `hertz` by `decibels`.
    static Biquad Shelf(double hertz, double decibels, double q) {
        const double k = std::tan(std::numbers::pi * hertz / SynthesizedSound::kSampleRate);
        const double high = Amplitude(decibels);
        const double band = std::pow(high, 0.5);
        const double norm = 1 + k / q + k * k;
        return {{(high + band * k / q + k * k) / norm, 2 * (k * k - high) / norm, (high - band * k / q + k * k) / norm},
                {2 * (k * k - 1) / norm, (1 - k / q + k * k) / norm}};
    }

    static Biquad HighPass(double hertz, double q) {
        const double k = std::tan(std::numbers::pi * hertz / SynthesizedSound::kSampleRate);
        const double norm = 1 + k / q + k * k;
        return {{1, -2, 1}, {2 * (k * k - 1) / norm, (1 - k / q + k * k) / norm}};
    }

    double operator()(double input) {
        const double output = mB[0] * input + mB[1] * mIn[0] + mB[2] * mIn[1] - mA[0] * mOut[0] - mA[1] * mOut[1];
        mIn = {input, mIn[0]};
        mOut = {output, mOut[0]};
        return output;
    }

private:
    Biquad(std::array<double, 3> b, std::array<double, 2> a) : mB(b), mA(a) {}

    std::array<double, 3> mB;
    std::array<double, 2> mA;
    std::array<double, 2> mIn{};
    std::array<double, 2> mOut{};
};

// As loudness meters weigh it: the ear hears treble louder than bass, so a chime of the same RMS as a thud stands out.
double Loudness(const Samples& samples) {
    Biquad treble = Biquad::Shelf(1682, 4, 0.7072);
    Biquad rumble = Biquad::HighPass(38, 0.5003);
    const std::size_t window = SampleCount(kMomentSeconds);
    Samples weighted(samples.size());
    double energy = 0;
    double most = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        weighted[i] = static_cast<float>(rumble(treble(samples[i])));
        energy += weighted[i] * weighted[i];
        if (i >= window) energy -= weighted[i - window] * weighted[i - window];
        most = std::max(most, energy);
    }
    return std::sqrt(most / static_cast<double>(window));
}

Samples Mix(const Recipe& recipe, const Instruments& instruments) {
    // Music repeats a few dozen notes hundreds of times.
    std::map<std::pair<std::string, Note>, Samples> played;
    Samples mix;
    for (const auto& [instrument, note, time, gain] : recipe.events) {
        Samples& samples = played[{instrument, note}];
        if (samples.empty()) samples = PlayNote(instruments.at(instrument), note);
        const std::size_t start = SampleCount(time);
        mix.resize(std::max(mix.size(), start + samples.size()));
        for (std::size_t i = 0; i < samples.size(); ++i) mix[start + i] += samples[i] * static_cast<float>(gain);
    }
    return mix;
}

// Parallel echoes that lose their treble as they repeat. Their delays share no factor, so that no pitch stands out.
void AddReverberation(Samples& samples, double amount) {
    constexpr std::size_t kDelays[] = {1051, 1327, 1559, 1801, 2113, 2459};
    constexpr float kFeedback = 0.76f;
    constexpr float kBrightness = 0.55f;
    constexpr double kTailSeconds = 1.5;

    samples.resize(samples.size() + SampleCount(kTailSeconds));
    const Samples dry = samples;
    const auto gain = static_cast<float>(amount / std::size(kDelays));
    for (const std::size_t delay : kDelays) {
        Samples line(delay);
        float echo = 0;
        for (std::size_t i = 0; i < dry.size(); ++i) {
            float& slot = line[i % delay];
            echo += (slot - echo) * kBrightness;
            slot = dry[i] + echo * kFeedback;
            samples[i] += echo * gain;
        }
    }
}

// Holds every sample within the ceiling by a gain that ramps down ahead of each peak and back up after it, so that
// nothing clips and what stays below the ceiling is left as it is. The ramps of a loop run on round its seam.
void LimitPeaks(Samples& samples, double ceiling, bool isLoop) {
    const std::size_t count = samples.size();
    std::vector<double> gain(count, 1);
    for (std::size_t i = 0; i < count; ++i) {
        const double level = std::abs(samples[i]);
        if (level > ceiling) gain[i] = ceiling / level;
    }
    // Each reduction fades by the same share per sample, so that a deep one recovers as soon as a shallow one.
    const double attack = std::exp(-1 / static_cast<double>(std::max<std::size_t>(SampleCount(kLimitAheadSeconds), 1)));
    const double release =
        std::exp(-1 / static_cast<double>(std::max<std::size_t>(SampleCount(kLimitReleaseSeconds), 1)));
    // Twice round a loop, so that a ramp that crosses its seam reaches the other side.
    const std::size_t steps = isLoop ? 2 * count : count;
    for (std::size_t k = steps; k-- > 1;) {
        double& before = gain[(k - 1) % count];
        before = std::min(before, 1 - (1 - gain[k % count]) * attack);
    }
    for (std::size_t k = 1; k < steps; ++k) {
        double& after = gain[k % count];
        after = std::min(after, 1 - (1 - gain[(k - 1) % count]) * release);
    }
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<float>(samples[i] * gain[i]);
}

void FoldIntoLoop(Samples& samples, std::size_t length) {
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void TrimSilence(Samples& samples) {
    const double silence = Peak(samples) * Amplitude(kSilenceDecibels);
    while (std::abs(samples.back()) < silence) samples.pop_back();
}

SynthesizedSound Synthesize(const Recipe& recipe, const Instruments& instruments) {
    Samples samples = Mix(recipe, instruments);
    if (Peak(samples) == 0) throw std::runtime_error(fmt::format("the sound \"{}\" is silent", recipe.name));
    if (recipe.room > 0) AddReverberation(samples, recipe.room);
    if (recipe.loop > 0) FoldIntoLoop(samples, std::max<std::size_t>(SampleCount(recipe.loop), 1));

    const double gain = Amplitude(kLoudnessDecibels + recipe.level) / Loudness(samples);
    for (float& sample : samples) sample = static_cast<float>(sample * gain);
    LimitPeaks(samples, Amplitude(kPeakDecibels), recipe.loop > 0);
    // After the limiter, which lowers the peak but not the tail that is measured against it.
    if (recipe.loop <= 0) TrimSilence(samples);
    SynthesizedSound sound{recipe.name, {}};
    for (const float sample : samples)
        sound.samples.push_back(static_cast<std::int16_t>(std::lround(sample * INT16_MAX)));
    return sound;
}

}  // namespace

std::filesystem::path InstrumentsFile(const std::filesystem::path& soundFolder) {
    return soundFolder / "instruments.txt";
}

std::vector<SynthesizedSound> SynthesizeSounds(const std::filesystem::path& recipeFile) {
    const Instruments instruments = ReadInstruments(InstrumentsFile(recipeFile.parent_path()));
    std::vector<SynthesizedSound> sounds;
    for (const Recipe& recipe : ReadRecipes(recipeFile, instruments)) sounds.push_back(Synthesize(recipe, instruments));
    return sounds;
}

std::string EncodeWav(const SynthesizedSound& sound) {
    constexpr std::size_t kSampleBytes = sizeof(std::int16_t);
    constexpr std::size_t kFormatBytes = 16;
    constexpr std::size_t kHeaderBytesAfterSize = 36;
    const std::size_t dataBytes = sound.samples.size() * kSampleBytes;

    std::string wav;
    const auto put = [&](std::size_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>(value >> 8 * i);
    };
    wav += "RIFF";
    put(kHeaderBytesAfterSize + dataBytes, 4);
    wav += "WAVEfmt ";
    put(kFormatBytes, 4);
    put(1, 2);  // PCM
    put(1, 2);  // channels
    put(SynthesizedSound::kSampleRate, 4);
    put(SynthesizedSound::kSampleRate * kSampleBytes, 4);
    put(kSampleBytes, 2);
    put(kSampleBytes * 8, 2);
    wav += "data";
    put(dataBytes, 4);
    for (const std::int16_t sample : sound.samples) put(static_cast<std::uint16_t>(sample), kSampleBytes);
    return wav;
}

}  // namespace kw
