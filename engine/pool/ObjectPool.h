#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// What next() does when every object is in use.
enum class PoolFullPolicy { Grow, ReuseOldest };

// A fixed set of objects made from one prefab and reused. The pool makes each object active and
// then deactivates it, so pooled components see one activation and one deactivation before their
// first real use (what their isFirstEnable / isFirstDisable flags skip).
class ObjectPool : public Component {
public:
    ObjectPool(Prefab prefab, int size, PoolFullPolicy policy = PoolFullPolicy::Grow)
        : prefab_(std::move(prefab)), size_(size), policy_(policy) {}

    // Activates the next free object at a world position and z rotation.
    GameObject* next(Vec3 position, Vec3 eulerAngles = {});
    const std::vector<GameObject*>& objects() const { return objects_; }
    int inUseCount() const;

protected:
    void awake() override { fill(); }

private:
    void fill();
    GameObject& make();

    Prefab prefab_;
    int size_;
    PoolFullPolicy policy_;
    bool filled_ = false;
    std::vector<GameObject*> objects_;
    std::vector<uint64_t> takenAt_;  // order of taking, to find the oldest in use
    uint64_t takeCount_ = 0;
};

}  // namespace engine
