#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Operations.h"
#include "engine/core/SceneCheck.h"

namespace content {

// Calls its bound operations once, on its first frame: start-up steps that the scene asks for, such
// as the first drawing of HUD parts that the game redraws only when they change.
class StartBindings : public engine::Component {
public:
    std::vector<engine::OperationBinding> bindings;

    void checkScene(engine::SceneCheck& check) const override { check.requireOperations(*this, "bindings", bindings); }

protected:
    void start() override {
        for (const engine::OperationBinding& binding : bindings) binding.invoke(runtime());
    }
};

}  // namespace content
