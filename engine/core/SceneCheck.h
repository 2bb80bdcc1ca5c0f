#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Runtime;
class Scene;
struct OperationBinding;

// What a built scene gets wrong before anyone plays it: a reference a component cannot work
// without, an operation a binding names that nobody registered, a sound or animation event that
// does not exist. Components report into it from Component::checkScene; tests walk every scene.
class SceneCheck {
public:
    explicit SceneCheck(Runtime& runtime) : runtime_(runtime) {}
    Runtime& runtime() const { return runtime_; }

    // Asks every component of the scene, inactive ones included.
    void checkAll(const Scene& scene);

    // A reference the component needs; references that are truly optional are not required.
    template <class T>
    void require(const Component& owner, std::string_view field, const T* reference) {
        if (!reference) fail(owner, std::string(field) + " is not set");
    }
    // A list the component needs whole: not empty, no entry unset.
    template <class T>
    void requireEach(const Component& owner, std::string_view field, const std::vector<T*>& references) {
        if (references.empty()) fail(owner, std::string(field) + " is empty");
        for (size_t i = 0; i < references.size(); ++i)
            require(owner, std::string(field) + "[" + std::to_string(i) + "]", references[i]);
    }
    // The bindings of one event: each names a live operation and fits its parameters.
    void requireOperations(const Component& owner, std::string_view event, const std::vector<OperationBinding>& bindings);
    void fail(const Component& owner, std::string message);

    const std::vector<std::string>& problems() const { return problems_; }
    bool ok() const { return problems_.empty(); }

private:
    Runtime& runtime_;
    std::vector<std::string> problems_;
};

}  // namespace engine
