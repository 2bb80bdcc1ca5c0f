#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeKey.h"

namespace engine {

class Runtime;

// Fills a freshly made object (its components, children and their values); instantiate() runs it.
using Prefab = std::function<void(GameObject& root)>;

class Scene {
public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return runtime_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // False while the scene is being built: lifecycle callbacks wait until it goes live.
    bool isLive() const { return live_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Builds a new object from the prefab at a world position and z rotation; awake/onEnable run
    // once it is complete.
    GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr, Vec3 position = {},
                            Vec3 eulerAngles = {}, std::string name = "");
    // The object and its children go at the end of this frame (or after delay seconds of scaled time).
    void destroy(GameObject& object, float delay = 0);

    // Active objects only, like the mainstream engine's global find; "a/b" is a path from a root.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findIncludingInactive(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // The single instance of a manager, registered by the manager itself when it is created.
    template <class T>
    void registerInstance(T& component) {
        instances_[typeKey<T>()] = &component;
    }
    template <class T>
    T* instance() const {
        auto it = instances_.find(typeKey<T>());
        return it == instances_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Frame phases, called by the Runtime.
    void goLive();
    void fixedUpdate();
    void update();
    void lateUpdate();
    void flushDestroyed(double scaledTime);
    void unload();

    // Lifecycle bookkeeping after an activation change.
    void refreshLifecycle(Component& component);
    void refreshSubtree(GameObject& object);

    // Objects kept across scene loads move between scenes as whole subtrees, with the single
    // instances they registered.
    void adoptRoot(Scene& from, GameObject& root);

private:
    friend class GameObject;

    struct PendingDestroy {
        std::weak_ptr<const void> life;
        GameObject* object;
        double due;
    };

    void registerComponent(Component& component);
    void enlist(Component& component);
    void unlist(Component& component);
    // Brings the list's joiners in.
    void openPass(Component::HookList list);
    // Visits the listed components made before `madeBefore` as visit(component, index in the list).
    template <class Visit>
    void runPass(Component::HookList list, uint64_t madeBefore, const Visit& visit);
    // Calls the hook on the listed components made before that order that run, dropping those that lack it.
    void callHook(Component::HookList list, uint64_t madeBefore, void (Component::*hook)());
    void drop(Component::HookList list, size_t at);
    void forgetSubtree(GameObject& object);
    void tearDown(const std::vector<GameObject*>& roots);
    void rehome(GameObject& object, Scene& from);
    static bool collectTagged(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view tag,
                              std::vector<GameObject*>& found, bool firstOnly);
    GameObject* findIn(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path,
                       bool includeInactive) const;

    Runtime& runtime_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Running components by Component::HookList, each list in registration order. Those enabled
    // meanwhile join a list at the start of its next pass; a disabled or destroyed one leaves a
    // null, compacted at the end of the frame.
    struct Listed {
        uint64_t order;
        Component* component;
    };
    std::array<std::vector<Listed>, Component::kHookLists> hooked_;
    std::array<std::vector<Listed>, Component::kHookLists> joining_;
    std::vector<Listed> merging_;  // a list and its joiners are merged here, then swapped in
    uint64_t nextOrder_ = 0;
    bool hasRemovedComponents_ = false;
    std::vector<PendingDestroy> pendingDestroys_;
    std::unordered_map<TypeKey, Component*> instances_;
};

}  // namespace engine
