#include "engine/core/SceneCheck.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void SceneCheck::fail(const Component& owner, std::string message) {
    problems_.push_back(owner.gameObject().name() + ": " + std::move(message));
}

}  // namespace engine
