/*
 * Keeps instances of a prefab as children of the pool's object and hands out inactive ones.
 * Deactivating an object is what returns it, so no release call exists. objects_ and takenAt_ run
 * in parallel, and make() extends both.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

namespace engine {

GameObject& ObjectPool::make() {
    GameObject& object = scene().instantiate(prefab_, &gameObject(), transform().position());
    object.setActive(false);
    objects_.push_back(&object);
    takenAt_.push_back(0);
    return object;
}

void ObjectPool::fill() {
    if (filled_) return;
    filled_ = true;
    for (int i = 0; i < size_; ++i) make();
}

int ObjectPool::inUseCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](GameObject* o) { return o->activeSelf(); }));
}

GameObject* ObjectPool::next(Vec3 position, Vec3 eulerAngles) {
    fill();
    size_t index = objects_.size();
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->activeSelf()) {
            index = i;
            break;
        }
    }
    if (index == objects_.size()) {
        if (policy_ == PoolFullPolicy::Grow || objects_.empty()) {
            // Appends at the old size, which is exactly the value index holds.
            make();
        } else {
            // With all in use and stamps 4, 2 and 3, index 1 is the oldest and is stamped 5 below.
            index = static_cast<size_t>(std::min_element(takenAt_.begin(), takenAt_.end()) - takenAt_.begin());
            objects_[index]->setActive(false);  // restart it as if freshly taken
        }
    }
    GameObject& object = *objects_[index];
    object.transform().setPosition(position);
    object.transform().setEulerAngles(eulerAngles);
    takenAt_[index] = ++takeCount_;
    // Comes last, so that components see the new position when activated.
    object.setActive(true);
    return &object;
}

}  // namespace engine
