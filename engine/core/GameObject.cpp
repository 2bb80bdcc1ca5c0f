/*
 * Keeps the object tree and works out world placement from it. Each parent, or the scene for
 * roots, owns its children through unique_ptr lists, and moving an object means taking its pointer
 * out of one list and putting it into another. World values are not cached: each query walks the
 * parents. Changes to the tree raise subtreeVersion_ up the ancestors, and changes that can affect
 * activity are passed to the scene.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Affine.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Each parent multiplies from the left, so a child C under P under G gives G * P * C. A null
// transform gives the identity, which lets roots share the callers' code.
Affine worldOf(const Transform* t) {
    Affine m;
    for (; t; t = t->parent()) m = t->localMatrix() * m;
    return m;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const { return worldOf(parent()).apply(localPosition_); }

// Undoes the parents' map: under a parent at x = 10 scaled by 2, world x = 16 is stored as 3. If
// the parents' scale is flat in the plane or in z, applyInverse() gives zero and the object lands
// on its parent's origin.
void Transform::setPosition(Vec3 world) { localPosition_ = worldOf(parent()).applyInverse(world); }

// Only z adds up through the parents; x and y stay local. The sum is not wrapped, so 200 under 200
// reads 400.
Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* p = parent(); p; p = p->parent()) e.z += p->localEuler_.z;
    return e;
}

void Transform::setEulerAngles(Vec3 world) {
    float parentZ = 0;
    for (const Transform* p = parent(); p; p = p->parent()) parentZ += p->localEuler_.z;
    localEuler_ = {world.x, world.y, world.z - parentZ};
}

// Multiplies the scales axis by axis and ignores rotation, so under a turned, unevenly scaled
// parent it differs from what localToWorld() does.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Affine Transform::localMatrix() const { return Affine::trs(localPosition_, localEuler_.z, localScale_); }

Affine Transform::localToWorld() const { return worldOf(this); }

Vec3 Transform::transformPoint(Vec3 local) const { return worldOf(this).apply(local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return worldOf(this).applyInverse(world); }

Transform* Transform::find(std::string_view path) const {
    GameObject* found = owner_.findChild(path);
    return found ? &found->transform() : nullptr;
}

Transform* Transform::child(size_t index) const {
    GameObject* c = owner_.child(index);
    return c ? &c->transform() : nullptr;
}

size_t Transform::childCount() const { return owner_.childCount(); }

// The char is never read; life_ exists so that the weak pointers from lifetime() expire with this
// object.
GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this), life_(std::make_shared<char>(0)) {}

GameObject::~GameObject() {
    // Children and components go while this object is still whole: their destructors reach it.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->constructing_) return false;
    return scene_->isLive();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The whole subtree is refreshed because each descendant's activeInHierarchy() depends on this
    // flag.
    scene_->refreshSubtree(*this);
}

GameObject* GameObject::findChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // Siblings may share a name, so a failed deeper search moves on: "A/B" still finds B under
        // a second A.
        if (GameObject* found = c->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

int GameObject::siblingIndex() const {
    auto& level = const_cast<GameObject*>(this)->siblings();
    for (size_t i = 0; i < level.size(); ++i)
        if (level[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& level = siblings();
    auto it = std::find_if(level.begin(), level.end(), [this](auto& p) { return p.get() == this; });
    if (it == level.end()) return;
    // Taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    level.erase(it);
    if (parent_) parent_->subtreeChanged();
    // The index counts after removal: moving A to 1 in A, B, C gives B, A, C. A negative or too
    // large index means last.
    const size_t at = index < 0 ? level.size() : std::min(static_cast<size_t>(index), level.size());
    level.insert(level.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

void GameObject::subtreeChanged() {
    for (GameObject* o = this; o; o = o->parent_) ++o->subtreeVersion_;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    // Refuses the object itself and its own descendants, since either would close a loop and the
    // walks up the parents would never end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // World values must be read while the old parents are still in place.
    const Vec3 worldPos = transform_.position();
    const Vec3 worldEuler = transform_.eulerAngles();
    const Vec3 worldScale = transform_.lossyScale();

    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    // Raises the old ancestors' versions before parent_ changes; the second call below does the
    // same for the new ones.
    if (parent_) parent_->subtreeChanged();
    parent_ = parent;
    siblings().push_back(std::move(self));
    if (parent_) parent_->subtreeChanged();

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setEulerAngles(worldEuler);
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3::one();
        // A zero parent scale cannot be divided out, so the world value is kept as the local one.
        // Otherwise world 6 under parent 2 gives 3.
        auto divide = [](float v, float by) { return by == 0 ? v : v / by; };
        transform_.setLocalScale(
            {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y), divide(worldScale.z, parentScale.z)});
    }
    scene_->refreshSubtree(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before the scene sees the component, whose scene() and runtime() go through
    // it.
    c.owner_ = this;
    components_.push_back(std::move(component));
    subtreeChanged();
    scene_->registerComponent(c);
    scene_->refreshLifecycle(c);
}

}  // namespace engine
