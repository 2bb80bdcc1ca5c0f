#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/anvil-sim/Report.h"
#include "apps/anvil-sim/Simulation.h"
#include "apps/anvil/Game.h"
#include "apps/anvil/HeadlessDriver.h"

namespace {

using nlohmann::json;

// The sessions of a run, each as its script.
std::vector<std::string> sessionScripts(const anvilsim::Policy& policy, uint64_t seed, int days,
                                        anvilsim::Run* run = nullptr) {
    std::vector<std::string> scripts;
    const anvilsim::Run played = anvilsim::simulate(policy, seed, days, [&](const anvilsim::SessionScript& s) {
        EXPECT_EQ(s.number, static_cast<int>(scripts.size()) + 1);
        scripts.push_back(s.text);
    });
    if (run) *run = played;
    return scripts;
}

uint64_t seedLine(const std::string& script) {
    const size_t at = script.find("\n# seed: ");
    EXPECT_NE(at, std::string::npos);
    return std::stoull(script.substr(at + 9));
}

// The sessions played again as the program plays them: one start of the headless game a session,
// with the seed its script names, over one store file, closed at the end of its script. The state
// at the end of each session.
std::vector<json> replay(const std::vector<std::string>& scripts, const std::string& name) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("anvil-sim-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<json> states;
    for (const std::string& script : scripts) {
        anvil::Options options = anvilsim::gameOptions(seedLine(script));
        options.memoryStore = false;
        options.storePath = (dir / "settings.db").string();
        anvil::Game game(options);
        game.runtime().setScreenSize({720, 1280});
        game.start();
        std::istringstream lines(script + "state\n");
        std::ostringstream out, errors;
        EXPECT_EQ(anvil::HeadlessDriver(game, out).run(lines, errors), 0) << errors.str();
        EXPECT_TRUE(game.finalSave());
        std::istringstream answers(out.str());
        std::string last;
        for (std::string answer; std::getline(answers, answer);) last = answer;
        states.push_back(json::parse(last));
    }
    return states;
}

uint64_t u64(const json& state, const char* key) {
    const json& v = state.at(key);
    return v.is_string() ? std::stoull(v.get<std::string>()) : v.get<uint64_t>();
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Each policy's run is the program started again for every session on one store file and given the
// same commands: session for session the same state, whatever the game kept only in memory.
TEST(Simulation, RunEqualsTheHeadlessGameStartedForEachSession) {
    for (const char* name : {"tapper", "casual", "idle"}) {
        SCOPED_TRACE(name);
        anvilsim::Policy policy = *anvilsim::findPolicy(name);
        policy.sessionMinutes = std::min(policy.sessionMinutes, 3.0);  // videos, purchases and a raid still
        anvilsim::Run run;
        const std::vector<std::string> scripts = sessionScripts(policy, 3, 1, &run);
        const std::vector<json> states = replay(scripts, name);
        ASSERT_EQ(states.size(), run.sessions.size());
        ASSERT_GE(states.size(), 2u);  // a restart in between
        for (size_t i = 0; i < states.size(); ++i) {
            SCOPED_TRACE("session " + std::to_string(i + 1));
            EXPECT_EQ(u64(states[i], "__goldMedal_new"), run.sessions[i].medals);
            EXPECT_EQ(u64(states[i], "__gem"), run.sessions[i].gems);
            EXPECT_EQ(states[i].at("__userSwordId").get<int>(), run.sessions[i].swordId);
            EXPECT_EQ(states[i].at("__currentStageId").get<int>(), run.sessions[i].stageId);
            // Each second of play is 60 frames, taps included.
            EXPECT_EQ(run.sessions[i].seconds, std::round(run.sessions[i].seconds));
        }
        // The runs get somewhere, or the comparison shows nothing.
        EXPECT_GT(states.back().at("__userSwordLv").get<int>() + run.sessions.back().swordId, 1);
    }
}

// The shop list is bought in its order: nothing after the snowman until it is owned, then potions
// up to the number the policy keeps, used up on the raid page; videos pay their gems.
TEST(Simulation, PolicyBuysItsShopListInOrderAndUsesItsPotions) {
    anvilsim::Policy policy = *anvilsim::findPolicy("tapper");
    policy.shop = {anvilsim::Goods::Snowman, anvilsim::Goods::Potion1};
    policy.potionsHeld = 2;
    policy.sessionsPerDay = 3;
    policy.sessionMinutes = 4;
    anvilsim::Run run;
    const std::vector<std::string> scripts = sessionScripts(policy, 2, 1, &run);
    std::string all;
    for (const std::string& script : scripts) all += script;
    const size_t snowman = all.find("call Func.BuySnowman");
    ASSERT_NE(snowman, std::string::npos);
    EXPECT_EQ(count(all, "call Func.BuySnowman"), 1u);
    const size_t firstPotion = all.find("call RaidPotionFunctionScript.BuyPotion 1");
    ASSERT_NE(firstPotion, std::string::npos);
    EXPECT_GT(firstPotion, snowman);
    const size_t bought = count(all, "BuyPotion 1"), used = count(all, "press btnPotion_01");
    EXPECT_GT(used, 0u);
    EXPECT_LE(bought - used, 2u);
    EXPECT_GT(run.sessions.back().gems, 0u);
    const json last = replay(scripts, "shop").back();
    EXPECT_TRUE(last.at("__isBuySnowman").get<bool>());
    EXPECT_EQ(u64(last, "__gem"), run.sessions.back().gems);
}

// A player that only opens the game: the title page's tap and the tutorial's close a session, and
// only what counts play time (the egg) moves. Sessions fall in the waking hours, last about their
// length, and vary with the seed.
TEST(Simulation, NoActionsAdvanceOnlyWhatIdles) {
    const anvilsim::Policy none = *anvilsim::findPolicy("none");
    ASSERT_FALSE(none.autoHammering);
    anvilsim::Run run;
    const std::vector<std::string> scripts = sessionScripts(none, 1, 3, &run);
    double played = 0;
    for (const anvilsim::Sample& s : run.sessions) {
        EXPECT_EQ(s.medals, 0u);
        EXPECT_EQ(s.gems, 0u);
        EXPECT_EQ(s.swordId, 1);
        EXPECT_EQ(s.stageId, 1);
        const double hour = (s.day - std::floor(s.day)) * 24;
        EXPECT_GT(hour, 7);
        EXPECT_LT(hour, 23);
        EXPECT_GE(s.seconds, none.sessionMinutes * 60 * 0.6);
        EXPECT_LE(s.seconds, none.sessionMinutes * 60 * 1.4 + 1);
        played += s.seconds;
    }
    for (const std::string& script : scripts) {
        EXPECT_EQ(count(script, "\ntap "), 1u);
        EXPECT_EQ(count(script, "\ntap 0.5 0.5\n"), 1u);
    }
    const json last = replay(scripts, "none").back();
    EXPECT_EQ(last.at("__userSwordLv").get<int>(), 0);
    EXPECT_EQ(u64(last, "__remainHammeringCount"), 100u);
    // The egg counts whole seconds of play; the last one of each session may not have closed.
    EXPECT_NEAR(last.at("__creatureHatchingRemainSec").get<int>(), 3600 - played,
                static_cast<double>(run.sessions.size()));
    EXPECT_NE(anvilsim::simulate(none, 2, 3).sessions.back().day, run.sessions.back().day);
}

TEST(Report, QuantileTakesTheNearestRankAndUnreachedAsInfinite) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::vector<double> values;
        double q, want;
    } cases[] = {
        {{3, 1, 2}, 0.5, 2}, {{1, 2, 3, 4}, 0.5, 2}, {{1, 2, 3, 4}, 0.9, 4}, {{5}, 0.1, 5},
        {{1, inf, inf}, 0.5, inf}, {{1, 2, inf}, 0.5, 2}, {{}, 0.5, inf},
    };
    for (const Case& c : cases) EXPECT_EQ(anvilsim::quantile(c.values, c.q), c.want);
}

// The report names every policy in its plots and table, and its CSV holds one row per session.
TEST(Report, WritesPlotsTableAndCsv) {
    std::vector<anvilsim::Run> runs;
    for (const char* name : {"casual", "idle"})
        for (uint64_t seed : {1, 2}) runs.push_back(anvilsim::simulate(*anvilsim::findPolicy(name), seed, 1));
    const auto dir = std::filesystem::path(testing::TempDir()) / "anvil-sim-report";
    std::filesystem::remove_all(dir);
    anvilsim::writeReport(dir, runs, 1);
    auto read = [&](const char* file) {
        std::ifstream in(dir / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* file : {"swords.svg", "stages.svg", "index.html"})
        for (const char* name : {"casual", "idle"}) EXPECT_NE(read(file).find(name), std::string::npos) << file;
    const std::string csv = read("progress.csv");
    size_t rows = 0;
    for (const anvilsim::Run& r : runs) rows += r.sessions.size();
    EXPECT_EQ(static_cast<size_t>(std::count(csv.begin(), csv.end(), '\n')), rows + 1);
    EXPECT_NE(read("index.html").find("<img src=\"swords.svg\""), std::string::npos);
}

// The table reads as the game's counters do, the times as a player says them; the CSV keeps plain
// decimals, never an exponent.
TEST(Report, NumbersReadAsAPlayerReadsThem) {
    const anvilsim::Run run{
        .policy = "tapper",
        .seed = 1,
        .sessions = {{.day = 2.5, .seconds = 600, .medals = 69'700, .gems = 1'234, .swordId = 12, .stageId = 5}},
        .dayOfSword = {0, 0.00005, 0.01, 0.01, 0.02, 1, 2, 3, 3, 3.25, -1},
        .dayOfStage = {0, 0.01, 0.5, 1, 1.5, -1}};
    const auto dir = std::filesystem::path(testing::TempDir()) / "anvil-sim-numbers";
    std::filesystem::remove_all(dir);
    anvilsim::writeReport(dir, {run}, 30);
    auto read = [&](const char* file) {
        std::ifstream in(dir / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string html = read("index.html");
    EXPECT_NE(html.find("<td>tapper</td><td>1</td><td>12</td><td>5</td><td>69,700</td><td>1,234</td>"
                        "<td>29 min</td><td>3.3 days</td><td>36.0 h</td><td>–</td>"),
              std::string::npos)
        << html;
    EXPECT_NE(read("milestones.csv").find("tapper,1,sword,2,0.000050\n"), std::string::npos);
    EXPECT_NE(read("progress.csv").find("tapper,1,1,2.500000,600,69700,1234,12,5\n"), std::string::npos);
    for (const char* file : {"index.html", "progress.csv", "milestones.csv"})
        for (const char* exponent : {"e+", "e-0"}) EXPECT_EQ(read(file).find(exponent), std::string::npos) << file;
}

}  // namespace
