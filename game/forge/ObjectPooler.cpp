/*
 * Keeps one queue of ready-made objects per tag, filled once in start() and then used as a ring: a
 * spawn takes the front object, places it, notifies it and puts it back at the end. A pool of 3
 * thus hands out its first object again on the fourth spawn.
 */
#include "game/forge/ObjectPooler.h"

#include "engine/core/Runtime.h"

namespace game {

void ObjectPooler::start() {
    for (const Pool& pool : pools) {
        // The subscript creates the queue on first use, so two entries with the same tag share one
        // queue. A size of 0 leaves it empty, which SpawnFromPool treats like an unknown tag.
        std::deque<engine::GameObject*>& queue = poolDictionary_[pool.tag];
        for (int i = 0; i < pool.size; ++i) queue.push_back(&scene().instantiate(pool.prefab, &gameObject()));
    }
}

engine::GameObject* ObjectPooler::SpawnFromPool(const std::string& tag, engine::Vec3 position,
                                                engine::Vec3 eulerAngles) {
    auto found = poolDictionary_.find(tag);
    if (found == poolDictionary_.end() || found->second.empty()) {
        runtime().log().info([&] { return "Pool with tag " + tag + "doesn't exsist."; });
        return nullptr;
    }
    std::deque<engine::GameObject*>& queue = found->second;
    engine::GameObject* object = queue.front();
    queue.pop_front();
    object->transform().setPosition(position);
    object->transform().setEulerAngles(eulerAngles);
    if (auto* pooled = object->getComponent<IPooledObject>()) pooled->OnObjectSpawn();
    queue.push_back(object);
    return object;
}

}  // namespace game
