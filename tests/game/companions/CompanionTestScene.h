/*
 * Builds a playable scene in code, so companion tests can run the panel, the acting creature and
 * its effects without loading assets. The constructor gives the base scene a callback that runs
 * build(), which creates the objects, joins them through the components' public pointers and keeps
 * those the tests need in the inherited parts. An optional second callback then adjusts the stored
 * data before a test advances time. Tests change state through storeCreature() and feed(), which
 * work through the panel's own methods, and read results back by object name, from the pools or
 * from the stored data.
 */
#pragma once

// The gameplay test scene with the companions of the forge: the creature panel with its controls and
// effect pools, the acting creature with three forms on a page-follow holder, animated by the spirit
// controller, the snowman, the brazier's two looks and its popup (page 14).

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiElement.h"
#include "game/companions/BrazierScript.h"
#include "game/companions/Creature.h"
#include "game/companions/CreatureEffects.h"
#include "game/companions/CreatureManager.h"
#include "game/companions/CreatureTweening.h"
#include "game/companions/SnowmanScript.h"
#include "game/shell/PopupBehaviours.h"
#include "tests/game/companions/SpiritTestScene.h"

namespace companiontest {

// Each form's clips: fire breath with five fire hits, hammering with one blow.
inline std::shared_ptr<engine::SkeletonData> formSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>("creature");
    data->addClip({"idle", 1, true});
    // Each hit lies inside the clip's length of 1, so one action1 played to its end fires five of
    // them. The raid case in CreatureTest depends on that count: 5 hits of 6 make 30.
    data->addClip({"action1", 1, false, {{"fireHit", 0.2f}, {"fireHit", 0.35f}, {"fireHit", 0.5f}, {"fireHit", 0.65f},
                                         {"fireHit", 0.8f}}});
    // A single blow half-way through the clip, so one action counts as one hammering in the tests.
    data->addClip({"action2", 0.6f, false, {{"hammerHit", 0.3f}}});
    return data;
}

// Made before the scene, which fills them while it is built.
struct CompanionParts {
    game::CreatureManager* creatures = nullptr;
    game::Creature* creature = nullptr;
    game::SpiritController* spirits = nullptr;
    game::BrazierScript* brazier = nullptr;
    engine::GameObject* holder = nullptr;  // carries the acting creature
    engine::UiElement* popup = nullptr;    // a popup that does not pause the game
};

// The order of the bases matters. CompanionParts comes first, so its null initialisers have run
// before the GameTestScene constructor calls back into build(). As members of this struct the
// pointers would be initialised after that base, and the values build() had stored would be lost.
struct CompanionTestScene : CompanionParts, gametest::GameTestScene {

    // The callback runs while the base is still being constructed, so it may touch only
    // CompanionParts and what the base has already set up, such as func and data.
    explicit CompanionTestScene(std::function<void(CompanionTestScene&)> before = {})
        : gametest::GameTestScene([this, before](engine::Scene& s, gametest::GameTestScene&) {
              build(s);
              if (before) before(*this);
          }) {}

    // Searches inactive objects too, because popups and panel pictures start switched off. The
    // name must exist, as the result is dereferenced at once.
    engine::GameObject& object(std::string_view name) const { return *runtime.scene().findIncludingInactive(name); }
    const std::string& text(std::string_view name) const { return object(name).getComponent<engine::Text>()->text(); }
    // Asks for Selectable, so the same helper serves the buttons and the slider.
    bool interactable(std::string_view name) const {
        return object(name).getComponent<engine::Selectable>()->interactable();
    }
    engine::Slider& slider() const { return *creatures->sldFeedPrice; }
    engine::SkeletonAnimation& form(int i) const {
        return *creature->creatures[static_cast<size_t>(i)]->getComponent<engine::SkeletonAnimation>();
    }
    int coinsInFlight() const { return func->poolCoin->inUseCount(); }
    int effectsShown(engine::ObjectPool* pool) const { return pool->inUseCount(); }
    // The stored level and fed amount, as a restart would find them, and the panel redrawn from them.
    void storeCreature(int level, uint64_t fed = 0) {
        data->setCurrentCreatureLv(level);
        data->setCurrentLvGetMedalInRequireAmount(fed);
        // The panel holds its own level beside the stored one. Both are set before the refresh, so
        // the redraw finds no stale value.
        creatures->currentCreatureIndex = level;
        creatures->CreatureUiRefresh();
    }
    // The amount passes through the slider and is held to its maximum. With 28,500 of 30,000
    // already fed, feed(5000) would offer only 1,500.
    void feed(float medals) {
        slider().setValue(medals);
        creatures->ClickBtnFeed();
    }

private:
    engine::Text* label(engine::Scene& s, const char* name) {
        return &s.createObject(name).addComponent<engine::Text>();
    }
    template <class Effect>
    engine::ObjectPool* effectPool(engine::Scene& s, const char* name) {
        return &s.createObject(name).addComponent<engine::ObjectPool>(
            [](engine::GameObject& o) {
                // The picture is made before the effect component, so it is there when the
                // component needs it. It is also child 0, where the effect test reads its alpha.
                o.scene().createObject("picture", &o).addComponent<engine::Image>();
                o.addComponent<Effect>();
            },
            2);
    }

    void build(engine::Scene& s) {
        holder = &s.createObject("Creature Holder");
        // The page moves change the holder's local height, and the creature follows as its child.
        holder->addComponent<game::CreatureTweening>();
        engine::GameObject& acting = s.createObject("Creature", holder);
        creature = &acting.addComponent<game::Creature>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& o = s.createObject("form " + std::to_string(i + 1), &acting);
            auto& skeleton = o.addComponent<engine::SkeletonAnimation>(formSkeleton());
            skeleton.startingAnimation = "idle";
            creature->creatures[static_cast<size_t>(i)] = &o;
        }
        // Starts switched off. The hatch test checks that the panel turns it on once the egg
        // opens.
        acting.setActive(false);
        // Needs the loop above to have run, because form() reads the slots it filled.
        spirits = &spirittest::addSpirits(s, *func, {&form(0), &form(1), &form(2)});

        engine::GameObject& panel = s.createObject("Creature Panel");
        creatures = &panel.addComponent<game::CreatureManager>();
        creatures->txtLvAndName = label(s, "txtLvAndName");
        creatures->txtDesc1 = label(s, "txtDesc1");
        creatures->txtDesc2 = label(s, "txtDesc2");
        creatures->txtFeedDynamicPrice = label(s, "txtFeedDynamicPrice");
        creatures->txtHatchingRemainSec = label(s, "txtHatchingRemainSec");
        creatures->txtHatchingRemainSecBtn = label(s, "txtHatchingRemainSecBtn");
        creatures->btnUpgrade = &s.createObject("btnUpgrade").addComponent<engine::Button>();
        creatures->btnFeed = &s.createObject("btnFeed").addComponent<engine::Button>();
        creatures->sldFeedPrice = &s.createObject("sldFeedPrice").addComponent<engine::Slider>();
        creatures->sldFeedPrice->setWholeNumbers(true);
        // Links the slider to the panel by handler name. The price label follows slider moves
        // through this handler.
        creatures->sldFeedPrice->onValueChanged.bind({"CreatureManager.PriceSlideOnChanged", {}});
        creatures->imgExpFill = &s.createObject("imgExpFill").addComponent<engine::Image>();
        creatures->txtExp = label(s, "txtExp");
        // One object for the egg at index 0, then two for each of the three forms. All start off,
        // so an active one was turned on by the panel.
        for (int i = 0; i < 7; ++i) {
            engine::GameObject& o = s.createObject("listCreature " + std::to_string(i));
            o.setActive(false);
            creatures->listCreature.push_back(&o);
        }
        creatures->objGemPrice = &s.createObject("objGemPrice");
        creatures->txtGemDynamicPrice = label(s, "txtGemDynamicPrice");
        creatures->Creature = &acting;
        creatures->creatureIdUpPool = effectPool<game::CreatureIdUpScript>(s, "creatureIdUpPool");
        creatures->creatureFeedSuccessPool = effectPool<game::CreatureFeedSuccessScript>(s, "creatureFeedSuccessPool");
        creatures->creatureEvolutionPool = effectPool<game::CreatureEvolutionScript>(s, "creatureEvolutionPool");

        engine::GameObject& snowman = s.createObject("snowman");
        snowman.transform().setLocalPosition({2, -3, 0});
        snowman.addComponent<game::SnowmanScript>();
        func->snowman = &snowman;

        engine::GameObject& button = s.createObject("Brazier Button");
        brazier = &button.addComponent<game::BrazierScript>();
        brazier->brazierEnableObj = &s.createObject("brazierEnableObj", &button);
        brazier->brazierEnableObj->setActive(false);
        brazier->brazierDisableObj = &s.createObject("brazierDisableObj", &button);

        // Makes index 14 valid. Entries added by the resize are null until assigned.
        func->pages.resize(15, nullptr);
        func->pages[14] = &popupElement(s, "Popup Brazier");
        popup = &popupElement(s, "Some Popup");
    }

    // Makes a popup that starts closed. A test opens it with show(true), after which the creature
    // is expected to rest.
    static engine::UiElement& popupElement(engine::Scene& s, const char* name) {
        engine::GameObject& o = s.createObject(name);
        auto& element = o.addComponent<engine::UiElement>(name);
        o.addComponent<game::OpenPopupReporter>();
        o.setActive(false);
        return element;
    }
};

}  // namespace companiontest
