#pragma once

#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// Shows or hides the UI elements of that name (category "Uncategorized"); a scene without one logs a
// warning and goes on.
void showOrHideNamed(engine::Runtime& runtime, std::string_view name, bool on, bool instant);

}  // namespace game
