/*
 * Builds sounds as vectors of mono samples and parses the note text that melodies are written in.
 * parseNotes() turns text into notes, and melody() has an instrument render each one and mixes it
 * in at its beat. Tones and noise are the raw material; envelope, filters, gain and centring then
 * rewrite the samples in place, so their order in a chain matters. Times in seconds become sample
 * counts through framesFor(), while sweeps are read at a position from 0 to 1 along the sound.
 */
#include "engine/audio/Synth.h"

#include "engine/core/CharConv.h"
#include "engine/core/Math.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

// Rounds to the nearest frame; zero, negative and NaN lengths give 0, so the cast never sees a
// negative number.
std::size_t framesFor(double seconds) {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * kClipSampleRate)) : 0;
}

float fraction(float x) { return x - std::floor(x); }

// Phase in cycles [0, 1); every wave starts at 0 so a tone begins without a click.
float oscillate(Wave wave, float phase, float pulseWidth) {
    switch (wave) {
    case Wave::Sine: return std::sin(2 * kPi * phase);
    case Wave::Square: return phase < pulseWidth ? 1.0f : -1.0f;
    // The quarter-cycle shift makes it start at 0 and rise: phases 0, 0.25, 0.5 and 0.75 give 0,
    // 1, 0 and -1.
    case Wave::Triangle: return 1 - 4 * std::abs(fraction(phase + 0.25f) - 0.5f);
    case Wave::Saw: return 2 * fraction(phase + 0.5f) - 1;
    }
    return 0;
}

// Falls from 1 at x = 1 to 0 at x = 0 faster than a line, as a ringing body does.
float dieAway(float x) { return x * x; }

[[noreturn]] void badNote(std::string_view token) {
    throw std::invalid_argument("bad note \"" + std::string(token) + "\"");
}

// Succeeds only if the number uses up the whole text, so "12x" and "" are refused.
template <class Number>
bool parseWhole(std::string_view text, Number& out) {
    auto [ptr, ec] = fromChars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// NAME of a "NAME[:BEATS]" token: R, a MIDI number or a note name.
int pitchOf(std::string_view pitch, std::string_view token) {
    if (pitch == "R") return -1;
    // Anything not starting with a digit is taken as a note name, so an empty pitch or "-1" ends
    // in noteNumber()'s exception.
    if (pitch.empty() || pitch[0] < '0' || pitch[0] > '9') return noteNumber(pitch);
    int midi = 0;
    if (!parseWhole(pitch, midi) || midi > 127) badNote(token);
    return midi;
}

}  // namespace

float Sweep::at(float t) const {
    if (from == to) return from;
    // Equal ratios in equal times: 200 to 800 is at 400 halfway. A zero or negative end has no
    // such ratio, hence the straight line below.
    if (from > 0 && to > 0) return from * std::pow(to / from, t);
    return lerp(from, to, t);
}

float midiToHz(float midi) { return 440.0f * std::exp2((midi - 69) / 12); }

int noteNumber(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') badNote(name);
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semitone += name[i] == '#' ? 1 : -1;
    int octave = 0;
    if (!parseWhole(name.substr(i), octave)) badNote(name);
    // "Bb3" is 11 - 1 = 10 semitones above C in octave 3, so 4 * 12 + 10 = 58. Accidentals may
    // cross the octave: "Cb4" is 59, the same as "B3".
    int midi = (octave + 1) * 12 + semitone;
    if (midi < 0 || midi > 127) badNote(name);
    return midi;
}

std::vector<Note> parseNotes(std::string_view text) {
    std::vector<Note> notes;
    constexpr std::string_view kSpace = " \t\r\n";
    for (std::size_t start = text.find_first_not_of(kSpace); start != std::string_view::npos;) {
        std::size_t stop = std::min(text.find_first_of(kSpace, start), text.size());
        std::string_view token = text.substr(start, stop - start);
        start = text.find_first_not_of(kSpace, stop);

        std::string_view pitch = token.substr(0, token.find(':'));
        Note note{pitchOf(pitch, token), 1};
        // A colon must be followed by a number, so "C4:" is refused; the negated test also turns
        // away NaN beats.
        if (pitch.size() < token.size() && !(parseWhole(token.substr(pitch.size() + 1), note.beats) && note.beats > 0))
            badNote(token);
        notes.push_back(note);
    }
    return notes;
}

Sound Sound::silence(float seconds) { return Sound(framesFor(seconds)); }

Sound Sound::tone(Wave wave, Sweep hz, float seconds, float pulseWidth) {
    Sound sound(framesFor(seconds));
    const std::size_t n = sound.samples_.size();
    // The phase is accumulated rather than computed from the time, so a sweep changes the
    // frequency without a jump in the wave. Wrapping it each sample keeps it small and therefore
    // precise.
    float phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sound.samples_[i] = oscillate(wave, phase, pulseWidth);
        float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
        phase = fraction(phase + hz.at(t) / kClipSampleRate);
    }
    return sound;
}

Sound Sound::noise(float seconds, std::uint32_t seed) {
    Sound sound(framesFor(seconds));
    std::uint32_t state = seed ? seed : 0x9e3779b9u;  // xorshift must not start at 0
    for (float& s : sound.samples_) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Scales the 32-bit state to the range -1 to 1.
        s = static_cast<float>(state) / 2147483648.0f - 1;
    }
    return sound;
}

Sound Sound::melody(std::span<const Note> notes, float bpm, const Instrument& instrument, Ending ending) {
    if (!(bpm > 0)) throw std::invalid_argument("a melody needs a positive tempo");
    const double secondsPerBeat = 60.0 / bpm;
    Sound sound;
    double beat = 0;
    for (const Note& note : notes) {
        if (note.midi >= 0) {
            float length = static_cast<float>(note.beats * secondsPerBeat);
            // Each start comes from the running beat total, so rounding to frames does not build
            // up over a long tune. At 120 bpm a two-beat note at beat 3 starts at 1.5 s and is
            // asked to last 1 s; any tail is added to the notes after it.
            sound.mix(instrument(midiToHz(static_cast<float>(note.midi)), length),
                      static_cast<float>(beat * secondsPerBeat));
        }
        beat += note.beats;
    }
    const std::size_t length = framesFor(beat * secondsPerBeat);
    if (ending == Ending::Loop && length > 0) {
        // The remainder folds a tail longer than the loop as well: with a length of 100, samples
        // 130 and 230 both land on 30. The length check above keeps the divisor from being zero.
        for (std::size_t i = length; i < sound.samples_.size(); ++i) sound.samples_[i % length] += sound.samples_[i];
        sound.samples_.resize(length);
    }
    // Trailing rests, or notes shorter than their beats, leave the sound short, so it is filled up
    // with silence.
    if (sound.samples_.size() < length) sound.samples_.resize(length, 0.0f);
    return sound;
}

Sound& Sound::envelope(const Adsr& adsr) {
    const std::size_t n = samples_.size();
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kClipSampleRate;
        float remaining = static_cast<float>(n - 1 - i) / kClipSampleRate;
        float level = adsr.sustain;
        if (t < adsr.attack) {
            level = t / adsr.attack;
        } else if (t < adsr.attack + adsr.decay) {
            // With sustain 0.5, halfway through the decay gives 0.5 + 0.5 * 0.25 = 0.625.
            level = adsr.sustain + (1 - adsr.sustain) * dieAway(1 - (t - adsr.attack) / adsr.decay);
        }
        // The release multiplies whatever level the attack or decay has reached, so even a very
        // short sound comes down to 0 at its last sample if release is above 0.
        if (remaining < adsr.release) level *= dieAway(remaining / adsr.release);
        samples_[i] *= level;
    }
    return *this;
}

Sound& Sound::lowPass(Sweep cutoffHz, float q) { return filter(Pass::Low, cutoffHz, q); }
Sound& Sound::highPass(Sweep cutoffHz, float q) { return filter(Pass::High, cutoffHz, q); }

// A biquad of the well-known cookbook form; a sweeping cutoff recomputes its coefficients every sample.
Sound& Sound::filter(Pass pass, Sweep cutoffHz, float q) {
    struct Coefficients { float b0, b1, b2, a1, a2; };
    auto design = [pass, q](float hz) {
        // The clamp keeps the cutoff above zero and below half the sample rate, and the floor on q
        // avoids a division by zero.
        float w0 = 2 * kPi * std::clamp(hz, 10.0f, 0.49f * kClipSampleRate) / kClipSampleRate;
        float cosW = std::cos(w0);
        float alpha = std::sin(w0) / (2 * std::max(q, 0.01f));
        float a0 = 1 + alpha;
        float outer = (pass == Pass::Low ? 1 - cosW : 1 + cosW) / 2 / a0;
        // The sign decides what happens to a constant input: the low pass lets it through at gain
        // 1, while in the high pass the three b terms cancel to 0.
        float middle = pass == Pass::Low ? 2 * outer : -2 * outer;
        return Coefficients{outer, middle, outer, -2 * cosW / a0, (1 - alpha) / a0};
    };
    const std::size_t n = samples_.size();
    Coefficients c = design(cutoffHz.from);
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (cutoffHz.from != cutoffHz.to) c = design(cutoffHz.at(n > 1 ? static_cast<float>(i) / (n - 1) : 0));
        float x = samples_[i];
        float y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
        // The older values must be shifted before the newer ones are overwritten.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        samples_[i] = y;
    }
    return *this;
}

Sound& Sound::gain(float factor) {
    for (float& s : samples_) s *= factor;
    return *this;
}

Sound& Sound::normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    return loudest > 0 ? gain(peak / loudest) : *this;
}

Sound& Sound::centre() {
    const std::size_t n = samples_.size();
    // With one or two samples the bump has no inside to carry the sum.
    if (n < 3) return *this;
    double sum = 0;
    for (float s : samples_) sum += s;
    // The bump is sin² over the length, whose samples add up to (n - 1) / 2.
    const double scale = sum / (static_cast<double>(n - 1) / 2);
    const double w = 2 * std::numbers::pi / static_cast<double>(n - 1);
    for (std::size_t i = 0; i < n; ++i)
        samples_[i] -= static_cast<float>(scale * (1 - std::cos(w * static_cast<double>(i))) / 2);
    return *this;
}

Sound& Sound::mix(const Sound& other, float atSeconds) {
    // A negative start counts as 0, and a gap between the old end and the start is filled with
    // silence.
    const std::size_t offset = framesFor(atSeconds);
    if (samples_.size() < offset + other.samples_.size()) samples_.resize(offset + other.samples_.size(), 0.0f);
    for (std::size_t i = 0; i < other.samples_.size(); ++i) samples_[offset + i] += other.samples_[i];
    return *this;
}

Sound& Sound::append(const Sound& other) {
    samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
    return *this;
}

ClipPtr Sound::clip(std::string name) const { return std::make_shared<const AudioClip>(std::move(name), samples_); }

}  // namespace engine
