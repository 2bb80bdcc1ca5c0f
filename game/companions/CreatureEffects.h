#pragma once

#include "engine/core/Component.h"

namespace game {

// A pooled effect of the creature panel: each time its pool hands it out it plays its sound, pops up
// with its picture (the image of child 0) and goes back to the pool. The activation the pool makes
// while it fills plays nothing.
class CreatureEffect : public engine::Component {
public:
    bool isFirstEnable = true;

    void checkScene(engine::SceneCheck& check) const override;

protected:
    explicit CreatureEffect(const char* sound) : sound_(sound) {}
    void onEnable() override;
    void onDisable() override;

private:
    const char* sound_;
};

// A level gained by hatching or feeding.
class CreatureIdUpScript : public CreatureEffect {
public:
    CreatureIdUpScript() : CreatureEffect("levelup") {}
};

// Medals fed that do not yet complete the level.
class CreatureFeedSuccessScript : public CreatureEffect {
public:
    CreatureFeedSuccessScript() : CreatureEffect("feed") {}
};

// An evolution bought with gems.
class CreatureEvolutionScript : public CreatureEffect {
public:
    CreatureEvolutionScript() : CreatureEffect("Evolution") {}
};

}  // namespace game
