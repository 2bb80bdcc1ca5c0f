#include "apps/anvil-sim/Simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "apps/anvil/Game.h"
#include "apps/anvil/HeadlessDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/battle/RaidPotionFunctionScript.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/forge/SkillUpButtonScript.h"
#include "game/shell/NewPageController.h"
#include "game/shop/Products.h"

namespace anvilsim {

anvil::Options gameOptions(uint64_t sessionSeed) {
    anvil::Options o;
    o.headless = true;
    o.memoryStore = true;
    o.seeded = true;
    o.seed = sessionSeed;
    return o;
}

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kTapFrames = 4;  // the driver's 0.05 s tap: three frames down, one to let go
constexpr double kSecondsPerDay = 86400;
constexpr double kWakingFrom = 7.0 / 24, kWakingHours = 16.0 / 24;  // of a day
// What a player closes as soon as it opens: the boss reward, the snowman's talk, the video
// rewards, the purchase popup.
const char* const kClosedAtOnce[] = {"Victory Close", "Koon Close", "Popup Video Reward Buff 10 Min Receive",
                                     "Popup Video Reward 500 Receive", "Purchase Success Ok"};
// When in a session a player first asks for a video: the ad network needs a moment to load one.
constexpr int kVideoSecond = 5;
// From the request to the reward's popup: the video, its end card and the game's check for it.
constexpr int kLongestVideoSeconds = 30;
// From the title page's tap to the main scene: a fade and the loading screen, a few seconds.
constexpr int kLongestStartFrames = 60 * kFramesPerSecond;

using Potions = game::RaidPotionFunctionScript;
constexpr bool Potions::*kPotionRunning[] = {&Potions::isRemainPotion_01_buff, &Potions::isRemainPotion_02_buff,
                                             &Potions::isRemainPotion_03_buff, &Potions::isRemainPotion_04_buff};

// One session of the game, driven through the headless driver's commands as a script would.
class Player {
public:
    // Starts the game on the store as the program starts: the first scene's first frame. The
    // sounds an earlier session made are taken as they are (making them again was a quarter of the work).
    Player(uint64_t seed, const engine::SettingsStore::Values& store, const engine::SoundLibrary::Made& sounds,
           std::ostream* script)
        : game_(gameOptions(seed), &store), driver_(game_, answers_), script_(script) {
        game_.runtime().service<engine::AudioSystem>().sounds().reuse(sounds);
        game_.runtime().setScreenSize({720, 1280});
        game_.start();
        driver_.frames(1);  // what a script's first line sees
    }

    void act(const std::string& line) {
        if (script_) *script_ << line << '\n';
        driver_.execute(anvil::splitScriptLine(line));
    }
    void press(const std::string& name) { act("press \"" + name + "\""); }

    // Taps the title page and waits for the main scene's first frame, as one frames command.
    void enterMainScene() {
        act("tap 0.5 0.5");
        int frames = 0;
        for (; game_.runtime().scene().name() != "Main"; ++frames) {
            if (frames == kLongestStartFrames)
                throw std::runtime_error("the main scene did not show after the title page");
            driver_.frames(1);
        }
        driver_.frames(1);
        if (script_) *script_ << "frames " << frames + 1 << '\n';
        mainFrame_ = game_.runtime().frameCount();
    }

    // Closes the game as a player closing the window: what it committed is what the next start reads.
    engine::SettingsStore::Values close() {
        game_.finalSave();
        return game_.runtime().store().values();
    }

    engine::SoundLibrary::Made sounds() const {
        return game_.runtime().service<engine::AudioSystem>().sounds().madeOnFirstUse();
    }
    // Since the game started, and since the main scene showed.
    double seconds() const { return static_cast<double>(game_.runtime().frameCount()) / kFramesPerSecond; }
    double mainSceneSeconds() const {
        return static_cast<double>(game_.runtime().frameCount() - mainFrame_) / kFramesPerSecond;
    }
    bool paused() const { return game_.runtime().timeScale() == 0; }
    bool active(const std::string& name) const { return driver_.object({name}).activeInHierarchy(); }
    // Active and interactable: a press would do something.
    bool pressable(const std::string& name) const {
        const engine::GameObject& object = driver_.object({name});
        const auto* button = object.getComponent<engine::Button>();
        return object.activeInHierarchy() && button && button->isInteractable();
    }
    int openPopups() const { return scene().instance<game::NewPageController>()->openPopupCount; }
    game::DataManager& data() const { return *scene().instance<game::DataManager>(); }
    game::StringDataScript& tables() const { return *scene().instance<game::StringDataScript>(); }
    const Potions& potions() const { return *scene().instance<Potions>(); }

private:
    engine::Scene& scene() const { return game_.runtime().scene(); }

    mutable anvil::Game game_;
    std::ostream answers_{nullptr};  // the answers are not needed: the policy reads the state
    mutable anvil::HeadlessDriver driver_;
    std::ostream* script_;
    uint64_t mainFrame_ = 0;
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

int potionNumber(Goods goods) { return static_cast<int>(goods) - static_cast<int>(Goods::Potion1) + 1; }

// Whether the policy still wants it, what it costs in which currency, and the command that buys it.
struct Offer {
    bool wanted;
    uint64_t price;
    bool gems;
    std::string command;
};

Offer offerOf(Goods goods, const Policy& policy, const game::DataManager& data) {
    namespace shop = game::shop;
    auto product = [](const shop::Product& p, bool owned, const char* operation) {
        return Offer{!owned, p.price, p.currency == shop::Currency::Gem, std::string("call Func.") + operation};
    };
    switch (goods) {
    case Goods::Snowman: return product(shop::kSnowman, data.isBuySnowman(), "BuySnowman");
    case Goods::Spirit1: return product(shop::kSpirit1, data.isBuySpirit_1(), "BuySprit1");
    case Goods::Spirit2: return product(shop::kSpirit2, data.isBuySpirit_2(), "BuySprit2");
    case Goods::Spirit3: return product(shop::kSpirit3, data.isBuySpirit_3(), "BuySprit3");
    case Goods::NoAd: return product(shop::kNoAd, data.isBuyNoAd(), "BuyNoAd");
    case Goods::Medals10000: return product(shop::kMedals10000, false, "BuyMedal_10000");
    case Goods::Potion1:
    case Goods::Potion2:
    case Goods::Potion3:
    case Goods::Potion4: {
        const int n = potionNumber(goods);
        return {Potions::potionsHeld(data, n) < policy.potionsHeld, static_cast<uint64_t>(Potions::potionPrices[n - 1]),
                false, "call RaidPotionFunctionScript.BuyPotion " + std::to_string(n)};
    }
    }
    return {false, 0, false, ""};
}

// The first goods of the policy's list still wanted: the command that buys it if the player has the
// price, else whether the player saves medals for it.
struct Purchase {
    std::optional<std::string> command;
    bool savingMedals = false;
};

Purchase purchase(const Policy& policy, const Player& player) {
    const game::DataManager& data = player.data();
    for (Goods goods : policy.shop) {
        const Offer offer = offerOf(goods, policy, data);
        if (!offer.wanted) continue;
        if (offer.price > (offer.gems ? data.gem() : data.goldMedal_new())) return {std::nullopt, !offer.gems};
        return {offer.command};
    }
    return {};
}

void reached(std::vector<double>& days, int id, double day) {
    for (int i = 0; i < id && i < static_cast<int>(days.size()); ++i)
        if (days[static_cast<size_t>(i)] < 0) days[static_cast<size_t>(i)] = day;
}

// The policy's own dice (session times and lengths), apart from the game's.
class Dice {
public:
    explicit Dice(uint64_t seed) : engine_(seed) {}
    double uniform(double from, double to) {
        return from + (to - from) * static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }
    int spread(int around) { return std::max(1, around + static_cast<int>(engine_() % 3) - 1); }
    uint64_t seed() { return engine_() >> 1; }

private:
    std::mt19937_64 engine_;
};

struct Session {
    double start;    // calendar day
    double seconds;  // of play after the main scene shows
    uint64_t seed;   // the game's
};

// The sessions of each day, spread over its waking hours.
std::vector<Session> schedule(const Policy& policy, uint64_t seed, int days) {
    Dice dice(seed);
    std::vector<Session> sessions;
    for (int day = 0; day < days; ++day) {
        const int count = dice.spread(policy.sessionsPerDay);
        const double slot = kWakingHours / count;
        for (int i = 0; i < count; ++i) {
            const double seconds = std::round(policy.sessionMinutes * 60 * dice.uniform(0.6, 1.4));
            const double start = day + kWakingFrom + slot * (i + dice.uniform(0, 0.5));
            sessions.push_back({start, seconds, dice.seed()});
        }
    }
    return sessions;
}

// Plays one session; its first second is the main scene's first frame.
void play(const Policy& policy, Player& player, const Session& session, Run& run) {
    if (player.active("Tutorial Close")) player.press("Tutorial Close");
    if (policy.autoHammering && !player.data().isAutoHammering()) player.act("press btnAutoHammering");
    const int seconds = static_cast<int>(session.seconds);
    const int raidFrom = static_cast<int>(std::lround(seconds * (1 - policy.raidShare)));
    double tapsDue = 0;
    bool raiding = false;
    int gemVideos = 0;
    // The reward's popup shows a moment after the video closes; a new request before it would take
    // its place.
    int nextVideoFrom = kVideoSecond;
    for (int second = 0; second < seconds; ++second) {
        if (!raiding && policy.raidShare > 0 && second >= raidFrom) {
            player.act("call Func.ChangePage 6");
            raiding = true;
        }
        if (player.openPopups() > 0)
            for (const char* close : kClosedAtOnce)
                if (player.active(close)) {
                    player.press(close);
                    if (std::string_view(close).starts_with("Popup Video Reward")) nextVideoFrom = second;
                }
        bool free = player.openPopups() == 0 && !player.paused();
        if (free && second >= nextVideoFrom) {
            if (policy.watchesVideos && !player.data().isRemainAdsBuffTime && player.pressable("btnRewardBuff")) {
                player.act("press btnRewardBuff");
                player.press("Buff Watch");
                nextVideoFrom = second + kLongestVideoSeconds;
                free = false;  // the video is about to cover the screen
            } else if (gemVideos < policy.gemVideos && player.pressable("btnReward500medal")) {
                player.act("press btnReward500medal");
                player.act("press btnRewardGem");
                ++gemVideos;
                nextVideoFrom = second + kLongestVideoSeconds;
                free = false;
            }
        }
        if (raiding && free) {
            for (int n = 1; n <= Potions::potionCount; ++n)
                if (const std::string button = "btnPotion_0" + std::to_string(n);
                    !(player.potions().*kPotionRunning[n - 1]) && Potions::potionsHeld(player.data(), n) > 0 &&
                    player.pressable(button))
                    player.act("press " + button);
        } else if (free) {
            const Purchase goods = purchase(policy, player);
            if (goods.command) player.act(*goods.command);
            if (const auto skill = goods.savingMedals ? std::nullopt : skillToBuy(policy, player))
                player.act("call Func.ClickSkillUpButton " + std::to_string(*skill));
        }
        // No taps on a popup a purchase opened or on a video about to show.
        int taps = 0;
        if (free && player.openPopups() == 0 && !player.paused()) {
            tapsDue += policy.tapsPerSecond;
            taps = std::min(static_cast<int>(tapsDue), kFramesPerSecond / kTapFrames);
            tapsDue -= taps;
        }
        for (int t = 0; t < taps; ++t) player.act("tap 0.5 0.45");
        if (const int rest = kFramesPerSecond - taps * kTapFrames; rest > 0)
            player.act("frames " + std::to_string(rest));
        const double now = session.start + player.seconds() / kSecondsPerDay;
        reached(run.dayOfSword, player.data().userSwordId(), now);
        reached(run.dayOfStage, player.data().currentStageId(), now);
    }
    const game::DataManager& data = player.data();
    run.sessions.push_back({.day = session.start + player.seconds() / kSecondsPerDay,
                            .seconds = player.mainSceneSeconds(),
                            .medals = data.goldMedal_new(),
                            .gems = data.gem(),
                            .swordId = data.userSwordId(),
                            .stageId = data.currentStageId()});
}

std::string clock(double day) {
    const int minutes = static_cast<int>((day - std::floor(day)) * 24 * 60);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

}  // namespace

const std::vector<Policy>& standardPolicies() {
    using enum Goods;
    static const std::vector<Policy> policies = {
        {.name = "casual",
         .tapsPerSecond = 3,
         .sessionsPerDay = 4,
         .sessionMinutes = 2,
         .skills = {1, 2, 3, 4},
         .shop = {Snowman, Spirit1, Medals10000},
         .autoHammering = true,
         .raidShare = 0.25,
         .watchesVideos = true,
         .gemVideos = 2},
        {.name = "tapper",
         .tapsPerSecond = 8,
         .sessionsPerDay = 2,
         .sessionMinutes = 7,
         .skills = {1, 2, 3, 4, 5, 6, 7, 8},
         .shop = {Potion1, Spirit2, Potion2, Spirit3, Spirit1},
         .potionsHeld = 1,
         .autoHammering = false,
         .raidShare = 0.3,
         .watchesVideos = true,
         .gemVideos = 3},
        {.name = "idle",
         .tapsPerSecond = 0.5,
         .sessionsPerDay = 8,
         .sessionMinutes = 0.75,
         .skills = {5, 6, 7, 8},
         .autoHammering = true,
         .raidShare = 0},
        {.name = "none", .sessionsPerDay = 1, .sessionMinutes = 1},
    };
    return policies;
}

std::optional<Policy> findPolicy(const std::string& name) {
    for (const Policy& p : standardPolicies())
        if (p.name == name) return p;
    return std::nullopt;
}

Run simulate(const Policy& policy, uint64_t seed, int days, const std::function<void(const SessionScript&)>& sink) {
    Run run{.policy = policy.name, .seed = seed};
    engine::SettingsStore::Values store;  // a fresh installation
    engine::SoundLibrary::Made sounds;
    const std::vector<Session> sessions = schedule(policy, seed, days);
    for (size_t i = 0; i < sessions.size(); ++i) {
        const Session& session = sessions[i];
        std::ostringstream script;
        if (sink)
            script << "# " << policy.name << ", seed " << seed << ", session " << i + 1 << " of " << sessions.size()
                   << ": day " << static_cast<int>(session.start) + 1 << " at " << clock(session.start)
                   << "\n# seed: " << session.seed << '\n';
        Player player(session.seed, store, sounds, sink ? &script : nullptr);
        player.enterMainScene();
        if (i == 0) {
            run.dayOfSword.assign(player.tables().listSwordStringData.size(), -1.0);
            run.dayOfStage.assign(player.tables().listMonsterStringData.size() + 1, -1.0);
            reached(run.dayOfSword, player.data().userSwordId(), session.start);
            reached(run.dayOfStage, player.data().currentStageId(), session.start);
        }
        play(policy, player, session, run);
        store = player.close();
        sounds = player.sounds();
        if (sink) sink({static_cast<int>(i + 1), script.str()});
    }
    return run;
}

}  // namespace anvilsim
