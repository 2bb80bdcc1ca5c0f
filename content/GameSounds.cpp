#include "content/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/Synth.h"
#include "game/shell/SoundNames.h"

namespace content {

namespace {

using engine::Adsr;
using engine::midiToHz;
using engine::Note;
using engine::Sound;
using engine::Sweep;
using engine::Wave;
using Instrument = Sound::Instrument;

// ---- Building blocks ----------------------------------------------------------------------------

// Struck sounds: a near-instant attack, then the die-away over the whole length.
Adsr struck(float seconds) { return {.attack = 0.001f, .decay = seconds, .sustain = 0, .release = 0}; }

// A short blip that starts and ends softly.
Adsr soft(float attack, float release) { return {.attack = attack, .release = release}; }

struct Partial {
    float ratio, level, seconds;
};
// The inharmonic partials of a free metal bar; an anvil's face rings much the same.
constexpr Partial kBar[]{{1, 1, 1}, {2.76f, 0.6f, 0.55f}, {5.40f, 0.35f, 0.3f}, {8.93f, 0.2f, 0.18f}};
// A bell's partials: a strong octave and a minor-third colour over the hum.
constexpr Partial kBell[]{{1, 1, 1}, {2, 0.5f, 0.7f}, {2.4f, 0.35f, 0.5f}, {3, 0.25f, 0.4f}, {4.2f, 0.12f, 0.25f}};
// A gong: close partials that beat against each other.
constexpr Partial kGong[]{{1, 1, 1}, {1.48f, 0.6f, 0.8f}, {2.01f, 0.45f, 0.6f}, {2.76f, 0.3f, 0.4f},
                          {3.9f, 0.15f, 0.25f}};

// Partial seconds are fractions of `seconds`, so the high ones die first.
Sound ring(float hz, float seconds, std::span<const Partial> partials) {
    Sound sound;
    for (const Partial& p : partials) {
        const float length = seconds * p.seconds;
        sound.mix(Sound::tone(Wave::Sine, hz * p.ratio, length).envelope(struck(length)).gain(p.level));
    }
    return sound;
}

// Band-limited noise that dies away: hits, scrapes and hiss.
Sound burst(float seconds, std::uint32_t seed, float lowHz, float highHz) {
    return Sound::noise(seconds, seed).highPass(lowHz).lowPass(highHz).envelope(struck(seconds));
}

// A pitch that falls as it dies: the body of a blow or a drum.
Sound thump(Sweep hz, float seconds) { return Sound::tone(Wave::Sine, hz, seconds).envelope(struck(seconds)); }

// A pulse wave carries an offset of 2 * width - 1; the high-pass takes it out.
Sound pulse(Sweep hz, float seconds, float width) {
    return Sound::tone(Wave::Square, hz, seconds, width).highPass(30);
}

// A clear struck note with a soft octave above it.
Sound chime(float hz, float seconds) {
    return Sound::tone(Wave::Sine, hz, seconds)
        .mix(Sound::tone(Wave::Triangle, hz * 2, seconds * 0.6f).gain(0.25f))
        .envelope(struck(seconds));
}

Sound notes(std::string_view text, float bpm, const Instrument& instrument) {
    const std::vector<Note> parsed = engine::parseNotes(text);
    return Sound::melody(parsed, bpm, instrument);
}

// ---- Effect sounds ------------------------------------------------------------------------------

// A hammer on hot metal: the dull blow, the scrape of the face and the ring of the anvil.
Sound forge(float hz, float ringSeconds, std::uint32_t seed) {
    return ring(hz, ringSeconds, kBar)
        .mix(thump({170, 55}, 0.12f).gain(0.9f))
        .mix(burst(0.035f, seed, 1200, 9000).gain(0.7f))
        .normalize(0.85f);
}

// A fist on a hide: a low falling body under a muffled slap.
Sound punch(float hz, std::uint32_t seed) {
    return thump({hz, 45}, 0.17f)
        .mix(Sound::noise(0.08f, seed).lowPass({2600, 350}).envelope(struck(0.08f)).gain(0.8f))
        .mix(burst(0.006f, seed + 1, 3000, 12000).gain(0.3f))
        .normalize(0.9f);
}

Sound getCoin() {
    return chime(midiToHz(88), 0.07f).append(chime(midiToHz(93), 0.45f)).normalize(0.7f);
}

// The drawer's clunk, then the bell: "ka-ching".
Sound cashRegister() {
    Sound sound = burst(0.05f, 21, 150, 1800).mix(thump({320, 120}, 0.06f).gain(0.8f));
    sound.mix(ring(midiToHz(100), 0.7f, kBell).gain(0.6f), 0.07f);
    sound.mix(ring(midiToHz(103), 0.6f, kBell).gain(0.45f), 0.1f);
    sound.mix(burst(0.25f, 22, 6000, 14000).gain(0.12f), 0.07f);
    return sound.normalize(0.8f);
}

Instrument plucked(float ringSeconds) {
    return [ringSeconds](float hz, float seconds) { return chime(hz, seconds + ringSeconds); };
}

Sound success() { return notes("C5:0.5 E5:0.5 G5:0.5 C6:3", 400, plucked(0.35f)).normalize(0.8f); }

// A rising 8-bit sweep and a sparkle: a purchase that makes you stronger.
Sound buySkill() {
    Sound sound = pulse({440, 1320}, 0.22f, 0.25f).lowPass(5000).envelope(soft(0.01f, 0.06f));
    sound.mix(chime(midiToHz(93), 0.3f).gain(0.7f), 0.2f);
    sound.mix(chime(midiToHz(100), 0.4f).gain(0.5f), 0.26f);
    return sound.normalize(0.75f);
}

// A rising swish into a soft chord: leaving the title.
Sound changeScene() {
    Sound sound = Sound::noise(0.6f, 31).highPass(300).lowPass({500, 6000}).envelope(
        {.attack = 0.35f, .release = 0.25f});
    for (int midi : {72, 79, 88}) {
        sound.mix(Sound::tone(Wave::Sine, midiToHz(static_cast<float>(midi)), 0.9f)
                      .envelope({.attack = 0.3f, .decay = 0.6f, .sustain = 0, .release = 0})
                      .gain(0.35f),
                  0.25f);
    }
    return sound.normalize(0.7f);
}

// A hollow wooden "tock".
Sound btnClick() {
    return thump(1050, 0.05f)
        .mix(thump(2300, 0.02f).gain(0.3f))
        .mix(burst(0.006f, 41, 2000, 10000).gain(0.3f))
        .normalize(0.6f);
}

// Bubbles rising in a flask over the slosh of the liquid.
Sound potion() {
    Sound sound = burst(0.4f, 51, 150, 900).gain(0.25f);
    float at = 0;
    for (float hz : {420.0f, 560.0f, 480.0f, 650.0f, 540.0f, 760.0f}) {
        sound.mix(Sound::tone(Wave::Sine, {hz, hz * 2.2f}, 0.045f).envelope(soft(0.004f, 0.02f)), at);
        at += 0.055f;
    }
    return sound.normalize(0.75f);
}

// Energy building up: a low growl whose pitch and brightness rise together.
Sound rageCharge() {
    const Adsr swell{.attack = 0.65f, .release = 0.12f};
    return Sound::tone(Wave::Saw, {70, 280}, 0.9f)
        .mix(pulse({140, 560}, 0.9f, 0.3f).gain(0.4f))
        .lowPass({400, 3500})
        .mix(Sound::noise(0.9f, 61).lowPass({1500, 8000}).gain(0.25f))
        .envelope(swell)
        .normalize(0.8f);
}

// The released blow: a deep boom and a blast that darkens as it dies.
Sound rageAttack() {
    return thump({120, 35}, 0.5f)
        .mix(Sound::noise(0.5f, 71).lowPass({4000, 200}).envelope(struck(0.5f)).gain(0.9f))
        .mix(Sound::tone(Wave::Saw, {220, 55}, 0.3f).lowPass(1200).envelope(struck(0.3f)).gain(0.5f))
        .normalize(0.95f);
}

// The string's twang, then the shaft cutting the air.
Sound arrow() {
    return Sound::tone(Wave::Triangle, {900, 500}, 0.05f)
        .envelope(struck(0.05f))
        .gain(0.6f)
        .mix(Sound::noise(0.3f, 81).highPass(800).lowPass({5000, 1500}).envelope(
            {.attack = 0.04f, .decay = 0.26f, .sustain = 0, .release = 0}))
        .normalize(0.7f);
}

// A spirit's heavy hammer, lower and longer than the forge's.
Sound spiritHammer() {
    return ring(520, 0.9f, kBar)
        .mix(thump({130, 45}, 0.18f))
        .mix(burst(0.04f, 91, 800, 7000).gain(0.6f))
        .normalize(0.85f);
}

// A light tap with a small ring.
Sound lightHammer(float hz, std::uint32_t seed) {
    return ring(hz, 0.3f, kBar).mix(burst(0.02f, seed, 2000, 10000).gain(0.5f)).normalize(0.7f);
}

// The tenfold blow: a deep gong under a thud, "koon".
Sound koon() {
    return ring(196, 1.4f, kGong).lowPass(3000).mix(thump({110, 50}, 0.3f)).normalize(0.9f);
}

Sound star() {
    return notes("C7:0.5 E7:0.5 G7:0.5 C8:1", 600, [](float hz, float seconds) {
               return chime(hz, seconds + 0.2f);
           })
        .normalize(0.6f);
}

// Three bites: "nom nom nom".
Sound feed() {
    Sound sound;
    for (int bite = 0; bite < 3; ++bite) {
        const float at = 0.12f * static_cast<float>(bite);
        sound.mix(burst(0.07f, 101 + static_cast<std::uint32_t>(bite), 200, 1100), at);
        sound.mix(thump({300, 180}, 0.06f).gain(0.6f), at);
    }
    return sound.normalize(0.75f);
}

// A quick 8-bit fanfare ending in a held chord.
Sound levelUp() {
    const Instrument square = [](float hz, float seconds) {
        return pulse(hz, seconds + 0.05f, 0.25f).lowPass(6000).envelope(
            {.attack = 0.004f, .decay = 0.08f, .sustain = 0.6f, .release = 0.05f});
    };
    Sound sound = notes("G5:0.5 C6:0.5 E6:0.5 G6:0.5 R:0.5", 480, square);
    Sound chord;
    for (int midi : {84, 88, 91}) chord.mix(square(midiToHz(static_cast<float>(midi)), 0.5f).gain(0.5f));
    return sound.mix(chord.envelope(struck(chord.seconds())), 0.25f).normalize(0.7f);
}

// A magical swell: a rising sweep into a major-seventh chord and a sparkle.
Sound evolution() {
    Sound sound = Sound::tone(Wave::Sine, {220, 880}, 1.0f).envelope({.attack = 0.5f, .release = 0.4f}).gain(0.5f);
    for (int midi : {72, 76, 79, 83}) {
        sound.mix(Sound::tone(Wave::Triangle, midiToHz(static_cast<float>(midi)), 1.3f)
                      .envelope({.attack = 0.6f, .decay = 0.7f, .sustain = 0, .release = 0})
                      .gain(0.3f),
                  0.3f);
    }
    sound.mix(star().gain(0.6f), 0.9f);
    return sound.normalize(0.8f);
}

// A bat's chirp: a short high sweep.
Sound squeak(Sweep hz, float seconds = 0.045f) {
    return Sound::tone(Wave::Sine, hz, seconds).envelope(soft(0.005f, 0.02f));
}

Sound bat() {
    Sound sound = squeak({2800, 3600});
    sound.mix(squeak({3000, 3900}), 0.09f);
    sound.mix(burst(0.05f, 111, 100, 700).gain(0.4f), 0.02f);
    sound.mix(burst(0.05f, 112, 100, 700).gain(0.4f), 0.14f);
    return sound.normalize(0.6f);
}

Sound batHit() {
    return squeak({3800, 1800}, 0.09f)
        .mix(thump({200, 80}, 0.08f).gain(0.8f))
        .mix(burst(0.03f, 121, 1000, 6000).gain(0.5f))
        .normalize(0.8f);
}

// Squeaks fading into the distance over a falling whoosh.
Sound batOut() {
    Sound sound = Sound::noise(0.35f, 131).lowPass({3000, 500}).envelope({.attack = 0.02f, .decay = 0.33f, .sustain = 0})
                      .gain(0.4f);
    float at = 0, level = 1;
    for (float hz : {3400.0f, 3000.0f, 2600.0f}) {
        sound.mix(squeak({hz, hz * 1.25f}).gain(level), at);
        at += 0.1f;
        level *= 0.6f;
    }
    return sound.normalize(0.6f);
}

// A wooden box lands, and something inside glints.
Sound box() {
    Sound sound = Sound::tone(Wave::Triangle, {180, 110}, 0.15f).envelope(struck(0.15f));
    sound.mix(burst(0.03f, 141, 300, 3000).gain(0.5f));
    sound.mix(chime(midiToHz(91), 0.5f).gain(0.5f), 0.06f);
    return sound.normalize(0.75f);
}

Sound boxClick() {
    return Sound::tone(Wave::Triangle, 620, 0.06f)
        .envelope(struck(0.06f))
        .mix(burst(0.015f, 151, 1500, 3500).gain(0.6f))
        .normalize(0.65f);
}

// The lid flies off in a puff.
Sound boxOut() {
    return Sound::noise(0.35f, 161).lowPass({3000, 300}).envelope(struck(0.35f))
        .mix(Sound::tone(Wave::Sine, {300, 900}, 0.25f).envelope(soft(0.02f, 0.1f)).gain(0.6f), 0.05f)
        .normalize(0.7f);
}

Sound candyPop() { return thump({1100, 350}, 0.05f).mix(burst(0.01f, 171, 2000, 9000).gain(0.3f)); }

Sound candyTouch() { return candyPop().normalize(0.7f); }

Sound candyGet() {
    return candyPop().mix(notes("E6:0.5 G6:0.5 C7:1.5", 600, plucked(0.25f)).gain(0.7f), 0.04f).normalize(0.75f);
}

// The swipe words: soft blips that point where the finger went.
Sound blip(Sweep hz) { return Sound::tone(Wave::Sine, hz, 0.09f).envelope(soft(0.006f, 0.05f)).normalize(0.5f); }

// A cheer: two bright detuned squares jumping up a fifth, with a splash.
Sound yabbi() {
    const Instrument cheer = [](float hz, float seconds) {
        return pulse(hz, seconds, 0.3f)
            .mix(pulse(hz * 1.006f, seconds, 0.3f))
            .lowPass(4000)
            .envelope({.attack = 0.008f, .decay = 0.1f, .sustain = 0.7f, .release = 0.08f});
    };
    return notes("C6:0.4 G6:1.6", 300, cheer)
        .mix(burst(0.4f, 181, 5000, 14000).gain(0.3f), 0.08f)
        .normalize(0.7f);
}

// A low, dull buzz: "no". Played slowed down, so it keeps enough harmonics to be heard.
Sound refusalBuzz() {
    return Sound::tone(Wave::Saw, 140, 0.32f)
        .mix(pulse(147, 0.32f, 0.3f).gain(0.5f))
        .lowPass(1600)
        .envelope({.attack = 0.005f, .decay = 0.06f, .sustain = 0.75f, .release = 0.06f})
        .normalize(0.7f);
}

// ---- Music ----------------------------------------------------------------------------------------
//
// A tune is laid out note by note on a sound of exactly its length, and every note has died away
// before the end, so the tune loops without a seam. Levels are set by hand rather than normalised:
// the forge tune is made at every start of the main scene, and each pass over a long sound costs.

// Below the effects, which play over it.
constexpr float kMusicLevel = 0.75f;

// An instrument that makes each (key, length) it is asked for once, at its level. The key is a MIDI
// note, a chord or a drum, as the instrument reads it. A struck instrument sounds the same whatever the
// written length, so it makes every note at its own fixed length.
class Voice {
public:
    using Make = std::function<Sound(int key, float seconds)>;

    Voice(Make make, float level, float fixedSeconds = 0)
        : make_(std::move(make)), level_(level), fixedSeconds_(fixedSeconds) {}

    const Sound& operator()(int key, float seconds) {
        if (fixedSeconds_ > 0) seconds = fixedSeconds_;
        auto [it, fresh] = made_.try_emplace({key, seconds});
        if (fresh) it->second = std::move(make_(key, seconds).gain(level_ * kMusicLevel));
        return it->second;
    }

private:
    Make make_;
    float level_;
    float fixedSeconds_;
    std::map<std::pair<int, float>, Sound> made_;
};

class Arrangement {
public:
    Arrangement(float bpm, float beats)
        : secondsPerBeat_(60 / bpm), beats_(beats), sum_(Sound::silence(beats * secondsPerBeat_)) {}

    // Lays the notes end to end from the start. A part that does not fill the tune, or a note still
    // sounding at its end, is a mistake in the tune.
    void play(const std::vector<Note>& notes, Voice& voice) {
        const std::size_t length = sum_.samples().size();
        float beat = 0;
        for (const Note& note : notes) {
            if (note.midi >= 0) sum_.mix(voice(note.midi, note.beats * secondsPerBeat_), beat * secondsPerBeat_);
            beat += note.beats;
        }
        if (beat != beats_) throw std::logic_error("a part that does not fill its tune");
        if (sum_.samples().size() != length) throw std::logic_error("a note that rings on past the end of its tune");
    }

    Sound take() && { return std::move(sum_); }

private:
    float secondsPerBeat_;
    float beats_;
    Sound sum_;
};

float beatsOf(const std::vector<Note>& notes) {
    float beats = 0;
    for (const Note& note : notes) beats += note.beats;
    return beats;
}

std::vector<Note> repeatedTo(const std::vector<Note>& pattern, float beats) {
    const float each = beatsOf(pattern);
    if (!(each > 0) || std::fmod(beats, each) != 0) throw std::logic_error("a pattern that does not fill its span");
    std::vector<Note> notes;
    for (float at = 0; at < beats; at += each) notes.insert(notes.end(), pattern.begin(), pattern.end());
    return notes;
}

// A chord as a voice's key: its root's pitch class, plus 12 when it is minor.
int chordKey(int root, bool minor) { return root + (minor ? 12 : 0); }

struct Chord {
    int key;
    float beats;
};

// "Am F:2 G:2": a chord of four beats unless told otherwise.
std::vector<Chord> parseChords(std::string_view text) {
    std::vector<Chord> chords;
    std::istringstream in{std::string(text)};
    for (std::string token; in >> token;) {
        const std::size_t colon = token.find(':');
        std::string name = token.substr(0, colon);
        const bool minor = name.size() > 1 && name.back() == 'm';
        if (minor) name.pop_back();
        const float beats = colon == std::string::npos ? 4 : std::stof(token.substr(colon + 1));
        chords.push_back({chordKey(engine::noteNumber(name + "4") % 12, minor), beats});
    }
    return chords;
}

// The note of a pitch class in [lowest, lowest + 12).
int placed(int pitchClass, int lowest) { return lowest + ((pitchClass - lowest) % 12 + 12) % 12; }

// A chord of three notes around middle C, as any instrument plays it.
Voice::Make chordOf(Voice::Make instrument) {
    return [instrument = std::move(instrument)](int key, float seconds) {
        const int root = key % 12;
        Sound chord;
        for (int interval : {0, key >= 12 ? 3 : 4, 7}) chord.mix(instrument(placed(root + interval, 55), seconds));
        return chord;
    };
}

float hzOf(int midi) { return midiToHz(static_cast<float>(midi)); }

// ---- The drum kit: one character per step of a pattern. k kick, s snare, h hat, o open hat; K, S and
// A a kick, a snare or the anvil with a hat; O a kick with an open hat; T timpani and kick; C a crash
// and a kick; '.' nothing.

Sound kick() { return thump({150, 45}, 0.25f).mix(burst(0.005f, 201, 1000, 6000).gain(0.3f)); }
Sound snare() { return burst(0.18f, 202, 1000, 7000).mix(thump({200, 170}, 0.08f).gain(0.6f)); }
Sound hat() { return burst(0.04f, 204, 7000, 16000).gain(0.5f); }
Sound openHat() { return burst(0.2f, 205, 6000, 16000).gain(0.4f); }
Sound anvil() { return ring(1760, 0.35f, kBar).mix(burst(0.01f, 207, 2000, 10000).gain(0.5f)).gain(0.6f); }
Sound timpani() { return thump({160, 131}, 0.7f).mix(burst(0.05f, 203, 100, 900).gain(0.4f)); }
Sound crash() { return burst(1.0f, 206, 4000, 16000).gain(0.5f); }

Sound drumHit(int key, float) {
    switch (key) {
    case 'k': return kick();
    case 's': return snare();
    case 'h': return hat();
    case 'o': return openHat();
    case 'K': return kick().mix(hat());
    case 'S': return snare().mix(hat());
    case 'A': return anvil().mix(hat());
    case 'O': return kick().mix(openHat());
    case 'T': return timpani().mix(kick());
    case 'C': return crash().mix(kick());
    default: throw std::logic_error(std::string("no drum '") + static_cast<char>(key) + "'");
    }
}

// Spaces are for the reader.
std::vector<Note> drumSteps(std::string_view pattern, float beatsPerStep) {
    std::vector<Note> steps;
    for (char c : pattern)
        if (c != ' ') steps.push_back({c == '.' ? -1 : c, beatsPerStep});
    return steps;
}

// ---- Instruments of the tunes: each note ends in silence, a struck one a little after its start.

// Warm wooden mallets for the forge.
Sound mallet(int midi, float seconds) {
    const float hz = hzOf(midi);
    return Sound::tone(Wave::Sine, hz, seconds)
        .mix(Sound::tone(Wave::Triangle, hz * 2, seconds * 0.5f).gain(0.25f))
        .mix(Sound::tone(Wave::Sine, hz * 4, 0.06f).gain(0.2f))
        .envelope(struck(seconds));
}

// A soft electric piano for the forge's chords.
Sound keys(int midi, float seconds) {
    return Sound::tone(Wave::Triangle, hzOf(midi), seconds).envelope(struck(seconds));
}

Sound softBass(int midi, float seconds) {
    return Sound::tone(Wave::Triangle, hzOf(midi), seconds * 0.95f)
        .lowPass(800)
        .envelope({.attack = 0.005f, .decay = 0.2f, .sustain = 0.5f, .release = 0.05f});
}

// A brassy lead.
Sound brass(int midi, float seconds) {
    const float hz = hzOf(midi);
    return Sound::tone(Wave::Saw, hz, seconds * 0.95f)
        .mix(pulse(hz * 1.003f, seconds * 0.95f, 0.3f).gain(0.6f))
        .lowPass(2600)
        .envelope({.attack = 0.02f, .decay = 0.12f, .sustain = 0.75f, .release = 0.08f});
}

// A tense plucked square.
Sound pluck(int midi, float seconds) {
    return Sound::tone(Wave::Square, hzOf(midi), seconds).lowPass(3000).envelope(struck(seconds));
}

// A darker horn with a sub-octave.
Sound horn(int midi, float seconds) {
    const float hz = hzOf(midi);
    return Sound::tone(Wave::Saw, hz, seconds * 0.95f)
        .mix(Sound::tone(Wave::Sine, hz / 2, seconds * 0.95f).gain(0.6f))
        .lowPass(1700)
        .envelope({.attack = 0.04f, .decay = 0.2f, .sustain = 0.7f, .release = 0.1f});
}

// A bright chip lead.
Sound chipLead(int midi, float seconds) {
    return pulse(hzOf(midi), seconds * 0.9f, 0.25f)
        .lowPass(4000)
        .envelope({.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.05f});
}

Sound driveBass(int midi, float seconds) {
    return Sound::tone(Wave::Saw, hzOf(midi), seconds * 0.8f)
        .lowPass(650)
        .envelope({.attack = 0.003f, .decay = 0.1f, .sustain = 0.6f, .release = 0.03f});
}

// A short saw chord, struck.
Sound stab(int midi, float seconds) {
    return Sound::tone(Wave::Saw, hzOf(midi), seconds).lowPass(1500).envelope(struck(seconds));
}

struct Tune {
    float bpm;
    std::string_view chords;
    std::string_view melody;
    // Each repeated through every chord: intervals over its root for the bass, 0 for the chord itself.
    std::string_view bassCell, chordCell;
    // Repeated through the tune.
    std::string drums;
    float beatsPerDrumStep;
    Voice lead, bass, chord;
    float drumLevel;
};

Sound compose(Tune tune) {
    std::vector<Note> bass, chords;
    float beats = 0;
    for (const Chord& chord : parseChords(tune.chords)) {
        const int root = placed(chord.key % 12, 40);
        for (const Note& note : repeatedTo(engine::parseNotes(tune.bassCell), chord.beats))
            bass.push_back({note.midi < 0 ? -1 : root + note.midi, note.beats});
        for (const Note& note : repeatedTo(engine::parseNotes(tune.chordCell), chord.beats))
            chords.push_back({note.midi < 0 ? -1 : chord.key, note.beats});
        beats += chord.beats;
    }
    Arrangement song(tune.bpm, beats);
    song.play(engine::parseNotes(tune.melody), tune.lead);
    song.play(bass, tune.bass);
    song.play(chords, tune.chord);
    Voice kit(drumHit, tune.drumLevel);
    song.play(repeatedTo(drumSteps(tune.drums, tune.beatsPerDrumStep), beats), kit);
    return std::move(song).take();
}

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out.append(text);
    return out;
}

// F major, 96 bpm: mallets over a bouncing bass, a kick and the anvil answering on the off-beats.
Sound forgeMusic() {
    return compose({
        .bpm = 96,
        .chords = "F C Dm Bb F C Bb:2 C:2 F",
        .melody = "A4:1 C5:0.5 F5:0.5 E5:1 C5:1  D5:1.5 C5:0.5 G4:2  F5:1 E5:0.5 D5:0.5 A4:1 D5:1  "
                  "C5:1.5 Bb4:0.5 F4:2  A4:1 C5:0.5 F5:0.5 G5:1 A5:1  G5:1 E5:0.5 C5:0.5 E5:1 G5:1  "
                  "F5:1 D5:1 E5:1 C5:1  F5:3 R:1",
        .bassCell = "0:1 7:0.5 12:0.5",
        .chordCell = "R:1 0:1",
        .drums = "KhAh KAAh",
        .beatsPerDrumStep = 0.5f,
        .lead = {mallet, 0.25f, 0.6f},
        .bass = {softBass, 0.25f},
        .chord = {chordOf(keys), 0.05f, 0.4f},
        .drumLevel = 0.25f,
    });
}

// A minor, 140 bpm: straight driving eighths, the second time round turning on E.
Sound raidMusic1() {
    constexpr std::string_view kPhrase = "A4:0.5 A4:0.5 C5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5  F5:1 E5:0.5 D5:0.5 C5:1 A4:1  "
                                         "B4:0.5 D5:0.5 G5:1 F5:0.5 E5:0.5 D5:1  E5:2 R:1 E5:0.5 G5:0.5  "
                                         "A5:1 G5:0.5 E5:0.5 C5:1 E5:1  F5:0.5 E5:0.5 D5:0.5 C5:0.5 A4:2  ";
    const std::string melody = std::string(kPhrase) + "B4:1 D5:1 G5:1 B5:1  A5:3 R:1  " + std::string(kPhrase) +
                               "G5:1 F5:1 E5:1 D5:1  E5:1 G#5:1 B5:1 R:1";
    return compose({
        .bpm = 140,
        .chords = "Am F G Am Am F G Am Am F G Am Am F G E",
        .melody = melody,
        .bassCell = "0:0.5 0:0.5",
        .chordCell = "0:0.75 0:0.75 0:0.5",
        .drums = "Chhh ShKh Khhh Shhh" + repeated("Khhh ShKh Khhh Shhh", 7),
        .beatsPerDrumStep = 0.25f,
        .lead = {brass, 0.2f},
        .bass = {driveBass, 0.25f},
        .chord = {chordOf(stab), 0.05f, 0.2f},
        .drumLevel = 0.3f,
    });
}

// E minor, 156 bpm: syncopated kicks and off-beat hats under a soaring plucked line.
Sound raidMusic2() {
    return compose({
        .bpm = 156,
        .chords = "Em C D Em Em C D B C D Em Em C D B B",
        .melody = "E5:0.5 F#5:0.5 G5:1 B5:1 G5:0.5 F#5:0.5  E5:1 G5:0.5 E5:0.5 C5:2  D5:0.5 E5:0.5 F#5:1 A5:1 F#5:1  "
                  "G5:1 F#5:0.5 E5:0.5 B4:2  E5:0.5 F#5:0.5 G5:1 B5:1 E6:1  D6:0.5 C6:0.5 B5:0.5 G5:0.5 E5:2  "
                  "F#5:1 A5:1 D6:1 C6:1  B5:2 D#5:1 F#5:1  G5:1.5 E5:0.5 C5:1 E5:1  F#5:1.5 D5:0.5 A4:1 D5:1  "
                  "E5:0.5 G5:0.5 B5:0.5 E6:0.5 D6:1 B5:1  G5:2 E5:1 B4:1  C5:0.5 E5:0.5 G5:1 C6:1 B5:0.5 A5:0.5  "
                  "A5:1 F#5:1 D5:1 F#5:1  D#5:1 F#5:1 B5:1 A5:1  F#5:3 R:1",
        .bassCell = "0:0.5 12:0.5",
        .chordCell = "R:0.5 0:0.5",
        .drums = "C.oks.O.k.oks.h." + repeated("k.oks.O.k.oks.h.", 7),
        .beatsPerDrumStep = 0.25f,
        .lead = {pluck, 0.25f, 0.35f},
        .bass = {driveBass, 0.25f},
        .chord = {chordOf(stab), 0.05f, 0.18f},
        .drumLevel = 0.3f,
    });
}

// C minor, 120 bpm: a heavy half-time march with timpani.
Sound raidMusic3() {
    return compose({
        .bpm = 120,
        .chords = "Cm Ab Bb Cm Cm Ab Fm G Ab Bb Cm G",
        .melody = "C5:1.5 Eb5:0.5 G5:2  Ab5:1 G5:0.5 F5:0.5 Eb5:2  D5:1.5 F5:0.5 Bb5:1 Ab5:0.5 G5:0.5  G5:3 R:1  "
                  "C6:1.5 Bb5:0.5 G5:1 Eb5:1  C6:1 Ab5:1 Eb5:1 C5:1  F5:1 Ab5:1 C6:1 Ab5:1  B5:2 D6:1 B5:1  "
                  "C6:1.5 Bb5:0.5 Ab5:1 G5:1  F5:1.5 G5:0.5 Ab5:1 Bb5:1  G5:1 Eb5:1 C5:2  D5:1 F5:1 B4:1 D5:1",
        .bassCell = "0:0.75 0:0.25",
        .chordCell = "0:1.5 0:0.5 R:2",
        .drums = "C.hkh.h.S.h.K.h." + repeated("T.hkh.h.S.h.K.h.", 3),
        .beatsPerDrumStep = 0.25f,
        .lead = {horn, 0.17f},
        .bass = {driveBass, 0.24f},
        .chord = {chordOf(stab), 0.05f, 0.6f},
        .drumLevel = 0.28f,
    });
}

// D major, 168 bpm: a heroic gallop.
Sound raidMusic4() {
    return compose({
        .bpm = 168,
        .chords = "D D G A D D G A Bm G D A Bm G A A",
        .melody = "D5:1 A5:1.5 F#5:0.5 D5:1  A4:0.5 D5:0.5 F#5:0.5 A5:0.5 D6:2  B5:1 A5:0.5 G5:0.5 D5:1 G5:1  "
                  "A5:1.5 G5:0.5 F#5:1 E5:1  F#5:1 A5:1.5 F#5:0.5 D5:1  A5:0.5 B5:0.5 A5:0.5 F#5:0.5 D6:2  "
                  "D6:1 B5:1 G5:1 B5:1  C#6:2 A5:1 E5:1  B5:1.5 A5:0.5 F#5:1 D5:1  G5:1.5 A5:0.5 B5:1 D6:1  "
                  "A5:1 F#5:1 D5:1 F#5:1  E5:2 C#5:1 E5:1  F#5:1.5 E5:0.5 D5:1 F#5:1  B5:1.5 A5:0.5 G5:1 B5:1  "
                  "A5:1 C#6:1 E6:1 C#6:1  A5:3 R:1",
        .bassCell = "0:0.5 0:0.25 0:0.25",
        .chordCell = "R:1 0:1",
        .drums = "ChShKhSh" + repeated("KhShKhSh", 7),
        .beatsPerDrumStep = 0.5f,
        .lead = {chipLead, 0.2f},
        .bass = {driveBass, 0.25f},
        .chord = {chordOf(stab), 0.05f, 0.25f},
        .drumLevel = 0.3f,
    });
}

}  // namespace

void addGameSounds(engine::SoundLibrary& sounds) {
    using game::soundname::kMusic;
    sounds.add("Forge01", [] { return forge(880, 0.7f, 1); });
    sounds.add("Forge02", [] { return forge(1000, 0.6f, 2); });
    sounds.add("Forge03", [] { return forge(1150, 0.8f, 3); });
    sounds.add("Punch 1", [] { return punch(140, 11); });
    sounds.add("Punch 2", [] { return punch(160, 12); });
    sounds.add("Punch 3", [] { return punch(125, 13); });
    sounds.add("Punch 4", [] { return punch(180, 14); });
    sounds.add("GetCoin", getCoin);
    sounds.add("Cash Register", cashRegister);
    sounds.add("SuccessSound", success);
    sounds.add("BuySkill", buySkill);
    sounds.add("ChangeScene", changeScene);
    sounds.add("BtnClick", btnClick);
    sounds.add("potion", potion);
    sounds.add("rage_charge", rageCharge);
    sounds.add("rage_attack", rageAttack);
    sounds.add("arrow", arrow);
    sounds.add("hammer", spiritHammer);
    sounds.add("hammer_01", [] { return lightHammer(1500, 191); });
    sounds.add("hammer_02", [] { return lightHammer(1320, 192); });
    sounds.add("koon", koon);
    sounds.add("star_01", star);
    sounds.add("feed", feed);
    sounds.add("levelup", levelUp);
    sounds.add("Evolution", evolution);
    sounds.add("bat", bat);
    sounds.add("bat_hit", batHit);
    sounds.add("bat_out", batOut);
    sounds.add("box", box);
    sounds.add("box_click", boxClick);
    sounds.add("box_out", boxOut);
    sounds.add("candy touch", candyTouch);
    sounds.add("candy get", candyGet);
    sounds.add("up", [] { return blip({620, 930}); });
    sounds.add("down", [] { return blip({930, 620}); });
    sounds.add("left", [] { return blip(523); });
    sounds.add("right", [] { return blip(698); });
    sounds.add("yabbi", yabbi);
    sounds.add(std::string(game::soundname::kNotEnoughMedal), refusalBuzz);
    // Tunes take long to make: they are made off the frame, and not at all where nothing is heard.
    constexpr auto later = engine::SoundLibrary::Making::Later;
    sounds.add(std::string(kMusic[0]), forgeMusic, later);
    sounds.add(std::string(kMusic[1]), raidMusic1, later);
    sounds.add(std::string(kMusic[2]), raidMusic2, later);
    sounds.add(std::string(kMusic[3]), raidMusic3, later);
    sounds.add(std::string(kMusic[4]), raidMusic4, later);
}

}  // namespace content
