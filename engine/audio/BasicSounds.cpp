#include "engine/audio/SoundLibrary.h"

#include <initializer_list>

namespace engine {

namespace {

// Struck sounds: a near-instant attack, then the die-away over the whole length.
Adsr struck(float seconds) { return {.attack = 0.001f, .decay = seconds, .sustain = 0, .release = 0}; }

Sound click() {
    Sound tick = Sound::tone(Wave::Sine, {2400, 1200}, 0.025f).envelope(struck(0.025f));
    Sound snap = Sound::noise(0.012f, 11).highPass(4000).envelope(struck(0.012f)).gain(0.5f);
    return tick.mix(snap).normalize(0.6f);
}

// The inharmonic partials of a struck metal bar ring over the thud of the blow; the high ones die first.
Sound clang() {
    struct Partial { float ratio, level, seconds; };
    constexpr float kFundamentalHz = 620;
    Sound clang;
    for (auto [ratio, level, seconds] : {Partial{1, 1, 1.1f}, Partial{2.76f, 0.7f, 0.7f}, Partial{5.40f, 0.45f, 0.45f},
                                         Partial{8.93f, 0.3f, 0.3f}})
        clang.mix(Sound::tone(Wave::Sine, kFundamentalHz * ratio, seconds).envelope(struck(seconds)).gain(level));
    clang.mix(Sound::noise(0.04f, 7).highPass(1500).lowPass(7000).envelope(struck(0.04f)).gain(0.8f));
    return clang.normalize(0.9f);
}

// Two bright square notes a fourth apart, the second ringing out.
Sound coin() {
    Sound coin = Sound::tone(Wave::Square, midiToHz(83), 0.07f, 0.25f).envelope({.attack = 0.002f, .release = 0.005f});
    coin.append(Sound::tone(Wave::Square, midiToHz(88), 0.4f, 0.25f).envelope(struck(0.4f)));
    return coin.lowPass(7000).normalize(0.5f);
}

// Two dull falling buzzes: the universal "no".
Sound error() {
    auto buzz = [](float hz) {
        return Sound::tone(Wave::Saw, hz, 0.14f)
            .mix(Sound::tone(Wave::Square, hz * 1.05f, 0.14f, 0.3f).gain(0.6f))
            .lowPass(1400)
            .envelope({.attack = 0.004f, .decay = 0.05f, .sustain = 0.7f, .release = 0.03f});
    };
    return buzz(150).append(Sound::silence(0.05f)).append(buzz(110)).normalize(0.6f);
}

}  // namespace

void addBasicSounds(SoundLibrary& library) {
    library.add("click", click);
    library.add("clang", clang);
    library.add("coin", coin);
    library.add("error", error);
}

}  // namespace engine
