#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace game {

// What an object taken from an ObjectPooler is told when it is spawned.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnObjectSpawn() = 0;
};

// A spawned test effect: it needs no preparation.
class EffectScript : public engine::Component, public IPooledObject {
public:
    void OnObjectSpawn() override {}
};

// Pools by tag for the test spawners: every object stays active and is reused in strict rotation,
// whether or not it is still in use.
class ObjectPooler : public engine::Component {
public:
    struct Pool {
        std::string tag;
        engine::Prefab prefab;
        int size = 0;
    };

    std::vector<Pool> pools;

    // Nothing for a tag without a pool.
    engine::GameObject* SpawnFromPool(const std::string& tag, engine::Vec3 position, engine::Vec3 eulerAngles);

protected:
    void awake() override { scene().registerInstance(*this); }
    void start() override;

private:
    std::map<std::string, std::deque<engine::GameObject*>, std::less<>> poolDictionary_;
};

}  // namespace game
