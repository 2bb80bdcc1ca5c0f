#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Runtime;
class SceneCheck;

// A behaviour attached to a GameObject. The callbacks follow the mainstream engine's lifecycle:
// awake once when the object first becomes active, onEnable/onDisable each time the component
// becomes active/inactive in the hierarchy, start once before the first update, onDestroy at the
// end of the frame the object was destroyed in.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy: the component receives updates.
    bool isActiveAndEnabled() const { return enabledState_; }

    // Routines run their body at once up to the first wait; they end with the component and are
    // stopped for good when its object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();
    // Calls fn after delay seconds of scaled time; deactivation does not cancel it, destruction does.
    void invoke(std::function<void()> fn, float delay);
    void cancelInvokes();

    // Reports what the component needs from its scene and lacks (unset references, unknown names).
    virtual void checkScene(SceneCheck& /*check*/) const {}

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The scene stops calling a frame hook the component does not override.
    virtual void fixedUpdate() { unusedHooks_ |= 1u << kFixedUpdateList; }
    virtual void update() { unusedHooks_ |= 1u << kUpdateList; }
    virtual void lateUpdate() { unusedHooks_ |= 1u << kLateUpdateList; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    // The scene's lists of components to call: those yet to start, then one list per frame hook.
    enum HookList : uint8_t { kStartList, kFixedUpdateList, kUpdateList, kLateUpdateList, kHookLists };

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // onEnable called and not yet followed by onDisable
    bool started_ = false;
    bool tornDown_ = false;    // going: gets no lifecycle callback again (Scene::tearDown)
    uint64_t sceneOrder_ = 0;  // registration order in the scene, the order of every hook
    uint8_t unusedHooks_ = 0;  // bits by HookList
    uint8_t listed_ = 0;       // bits by HookList: in that list, or joining it
    std::vector<uint64_t> routineIds_;
};

}  // namespace engine
