#include "engine/core/Scene.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { unload(); }

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    if (parent) parent->subtreeChanged();
    return object;
}

GameObject& Scene::instantiate(const Prefab& prefab, GameObject* parent, Vec3 position, Vec3 eulerAngles,
                               std::string name) {
    GameObject& object = createObject(std::move(name), parent);
    object.constructing_ = true;
    if (prefab) prefab(object);
    object.transform().setPosition(position);
    object.transform().setEulerAngles(eulerAngles);
    object.constructing_ = false;
    // Runs after the placement, so the hooks called from here find the object at its position and
    // angles.
    refreshSubtree(object);
    return object;
}

void Scene::destroy(GameObject& object, float delay) {
    // Without a delay the object counts as destroyed at once but stays in memory until
    // flushDestroyed. With one, it is not marked until its teardown. The stored lifetime lets the
    // flush recognise an object that has gone in the meantime.
    if (delay <= 0) object.destroyed_ = true;
    pendingDestroys_.push_back({object.lifetime(), &object, runtime_.time() + std::max(0.0f, delay)});
}

GameObject* Scene::findIn(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path,
                          bool includeInactive) const {
    for (auto& object : level) {
        // Skips the whole subtree too, since nothing below an inactive object is active in the
        // hierarchy.
        if (!includeInactive && !object->activeSelf()) continue;
        // The first part of a path must name an object of this level; there is no search deeper
        // for it. For "a/b/c", the object "a" is asked for its child "b/c". A plain name is
        // instead looked for depth first, parent before children.
        if (path.find('/') != std::string_view::npos) {
            const size_t slash = path.find('/');
            if (object->name() != path.substr(0, slash)) continue;
            GameObject* found = object->findChild(path.substr(slash + 1));
            // findChild is not told about includeInactive, so the result is checked here; on a
            // failure the next object of the same name gets its turn.
            if (found && (includeInactive || found->activeInHierarchy())) return found;
            continue;
        }
        if (object->name() == path) return object.get();
        if (GameObject* found = findIn(object->children_, path, includeInactive)) return found;
    }
    return nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const { return findIn(roots_, nameOrPath, false); }

GameObject* Scene::findIncludingInactive(std::string_view nameOrPath) const { return findIn(roots_, nameOrPath, true); }

// Active objects with the tag, depth first; true as soon as the first is found when only one is
// wanted (the camera is looked up this way several times a frame).
bool Scene::collectTagged(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view tag,
                          std::vector<GameObject*>& found, bool firstOnly) {
    for (auto& object : level) {
        if (!object->activeSelf()) continue;
        if (object->tag() == tag) {
            found.push_back(object.get());
            if (firstOnly) return true;
        }
        // Only a firstOnly match returns true, so a search for all objects does not stop here.
        if (collectTagged(object->children_, tag, found, firstOnly)) return true;
    }
    return false;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    collectTagged(roots_, tag, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    collectTagged(roots_, tag, found, false);
    return found;
}

void Scene::registerComponent(Component& component) {
    // A component moved from another scene gets a new number and so runs after those already
    // registered here.
    component.sceneOrder_ = nextOrder_++;
    component.listed_ = 0;
    if (component.enabledState_) enlist(component);  // moved here from another scene
}

void Scene::enlist(Component& c) {
    for (uint8_t list = 0; list < Component::kHookLists; ++list) {
        const auto bit = static_cast<uint8_t>(1u << list);
        // Each list has its own bit, so list 2 is tested with the value 4. The bit prevents a
        // double entry, and a component whose start has run does not join the start list again.
        // Only joining_ grows here, which leaves a pass over hooked_ undisturbed.
        if ((c.listed_ & bit) || (c.unusedHooks_ & bit) || (list == Component::kStartList && c.started_)) continue;
        c.listed_ |= bit;
        joining_[list].push_back({c.sceneOrder_, &c});
    }
}

void Scene::unlist(Component& c) {
    for (uint8_t list = 0; list < Component::kHookLists; ++list) {
        if (!(c.listed_ & (1u << list))) continue;
        // No pass walks joining_, so entries can be erased from it outright, unlike those in
        // hooked_.
        std::erase_if(joining_[list], [&](const Listed& l) { return l.component == &c; });
        auto& listed = hooked_[list];
        // A component that left and joined again has an older null entry of the same order.
        for (auto at = std::lower_bound(listed.begin(), listed.end(), c.sceneOrder_,
                                        [](const Listed& l, uint64_t order) { return l.order < order; });
             at != listed.end() && at->order == c.sceneOrder_; ++at)
            if (at->component == &c) drop(static_cast<Component::HookList>(list), static_cast<size_t>(at - listed.begin()));
    }
    c.listed_ = 0;
}

void Scene::drop(Component::HookList list, size_t at) {
    Listed& entry = hooked_[list][at];
    entry.component->listed_ &= static_cast<uint8_t>(~(1u << list));
    // The slot keeps its order number, so indices held by a running pass stay right and the list
    // stays sorted for binary search.
    entry.component = nullptr;
    hasRemovedComponents_ = true;
}

void Scene::openPass(Component::HookList list) {
    auto& joining = joining_[list];
    if (joining.empty()) return;
    auto& listed = hooked_[list];
    const auto byOrder = [](const Listed& a, const Listed& b) { return a.order < b.order; };
    // Components join in the order they were enabled, while the merge needs both lists sorted by
    // registration.
    std::sort(joining.begin(), joining.end(), byOrder);
    // Merged through a kept buffer: an in-place merge would allocate one on every pass.
    merging_.clear();
    merging_.reserve(listed.size() + joining.size());
    std::merge(listed.begin(), listed.end(), joining.begin(), joining.end(), std::back_inserter(merging_), byOrder);
    // The old list ends up in merging_, where its capacity serves a later merge.
    listed.swap(merging_);
    joining.clear();
}

void Scene::refreshLifecycle(Component& c) {
    if (c.tornDown_ || unloading_) return;  // see tearDown
    GameObject& object = c.gameObject();
    bool active = object.activeInHierarchy();
    if (active && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
        active = object.activeInHierarchy();  // awake may have changed it
    }
    const bool shouldRun = active && c.enabled_;
    if (shouldRun && !c.enabledState_) {
        c.enabledState_ = true;
        enlist(c);
        c.onEnable();
    } else if (!shouldRun && c.enabledState_) {
        c.enabledState_ = false;
        c.onDisable();
    }
    if (!active) runtime_.routines().stopAll(&c);
}

void Scene::refreshSubtree(GameObject& object) {
    // By index, because hooks may add components or children and so reallocate these vectors;
    // additions at the end are reached as well.
    for (size_t i = 0; i < object.components_.size(); ++i) refreshLifecycle(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i) refreshSubtree(*object.children_[i]);
}

void Scene::goLive() {
    live_ = true;
    for (size_t i = 0; i < roots_.size(); ++i) refreshSubtree(*roots_[i]);
}

// Visits the listed components in registration order as one scan over them all would: one enabled
// during the pass joins it when it comes after the scan, and waits for the next pass when it comes
// before it or was made during this frame.
template <class Visit>
void Scene::runPass(Component::HookList list, uint64_t madeBefore, const Visit& visit) {
    std::vector<Listed>& listed = hooked_[list];
    uint64_t next = 0;  // the lowest order not yet visited
    // Say 3, 5 and 9 are listed and the visit to 5 enables 7. next is then 6, the scan breaks off,
    // openPass merges 7 in, and the scan resumes at 7 and goes on to 9. Had 4 been enabled, it
    // would be merged in below 6 and wait for the next pass.
    for (bool joined = true; joined;) {
        openPass(list);
        joined = false;
        auto from = std::lower_bound(listed.begin(), listed.end(), next,
                                     [](const Listed& l, uint64_t order) { return l.order < order; });
        // The size is read again each time, because a visit may unload the scene and empty the
        // list.
        for (auto i = static_cast<size_t>(from - listed.begin()); i < listed.size() && listed[i].order < madeBefore; ++i) {
            // Advanced before the visit, so a component that leaves and rejoins under the same
            // number is not visited twice in one pass.
            next = listed[i].order + 1;
            if (Component* c = listed[i].component) {
                if (!c->enabledState_) drop(list, i);  // joins again when enabled
                else visit(*c, i);
            }
            if (!joining_[list].empty()) {
                joined = true;
                break;
            }
        }
    }
}

void Scene::callHook(Component::HookList list, uint64_t madeBefore, void (Component::*hook)()) {
    runPass(list, madeBefore, [&](Component& c, size_t at) {
        // Not started yet: it is passed over but keeps its place in the list.
        if (!c.started_) return;
        (c.*hook)();
        // The hook may have destroyed the component or unloaded the scene: look again before touching it.
        std::vector<Listed>& listed = hooked_[list];
        // Matching the address first avoids following a dead component. If the hook's bit is now
        // set in unusedHooks_, the entry goes, and enlist will not add it to this list again.
        if (at < listed.size() && listed[at].component == &c && (c.unusedHooks_ & (1u << list))) drop(list, at);
    });
}

void Scene::fixedUpdate() { callHook(Component::kFixedUpdateList, nextOrder_, &Component::fixedUpdate); }

void Scene::update() {
    // Components made during this frame start and update in the next one.
    const uint64_t madeBefore = nextOrder_;
    runPass(Component::kStartList, madeBefore, [&](Component& c, size_t at) {
        // Dropped before start() runs, since afterwards the component or the list may no longer be
        // there.
        drop(Component::kStartList, at);
        if (c.started_) return;
        c.started_ = true;
        c.start();
    });
    callHook(Component::kUpdateList, madeBefore, &Component::update);
}

void Scene::lateUpdate() { callHook(Component::kLateUpdateList, nextOrder_, &Component::lateUpdate); }

// The one teardown rule. Every component of the objects going gets onDisable (when enabled), then
// every one onDestroy (when awoken), while all of them, and the rest of the scene, still exist;
// only then are they freed. A component whose teardown has begun, or any component while its scene
// unloads, gets no lifecycle callback again: what a teardown callback does to an object that goes
// too (setActive, setEnabled, new objects) changes its flags only, so nothing is enabled that will
// not also be disabled, and no callback reaches an object already freed.
void Scene::tearDown(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        subtree.push_back(&o);
        for (auto& child : o.children_) collect(*child);
    };
    for (GameObject* root : roots) collect(*root);
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        for (auto& c : o->components_) c->tornDown_ = true;
    }
    // By index: a callback may add components to an object that is going.
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabledState_) {
                c.enabledState_ = false;
                c.onDisable();
            }
            runtime_.routines().stopAll(&c);
        }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->awoken_) o->components_[i]->onDestroy();
    for (GameObject* root : roots) forgetSubtree(*root);
}

void Scene::forgetSubtree(GameObject& object) {
    for (auto& c : object.components_) {
        // Clears the scene's raw pointers to the component before its owner frees it.
        unlist(*c);
        std::erase_if(instances_, [&](auto& entry) { return entry.second == c.get(); });
    }
    for (auto& child : object.children_) forgetSubtree(*child);
}

void Scene::flushDestroyed(double scaledTime) {
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        PendingDestroy pending = pendingDestroys_[i];
        if (pending.life.expired() || pending.due > scaledTime) continue;
        GameObject& object = *pending.object;
        tearDown({&object});
        GameObject* parent = object.parent_;
        auto& level = object.siblings();
        auto it = std::find_if(level.begin(), level.end(), [&](auto& p) { return p.get() == &object; });
        if (it != level.end()) level.erase(it);
        if (parent) parent->subtreeChanged();
    }
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) { return p.life.expired(); });
    if (hasRemovedComponents_) {
        for (auto& listed : hooked_) std::erase_if(listed, [](const Listed& l) { return !l.component; });
        hasRemovedComponents_ = false;
    }
}

void Scene::unload() {
    unloading_ = true;
    // The whole scene at once (see tearDown): a callback may reach any object of it.
    std::vector<GameObject*> roots;
    for (auto& root : roots_) roots.push_back(root.get());
    tearDown(roots);
    roots_.clear();
    for (auto& listed : hooked_) listed.clear();
    for (auto& listed : joining_) listed.clear();
    pendingDestroys_.clear();
    instances_.clear();
    live_ = false;
}

void Scene::rehome(GameObject& object, Scene& from) {
    object.scene_ = this;
    for (auto& c : object.components_) {
        // Must come before registerComponent, because unlist finds the entries by the old order
        // number and listed_ bits, and both are overwritten there.
        from.unlist(*c);
        for (auto it = from.instances_.begin(); it != from.instances_.end();) {
            if (it->second == c.get()) {
                // The moved component takes over this key from any entry the scene already had.
                instances_[it->first] = c.get();
                it = from.instances_.erase(it);
            } else {
                ++it;
            }
        }
        registerComponent(*c);
    }
    for (auto& child : object.children_) rehome(*child, from);
}

void Scene::adoptRoot(Scene& from, GameObject& root) {
    auto it = std::find_if(from.roots_.begin(), from.roots_.end(), [&](auto& p) { return p.get() == &root; });
    if (it == from.roots_.end()) return;
    // Only ownership moves: the object keeps its address, its children come along, and no
    // lifecycle hook runs.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.roots_.erase(it);
    rehome(root, from);
    roots_.push_back(std::move(owned));
}

}  // namespace engine
