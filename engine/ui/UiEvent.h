#pragma once

#include <functional>
#include <vector>

#include "engine/core/Operations.h"

namespace engine {

// What a widget event calls: callbacks added by code and operations bound by the scene.
template <class... Args>
class UiEvent {
public:
    void add(std::function<void(Args...)> callback) { callbacks_.push_back(std::move(callback)); }
    void bind(OperationBinding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<OperationBinding>& bindings() const { return bindings_; }
    void clear() {
        callbacks_.clear();
        bindings_.clear();
    }

    // Copies first: a callback may add to or clear the event it is called from.
    void invoke(Runtime& runtime, Args... args) const {
        const auto callbacks = callbacks_;
        const auto bindings = bindings_;
        for (const auto& callback : callbacks) callback(args...);
        for (const auto& binding : bindings) binding.invoke(runtime);
    }

private:
    std::vector<std::function<void(Args...)>> callbacks_;
    std::vector<OperationBinding> bindings_;
};

}  // namespace engine
