/*
 * Adds the candy and code objects to the shared gameplay scene and gives tests short ways to read
 * and drive them. The base constructor receives build() as a callback; once the scene is filled,
 * the constructor body looks up the three scripts the tests work with. Candies, bottom wall and
 * medal goal carry tags, and the popups go by a name that is also the name of their element.
 * Changing a name or tag on one side alone breaks the lookup.
 */
#pragma once

// The gameplay test scene with the candy mini-game and the secret codes: the candy area on the
// canvas with its candies, combo numbers and bottom wall below the screen, the candies' coin pool,
// the display-only medals, the combo result popup and the three code reward popups.

#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/ui/UiElement.h"
#include "game/companions/SpiritController.h"
#include "game/events/ComboResultScript.h"
#include "game/events/HiddenRewardScript.h"
#include "game/events/RollipopEventScript.h"
#include "game/events/RollipopScript.h"
#include "tests/game/GameTestScene.h"

namespace eventstest {

constexpr int kShownMedals = 5;  // what the display-only medal pool holds
constexpr std::string_view kResultPopup = "Popup Candy Combo Result";
// The order matters: entry i belongs to the stored flag __isGetHidden_ followed by i + 1, so the
// first popup goes with __isGetHidden_1. Being const at namespace level, the list exists once in
// each source file that includes this header.
const std::vector<std::string> kCodePopups{"Popup Video Reward Hidden 10000", "Popup Video Reward Hidden 20000",
                                           "Popup Video Reward Hidden 30000"};

struct EventsTestScene : gametest::GameTestScene {
    // The scene owns these scripts, so the pointers are good only while it lives.
    game::RollipopEventScript* candies = nullptr;
    game::ComboResultScript* result = nullptr;
    game::HiddenRewardScript* codes = nullptr;

    // The base is constructed before the members above, and their nullptr initialisers run after
    // that. A pointer stored by build() would be wiped, so the lookups wait for the constructor
    // body.
    EventsTestScene() : gametest::GameTestScene([](engine::Scene& s, gametest::GameTestScene& g) { build(s, g); }) {
        candies = runtime.scene().instance<game::RollipopEventScript>();
        // The popup starts inactive, so it is reached through object(), whose search includes
        // inactive objects.
        result = object(kResultPopup).getComponent<game::ComboResultScript>();
        codes = runtime.scene().instance<game::HiddenRewardScript>();
    }

    // The name must belong to an object in the scene, because the search result is dereferenced at
    // once.
    engine::GameObject& object(std::string_view name) const { return *runtime.scene().findIncludingInactive(name); }
    bool shown(std::string_view name) const { return object(name).activeSelf(); }
    // Returns a reference, so copy the text if it is to be compared with a later one.
    const std::string& text(std::string_view name) const { return object(name).getComponent<engine::Text>()->text(); }
    engine::Vec2 gravity() { return runtime.service<engine::PhysicsWorld>().gravity(); }
    // Pooled candies that are switched off are left out, so the size of the list is the number in
    // play.
    std::vector<engine::GameObject*> candiesInPlay() const { return runtime.scene().findAllWithTag("rollipop"); }
    // A quick straight touch from the screen centre, as a finger flicks.
    void swipe(engine::Vec2 delta) {
        auto& input = runtime.service<engine::Input>();
        const engine::Vec2 centre{360, 640};
        // Down and Up get a frame each, so the two phases arrive apart and the whole swipe takes
        // two frames.
        input.touch(1, engine::TouchPhase::Down, centre);
        frames(1);
        input.touch(1, engine::TouchPhase::Up, centre + delta);
        frames(1);
    }

private:
    static engine::Prefab candy() {
        return [](engine::GameObject& root) {
            // candiesInPlay() finds the candies by this tag.
            root.setTag("rollipop");
            root.addComponent<engine::RectTransform>(engine::Vec2{100, 100});
            root.addComponent<engine::PhysicsBody>(engine::BodyDef{.mass = 1},
                                                   std::vector{engine::ColliderDef::circle(50, true)});
            root.addComponent<game::RollipopScript>();
        };
    }

    static void build(engine::Scene& s, gametest::GameTestScene& g) {
        engine::GameObject& canvas = *s.findIncludingInactive("Canvas");
        engine::GameObject& area = s.createObject("Lollipop Area", &canvas);
        auto& event = area.addComponent<game::RollipopEventScript>();
        engine::GameObject& candyPool = s.createObject("rollipopPool", &area);
        // Sixteen objects match the largest number of candies the game puts in play.
        event.rollipopPool = &candyPool.addComponent<engine::ObjectPool>(candy(), 16);
        engine::GameObject& comboPool = s.createObject("comboPool", &area);
        // With four labels, a fifth number takes over the oldest one, so a fast series of taps
        // still shows its latest count.
        event.comboPool = &comboPool.addComponent<engine::ObjectPool>(gametest::numberTemplate(), 4,
                                                                       engine::PoolFullPolicy::ReuseOldest);
        engine::GameObject& wall = s.createObject("bottom wall", &area);
        wall.setTag("bottom wall");
        wall.transform().setLocalPosition({0, -800, 0});
        engine::BodyDef still;
        // A static body stays in place while the changing gravity pulls the candies down on to it.
        still.type = engine::BodyType::Static;
        wall.addComponent<engine::PhysicsBody>(still, std::vector{engine::ColliderDef::box({3000, 100})});

        engine::GameObject& goal = s.createObject("coinGoal");
        goal.setTag("coinGoal");
        goal.addComponent<engine::ObjectPool>(
            [](engine::GameObject& o) {
                o.addComponent<engine::SpriteRenderer>("coin", engine::Vec2{0.4f, 0.4f});
                o.addComponent<game::CoinScript>();
            },
            4);
        // func must exist by the time build() runs, since its pool is set here. With ReuseOldest a
        // sixth medal takes back the first, so at most five are in use however large the reward
        // is.
        g.func->poolCoinDump = &s.createObject("poolCoinDump")
                                    .addComponent<engine::ObjectPool>(
                                        [](engine::GameObject& o) { o.addComponent<game::Coin_dump>(); },
                                        kShownMedals, engine::PoolFullPolicy::ReuseOldest);

        engine::GameObject& popup = s.createObject(std::string(kResultPopup), &canvas);
        // The element gets the same name as the object, so that kResultPopup serves both show()
        // and object().
        auto& element = popup.addComponent<engine::UiElement>(std::string(kResultPopup));
        auto& script = popup.addComponent<game::ComboResultScript>();
        script.txtComboCount = gametest::label(s, "txtComboCount", &popup);
        script.txtGetMedal = gametest::label(s, "txtGetMedal", &popup);
        script.txtLabelDesc = gametest::label(s, "txtLabelDesc", &popup);
        script.txtDesc = gametest::label(s, "txtDesc", &popup);
        // Both handlers act on the script, so it is added before they are bound; the one for the
        // texts comes ahead of the countdown.
        element.onShown.bind({"ComboResultScript.SetText", {}, &script});
        element.onShown.bind({"ComboResultScript.StartCoAfter5SecClickBtnLater", {}, &script});
        // Hidden only after the wiring, so that the first show() finds both handlers in place.
        popup.setActive(false);

        s.createObject("SpiritController").addComponent<game::SpiritController>();  // no spirits shown
        s.createObject("HiddenRewardScript").addComponent<game::HiddenRewardScript>();
        for (const std::string& name : kCodePopups) {
            engine::GameObject& reward = s.createObject(name, &canvas);
            // A bare element is enough here, as the tests only ask whether the popup shows.
            reward.addComponent<engine::UiElement>(name);
            reward.setActive(false);
        }
    }
};

}  // namespace eventstest
