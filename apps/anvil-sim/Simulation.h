#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/anvil/Options.h"

namespace anvilsim {

// What a policy buys in the shop. Spirits, the snowman and the no-ad option are bought once, the
// gem bundle of 10,000 medals whenever affordable, potions up to Policy::potionsHeld of each.
enum class Goods { Snowman, Spirit1, Spirit2, Spirit3, NoAd, Medals10000, Potion1, Potion2, Potion3, Potion4 };

// How a kind of player plays: how often and how long, how fast it taps, what it buys and when it
// raids. Sessions fall in the waking hours (7:00 to 23:00); between them the game is closed, and
// as nothing in it runs while it is closed, time away is a gap.
struct Policy {
    std::string name;
    double tapsPerSecond = 0;   // at most 15: a tap takes 4 frames
    int sessionsPerDay = 0;     // on average: each day has one more, as many or one fewer
    double sessionMinutes = 0;  // on average: each session lasts 0.6 to 1.4 times as long
    std::vector<int> skills;    // bought whenever affordable, the cheapest of them first
    // On the forge page, before the skills: the first of these still wanted, once it is affordable.
    // The player saves for it: nothing later in the list, and no skill while it costs medals.
    std::vector<Goods> shop;
    int potionsHeld = 0;         // of each potion in the shop list; used while raiding
    bool autoHammering = false;  // switches automatic hammering on
    double raidShare = 0;        // the last part of each session spent tapping the boss
    bool watchesVideos = false;  // keeps the double-ability buff running with its video
    int gemVideos = 0;           // gem-reward videos watched each session
};

// casual, tapper, idle and none (no action at all).
const std::vector<Policy>& standardPolicies();
std::optional<Policy> findPolicy(const std::string& name);

// The player's progress at the end of one session.
struct Sample {
    double day = 0;      // calendar days since the first start
    double seconds = 0;  // played in the main scene, from its first frame to the close
    uint64_t medals = 0;
    uint64_t gems = 0;
    int swordId = 1;
    int stageId = 1;
};

struct Run {
    std::string policy;
    uint64_t seed = 0;
    std::vector<Sample> sessions;
    // Calendar day on which each sword id (index id − 1) and each stage id was first reached.
    std::vector<double> dayOfSword, dayOfStage;
};

// One session as the headless driver plays it: a start of the game with that seed over the store
// the sessions before it left, the script's commands, and the close at the script's end. The text
// begins with comments naming the session and, on a line "# seed: N", the seed.
struct SessionScript {
    int number = 0;  // from 1
    std::string text;
};

// Plays the game headless under the policy for that many calendar days with the seed. Every session
// starts the game as the program does (the title page, the loading screen, the main scene) on the
// store the last one closed with; every action is a headless driver command. With a sink, each
// session is handed to it as a script that `anvil --headless --store FILE --seed N` plays again,
// the sessions in order over one store file.
Run simulate(const Policy& policy, uint64_t seed, int days,
             const std::function<void(const SessionScript&)>& sink = nullptr);

// The game one session starts: headless, on a memory store holding what the last session kept,
// from the first scene as the program starts, with the session's seed.
anvil::Options gameOptions(uint64_t sessionSeed);

}  // namespace anvilsim
