/*
 * Renders a note by adding up the partials of an instrument, each an oscillator or noise band
 * shaped by its own envelope. Pitch is worked out anew for every sample, so glide, bend and
 * vibrato combine freely. Nothing depends on outside state: the same instrument and note give the
 * same samples, noise included.
 */
#include "sound/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "sound/Synthesizer.h"

namespace kw {
namespace {

constexpr double kRate = SynthesizedSound::kSampleRate;
constexpr double kTurn = 2 * std::numbers::pi;
// Kept below half the sample rate, where tones would alias and the tangent in `NoiseBand` would
// run off to infinity. Higher sines are silent, a reed loses harmonics, and noise is held at this
// limit.
constexpr double kHighestHertz = kRate * 0.45;
// After this many decay times a partial has fallen by 52 dB.
constexpr double kDecaysHeard = 6;
constexpr int kReedHarmonics = 6;

// White noise through a band-pass filter whose centre may move with every sample.
class NoiseBand {
public:
    explicit NoiseBand(unsigned seed) : mRandom(seed) {}

    double Next(double hertz, double q) {
        const double white = 2.0 * static_cast<double>(mRandom()) / std::mt19937::max() - 1;
        const double g = std::tan(std::numbers::pi * hertz / kRate);
        const double band = (mBand + g * (white - mLow)) / (1 + g * (g + 1 / q));
        // `mLow` and `mBand` are the states of two trapezoidal integrators, not outputs. Both
        // updates need the `band` just computed from the old states.
        mLow += 2 * g * band;
        mBand = 2 * band - mBand;
        // Levelled, so that a band is about as loud as a sine however narrow it is.
        return band * std::sqrt(0.5 / (g * q));
    }

private:
    std::mt19937 mRandom;
    double mBand = 0;
    double mLow = 0;
};

double Reed(double phase, double hertz) {
    double sum = 0;
    for (int n = 1; n <= kReedHarmonics && n * hertz < kHighestHertz; ++n)
        sum += std::sin(n * phase) / std::pow(n, 1.4);
    return sum;
}

// With a decay of 0.5 and an attack of 0.002 this is 3.002 seconds for any note; without a decay,
// a one-second note with a release of 0.05 lasts 1.05.
double Duration(const Partial& partial, const Note& note) {
    return partial.decay > 0 ? partial.attack + partial.decay * kDecaysHeard : note.seconds + partial.release;
}

// `fall` stays at 1 until the last decay time, or the release, begins. It is squared to ease into
// silence: halfway through, the gain is a quarter.
double Envelope(const Partial& partial, double time, double duration) {
    const double rise = std::min(time / partial.attack, 1.0);
    const double fall = std::min((duration - time) / (partial.decay > 0 ? partial.decay : partial.release), 1.0);
    const double ring = partial.decay > 0 ? std::exp(-std::max(time - partial.attack, 0.0) / partial.decay) : 1;
    return rise * fall * fall * ring;
}

void AddPartial(const Partial& partial, const Note& note, std::vector<float>& samples) {
    const double duration = Duration(partial, note);
    const auto count = static_cast<std::size_t>(duration * kRate);
    samples.resize(std::max(samples.size(), count));
    NoiseBand noise(static_cast<unsigned>(note.fromHertz * partial.ratio));
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kRate;
        const double wobble = std::sin(kTurn * partial.rate * time);
        // Glides by equal musical intervals: from 220 to 880 Hz, the halfway point is 440. The end
        // pitch then holds through the release.
        const double glide = std::pow(note.toHertz / note.fromHertz, std::min(time / note.seconds, 1.0));
        const double bend = 1 + (partial.bend - 1) * std::exp(-time / partial.settle);
        const double hertz = note.fromHertz * partial.ratio * glide * bend * (1 + partial.vibrato * wobble);

        double value = 0;
        switch (partial.wave) {
            case Partial::Wave::Sine: value = hertz < kHighestHertz ? std::sin(phase) : 0; break;
            case Partial::Wave::Reed: value = Reed(phase, hertz); break;
            case Partial::Wave::Noise: value = noise.Next(std::min(hertz, kHighestHertz), partial.q); break;
        }
        const double gain = partial.gain * (1 + partial.tremolo * wobble) * Envelope(partial, time, duration);
        samples[i] += static_cast<float>(value * gain);
        // Summing the phase step by step keeps the wave continuous while the pitch moves;
        // computing it from `hertz * time` would make it jump.
        phase += kTurn * hertz / kRate;
    }
}

}  // namespace

std::vector<float> PlayNote(const Instrument& instrument, const Note& note) {
    std::vector<float> samples;
    for (const Partial& partial : instrument) AddPartial(partial, note, samples);
    return samples;
}

}  // namespace kw
