#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Operations.h"
#include "engine/core/SceneCheck.h"

namespace engine {

// Calls its bound operations once, on its first frame: start-up steps that the scene asks for, such
// as the first drawing of HUD parts that the game redraws only when they change.
class StartBindings : public Component {
public:
    std::vector<OperationBinding> bindings;

    void checkScene(SceneCheck& check) const override { check.requireOperations(*this, "bindings", bindings); }

protected:
    void start() override {
        for (const OperationBinding& binding : bindings) binding.invoke(runtime());
    }
};

}  // namespace engine
