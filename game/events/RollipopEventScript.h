#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ObjectPool;
class Random;
}  // namespace engine

namespace game {

// The candy mini-game: a run starts with one candy in the candy area; every tap on a candy counts a
// combo, kicks it up and adds a candy beside it (none while more than 15 are in play); the more
// candies, the stronger the gravity. When the last one has fallen onto the bottom wall the combo
// result shows.
class RollipopEventScript : public engine::Component {
public:
    // Candies beyond this many set no stronger gravity, and no new candy comes while more are in play.
    static constexpr uint64_t kMostCandiesCounted = 15;
    // A combo this long ends the run at once.
    static constexpr uint64_t kLongestCombo = 100000;
    static constexpr const char* kArea = "Lollipop Area";

    uint64_t candyCount = 0;  // candies in play
    uint64_t comboTouch = 0;  // taps of the run
    engine::ObjectPool* rollipopPool = nullptr;
    engine::ObjectPool* comboPool = nullptr;  // floating combo numbers, the text on child 0

    // A run with one candy: the candy reward of a video and the debug overlay start it.
    void SpawnRollipop();
    // Counts a tap and adds a candy at a local position of the candy area.
    void SpawnRollipopClone(engine::Vec3 pos);

    // The gravity of the candies in play; more than 15 leave it as it is.
    void ApplyCandyGravity();
    // The velocity change of a tapped candy and of the one a tap adds, in metres per second: a little
    // sideways, mostly up.
    static engine::Vec2 tapKick(engine::Random& random);

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;

private:
    engine::GameObject* area() const;
    // Where the candies and the combo numbers appear: the origin of the candy area.
    engine::Vec3 origin() const;
};

}  // namespace game
