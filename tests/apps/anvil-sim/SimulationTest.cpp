#include <gtest/gtest.h>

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

// The states the headless game prints when it replays a script, with a state command at the end
// of each session.
std::vector<json> replay(const std::string& script, uint64_t seed) {
    anvil::Game game(anvilsim::gameOptions(seed));
    game.runtime().setScreenSize({720, 1280});
    game.start();
    std::istringstream in(script);
    std::ostringstream withStates;
    for (std::string line; std::getline(in, line);)
        withStates << line << '\n' << (line.ends_with(" ends") ? "state\n" : "");
    std::istringstream lines(withStates.str());
    std::ostringstream out, errors;
    EXPECT_EQ(anvil::HeadlessDriver(game, out).run(lines, errors), 0) << errors.str();
    std::vector<json> states;
    std::istringstream answers(out.str());
    for (std::string answer; std::getline(answers, answer);)
        if (json j = json::parse(answer); j.contains("runtime")) states.push_back(j);
    return states;
}

uint64_t u64(const json& state, const char* key) {
    const json& v = state.at(key);
    return v.is_string() ? std::stoull(v.get<std::string>()) : v.get<uint64_t>();
}

// Each policy's run is the headless game given the same commands, session for session.
TEST(Simulation, RunEqualsTheHeadlessGameDrivenByItsCommands) {
    for (const char* name : {"tapper", "casual", "idle"}) {
        SCOPED_TRACE(name);
        std::ostringstream script;
        const anvilsim::Run run = anvilsim::simulate(*anvilsim::findPolicy(name), 3, 2, &script);
        const std::vector<json> states = replay(script.str(), 3);
        ASSERT_EQ(states.size(), run.sessions.size());
        for (size_t i = 0; i < states.size(); ++i) {
            SCOPED_TRACE("session " + std::to_string(i + 1));
            EXPECT_EQ(u64(states[i], "__goldMedal_new"), run.sessions[i].medals);
            EXPECT_EQ(u64(states[i], "__gem"), run.sessions[i].gems);
            EXPECT_EQ(states[i].at("__userSwordId").get<int>(), run.sessions[i].swordId);
            EXPECT_EQ(states[i].at("__currentStageId").get<int>(), run.sessions[i].stageId);
        }
        // The runs get somewhere, or the comparison shows nothing.
        EXPECT_GT(states.back().at("__userSwordLv").get<int>() + run.sessions.back().swordId, 1);
    }
}

// A player that only opens the game: the sword, the currencies and the boss stay as they start,
// and only what counts play time (the egg) moves.
TEST(Simulation, NoActionsAdvanceOnlyWhatIdles) {
    const anvilsim::Policy none = *anvilsim::findPolicy("none");
    ASSERT_FALSE(none.autoHammering);
    std::ostringstream script;
    const anvilsim::Run run = anvilsim::simulate(none, 1, 3, &script);
    for (const anvilsim::Sample& s : run.sessions) {
        EXPECT_EQ(s.medals, 0u);
        EXPECT_EQ(s.gems, 0u);
        EXPECT_EQ(s.swordId, 1);
        EXPECT_EQ(s.stageId, 1);
    }
    const json last = replay(script.str(), 1).back();
    EXPECT_EQ(last.at("__userSwordLv").get<int>(), 0);
    EXPECT_EQ(u64(last, "__remainHammeringCount"), 100u);
    const int played = static_cast<int>(none.sessionMinutes * 60) * none.sessionsPerDay * 3;
    // The egg counts whole seconds of play; the last one of a session may not have closed yet.
    EXPECT_NEAR(last.at("__creatureHatchingRemainSec").get<int>(), 3600 - played, 1);
    EXPECT_EQ(script.str().find("\ntap "), std::string::npos);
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

}  // namespace
