#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Runtime;

// What a built scene gets wrong before anyone plays it: a reference a component cannot work
// without, an operation a binding names that nobody registered, a sound or animation event that
// does not exist. Components report into it from Component::checkScene; tests walk every scene.
class SceneCheck {
public:
    explicit SceneCheck(Runtime& runtime) : runtime_(runtime) {}
    Runtime& runtime() const { return runtime_; }

    // A reference the component needs; references that are truly optional are not required.
    template <class T>
    void require(const Component& owner, std::string_view field, const T* reference) {
        if (!reference) fail(owner, std::string(field) + " is not set");
    }
    void fail(const Component& owner, std::string message);

    const std::vector<std::string>& problems() const { return problems_; }
    bool ok() const { return problems_.empty(); }

private:
    Runtime& runtime_;
    std::vector<std::string> problems_;
};

}  // namespace engine
