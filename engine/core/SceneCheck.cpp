/*
 * Collects scene problems as readable lines. checkAll hands this object to each component's
 * checkScene, which reports back through requireOperations or fail. Every message ends in
 * problems_ in the order of the walk, and a second checkAll adds to the first.
 */
#include "engine/core/SceneCheck.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneCheck::checkAll(const Scene& scene) {
    for (const auto& root : scene.roots())
        for (const Component* component : root->getComponentsInChildren<Component>(true)) component->checkScene(*this);
}

void SceneCheck::requireOperations(const Component& owner, std::string_view event,
                                   const std::vector<OperationBinding>& bindings) {
    Operations& operations = runtime_.service<Operations>();
    for (const OperationBinding& binding : bindings) {
        // The try sits inside the loop, so one bad binding does not hide those after it.
        try {
            operations.check(binding.operation, binding.args, binding.target);
        } catch (const OperationError& problem) {
            fail(owner, std::string(event) + ": " + problem.what());
        }
    }
}

namespace {

// The class name as written, to tell the components of one object apart.
std::string className(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. On failure the
    // mangled name is returned instead.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

}  // namespace

void SceneCheck::fail(const Component& owner, std::string message) {
    // For example "HUD (engine::StartBindings): bindings: " and then the operation's error.
    problems_.push_back(owner.gameObject().name() + " (" + className(owner) + "): " + std::move(message));
}

}  // namespace engine
