#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ObjectPool;
class Slider;
class Text;
}  // namespace engine

namespace game {

class DataManager;
struct CreatureStringData;

// The creature panel: the egg's hatch countdown, feeding medals level by level, the gem evolutions,
// and which of the three forms shows. The level it keeps in currentCreatureIndex
// picks the creature row for the creature's hammering and fire.
class CreatureManager : public engine::Component {
public:
    engine::Text* txtLvAndName = nullptr;
    engine::Text* txtDesc1 = nullptr;
    engine::Text* txtDesc2 = nullptr;
    engine::Text* txtFeedDynamicPrice = nullptr;
    engine::Text* txtHatchingRemainSec = nullptr;
    engine::Text* txtHatchingRemainSecBtn = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Button* btnFeed = nullptr;
    engine::Slider* sldFeedPrice = nullptr;
    engine::Image* imgExpFill = nullptr;
    engine::Text* txtExp = nullptr;
    // 0 the egg, 1-3 forms 1-3, 4-6 a second object for each of forms 1-3.
    std::vector<engine::GameObject*> listCreature;
    engine::GameObject* objGemPrice = nullptr;
    engine::Text* txtGemDynamicPrice = nullptr;
    engine::GameObject* Creature = nullptr;  // the acting creature, hidden while it is an egg

    int currentCreatureIndex = 0;
    engine::RoutineHandle coCoHatch;
    int creatureManagerCreatureIndex = 0;  // the form: how many evolutions lie behind
    bool isUpgradeClicking = false;
    bool isFeedClicking = false;

    engine::ObjectPool* creatureIdUpPool = nullptr;
    engine::ObjectPool* creatureFeedSuccessPool = nullptr;
    engine::ObjectPool* creatureEvolutionPool = nullptr;

    // The gems an evolution costs at a level; 0 where the creature does not evolve.
    static uint64_t evolutionPrice(int level);
    // The form of a level: the number of evolutions below it.
    static int formOf(int level);

    void StartCoCoHatch();
    engine::Routine CoHatch();
    void CreatureUiRefresh();
    void CurrentCreature();
    void PriceSlideOnChanged();
    void ClickBtnFeed();
    void ClickBtnUpgrade();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine coStartUp();
    DataManager& data() const;
    const CreatureStringData& row(int level) const;
    // Stores the next level with nothing fed yet and plays the effect of how it was reached.
    void levelUp(engine::ObjectPool* effect);
    uint64_t sliderAmount() const;
    void refreshEgg(const DataManager& data);
    void refreshHatched(int level);
    void refreshControls(int level, uint64_t fed, uint64_t required);
    void refreshProgress(int level, uint64_t fed, uint64_t required);
};

}  // namespace game
