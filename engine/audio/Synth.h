#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw };

// A value moving from `from` to `to` over the length of a sound. Between two positive values it moves
// exponentially, so pitch and cutoff sweeps sound even to the ear; a plain number is a constant.
struct Sweep {
    float from, to;

    constexpr Sweep(float constant) : from(constant), to(constant) {}
    constexpr Sweep(float start, float end) : from(start), to(end) {}

    float at(float t) const;  // t from 0 (start) to 1 (end)
};

// Attack and decay from the start, release before the end, all in seconds; sustain is a level.
// Decay and release fall on a curve, as a struck or plucked body dies away.
struct Adsr {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.01f;
};

// One note of a melody: a MIDI number (69 is A4 at 440 Hz), negative for a rest, and its length in beats.
struct Note {
    int midi;
    float beats = 1;
};

float midiToHz(float midi);
// "A4" is 69; sharps '#' and flats 'b' follow the letter; octaves start at C. Throws std::invalid_argument.
int noteNumber(std::string_view name);
// Whitespace-separated "NAME[:BEATS]" with NAME a note name, a MIDI number or R for a rest; one beat by
// default. "E5:0.5 G5:0.5 C6:2 R 72". Throws std::invalid_argument on a bad token.
std::vector<Note> parseNotes(std::string_view text);

// Mono samples at kClipSampleRate, built from code: generators make a sound, the other operations change
// it in place and return it, so a recipe reads as one chain. Noise is seeded: every recipe is deterministic.
class Sound {
public:
    // Makes the sound of one note: its frequency and its length in seconds. It may ring on past that length.
    using Instrument = std::function<Sound(float hz, float seconds)>;
    // Ring lets the last notes ring out past the melody; Loop makes the sound exactly the melody's length
    // with those tails folded onto the start, so it repeats without a seam.
    enum class Ending { Ring, Loop };

    Sound() = default;

    static Sound silence(float seconds);
    // pulseWidth is the high part of each square cycle (0.5 is a plain square); other waves ignore it.
    static Sound tone(Wave wave, Sweep hz, float seconds, float pulseWidth = 0.5f);
    static Sound noise(float seconds, std::uint32_t seed);
    // Throws std::invalid_argument unless bpm > 0.
    static Sound melody(std::span<const Note> notes, float bpm, const Instrument& instrument,
                        Ending ending = Ending::Ring);

    Sound& envelope(const Adsr& adsr);
    Sound& lowPass(Sweep cutoffHz, float q = 0.7071f);
    Sound& highPass(Sweep cutoffHz, float q = 0.7071f);
    Sound& gain(float factor);
    Sound& normalize(float peak = 0.9f);  // scales the loudest sample to peak; silence stays silent
    // Takes out the sound's offset, so that its samples add up to zero: a struck low tone's first
    // half-cycle outweighs the quieter ones after it, a burst of low noise seldom sums to zero, and
    // many such sounds at once shift the whole mix off centre. The sum goes as a smooth bump over the
    // whole length, zero at both ends, so the start and the end do not change.
    Sound& centre();
    Sound& mix(const Sound& other, float atSeconds = 0);  // adds other starting there, growing as needed
    Sound& append(const Sound& other);

    float seconds() const { return static_cast<float>(samples_.size()) / kClipSampleRate; }
    const std::vector<float>& samples() const { return samples_; }
    ClipPtr clip(std::string name) const;

private:
    explicit Sound(std::size_t frames) : samples_(frames, 0.0f) {}
    enum class Pass { Low, High };
    Sound& filter(Pass pass, Sweep cutoffHz, float q);

    std::vector<float> samples_;
};

}  // namespace engine
