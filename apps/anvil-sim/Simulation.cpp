#include "apps/anvil-sim/Simulation.h"

#include <algorithm>
#include <cmath>

#include "apps/anvil/Game.h"
#include "apps/anvil/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/forge/SkillUpButtonScript.h"
#include "game/shell/NewPageController.h"

namespace anvilsim {

anvil::Options gameOptions(uint64_t seed) {
    anvil::Options o;
    o.headless = true;
    o.memoryStore = true;
    o.seeded = true;
    o.seed = seed;
    o.startScene = "Main";
    return o;
}

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kTapFrames = 3;  // the driver's 0.05 s tap
// What a player closes as soon as it opens: the boss reward, the snowman's talk, the buff video's reward.
const char* const kClosedAtOnce[] = {"Victory Close", "Koon Close", "Popup Video Reward Buff 10 Min Receive"};
// When in a session a player asks for the buff video: the ad network needs a moment to load one.
constexpr int kVideoSecond = 5;

// Drives one game through the headless driver's commands, as a script would.
class Player {
public:
    Player(uint64_t seed, std::ostream* script) : game_(gameOptions(seed)), driver_(game_, answers_), script_(script) {
        game_.runtime().setScreenSize({720, 1280});
        game_.start();
        driver_.frames(1);  // what a script's first line sees
    }

    void act(const std::string& line) {
        if (script_) *script_ << line << '\n';
        driver_.execute(anvil::splitScriptLine(line));
    }

    // A comment in the script, for the reader.
    void note(const std::string& text) {
        if (script_) *script_ << "# " << text << '\n';
    }
    bool active(const std::string& name) const { return driver_.object({name}).activeInHierarchy(); }
    int openPopups() const { return scene().instance<game::NewPageController>()->openPopupCount; }
    game::DataManager& data() const { return *scene().instance<game::DataManager>(); }
    game::StringDataScript& tables() const { return *scene().instance<game::StringDataScript>(); }

private:
    engine::Scene& scene() const { return game_.runtime().scene(); }

    mutable anvil::Game game_;
    std::ostream answers_{nullptr};  // the answers are not needed: the policy reads the state
    mutable anvil::HeadlessDriver driver_;
    std::ostream* script_;
};

// The cheapest affordable skill of the policy's list, if any.
std::optional<int> skillToBuy(const Policy& policy, const Player& player) {
    const game::DataManager& data = player.data();
    const game::StringDataScript& tables = player.tables();
    std::optional<int> best;
    int64_t bestPrice = 0;
    for (int id : policy.skills) {
        const auto level = game::skillLevelOf(data, tables, id);
        if (!level || level->isAtCap()) continue;
        const int64_t price = tables.listSkillStringData[static_cast<size_t>(id - 1)].priceAt(level->level);
        if (static_cast<uint64_t>(price) > data.goldMedal_new()) continue;
        if (!best || price < bestPrice) best = id, bestPrice = price;
    }
    return best;
}

void reached(std::vector<double>& days, int id, double day) {
    for (int i = 0; i < id && i < static_cast<int>(days.size()); ++i)
        if (days[static_cast<size_t>(i)] < 0) days[static_cast<size_t>(i)] = day;
}

}  // namespace

const std::vector<Policy>& standardPolicies() {
    static const std::vector<Policy> policies = {
        {.name = "casual", .tapsPerSecond = 3, .sessionsPerDay = 2, .sessionMinutes = 1.5,
         .skills = {1, 2, 3, 4}, .autoHammering = true, .raidShare = 0.25, .watchesVideos = true},
        {.name = "tapper", .tapsPerSecond = 8, .sessionsPerDay = 2, .sessionMinutes = 2,
         .skills = {1, 2, 3, 4, 5, 6, 7, 8}, .autoHammering = false, .raidShare = 0.3, .watchesVideos = true},
        {.name = "idle", .tapsPerSecond = 0.5, .sessionsPerDay = 2, .sessionMinutes = 1,
         .skills = {5, 6, 7, 8}, .autoHammering = true, .raidShare = 0},
        {.name = "none", .sessionsPerDay = 1, .sessionMinutes = 1},
    };
    return policies;
}

std::optional<Policy> findPolicy(const std::string& name) {
    for (const Policy& p : standardPolicies())
        if (p.name == name) return p;
    return std::nullopt;
}

Run simulate(const Policy& policy, uint64_t seed, int days, std::ostream* script) {
    Player player(seed, script);
    Run run{.policy = policy.name, .seed = seed};
    run.dayOfSword.assign(player.tables().listSwordStringData.size(), -1.0);
    run.dayOfStage.assign(player.tables().listMonsterStringData.size() + 1, -1.0);
    reached(run.dayOfSword, 1, 0);
    reached(run.dayOfStage, 1, 0);
    player.act("press \"Tutorial Close\"");
    if (policy.autoHammering && !player.data().isAutoHammering()) player.act("press btnAutoHammering");

    const int sessionSeconds = static_cast<int>(std::lround(policy.sessionMinutes * 60));
    const int raidFrom = static_cast<int>(std::lround(sessionSeconds * (1 - policy.raidShare)));
    for (int day = 0; day < days; ++day) {
        for (int session = 0; session < policy.sessionsPerDay; ++session) {
            const double start = day + double(session) / policy.sessionsPerDay;
            double tapsDue = 0;
            bool raiding = false;
            for (int second = 0; second < sessionSeconds; ++second) {
                if (!raiding && policy.raidShare > 0 && second >= raidFrom) {
                    player.act("call Func.ChangePage 6");
                    raiding = true;
                }
                if (player.openPopups() > 0)
                    for (const char* close : kClosedAtOnce)
                        if (player.active(close)) player.act("press \"" + std::string(close) + "\"");
                if (policy.watchesVideos && second == kVideoSecond && !player.data().isRemainAdsBuffTime &&
                    player.openPopups() == 0 && player.active("btnRewardBuff")) {
                    player.act("press btnRewardBuff");
                    player.act("press \"Buff Watch\"");
                }
                if (!raiding)
                    if (const auto skill = skillToBuy(policy, player))
                        player.act("call Func.ClickSkillUpButton " + std::to_string(*skill));
                tapsDue += policy.tapsPerSecond;
                const int taps = std::min(static_cast<int>(tapsDue), kFramesPerSecond / kTapFrames);
                tapsDue -= taps;
                for (int t = 0; t < taps; ++t) player.act("tap 0.5 0.45");
                if (const int rest = kFramesPerSecond - taps * kTapFrames; rest > 0)
                    player.act("frames " + std::to_string(rest));
                const double now = start + (second + 1) / 86400.0;
                reached(run.dayOfSword, player.data().userSwordId(), now);
                reached(run.dayOfStage, player.data().currentStageId(), now);
            }
            if (raiding) player.act("call Func.ChangePage 0");
            player.note("session " + std::to_string(run.sessions.size() + 1) + " ends");
            const game::DataManager& data = player.data();
            run.sessions.push_back({.day = start + sessionSeconds / 86400.0, .medals = data.goldMedal_new(),
                                    .gems = data.gem(), .swordId = data.userSwordId(),
                                    .stageId = data.currentStageId()});
        }
    }
    return run;
}

}  // namespace anvilsim
