#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/anvil/Options.h"

namespace anvilsim {

// How a kind of player plays: how often and how long, how fast it taps, what it buys and when it
// raids. Time away between sessions is a gap: nothing in the game runs while it is closed.
struct Policy {
    std::string name;
    double tapsPerSecond = 0;   // at most 20: a tap holds the touch for 3 frames
    int sessionsPerDay = 0;
    double sessionMinutes = 0;
    std::vector<int> skills;    // bought whenever affordable, the cheapest of them first
    bool autoHammering = false; // switches automatic hammering on
    double raidShare = 0;       // the last part of each session spent tapping the boss
    bool watchesVideos = false; // asks for the double-ability buff's video early in each session
};

// casual, tapper, idle and none (no action at all).
const std::vector<Policy>& standardPolicies();
std::optional<Policy> findPolicy(const std::string& name);

// The player's progress at the end of one session.
struct Sample {
    double day = 0;  // calendar days since the first start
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

// Plays the main scene headless under the policy for that many calendar days with the seed. Every
// action is a headless driver command; with script set, each is written there as a script line,
// and each session's end as the comment "# session N ends", so that
// `anvil --headless --start-scene Main --memory-store --seed SEED` replays the same game.
Run simulate(const Policy& policy, uint64_t seed, int days, std::ostream* script = nullptr);

// The game the simulator plays: headless, on a memory store, from the main scene, with the seed.
anvil::Options gameOptions(uint64_t seed);

}  // namespace anvilsim
