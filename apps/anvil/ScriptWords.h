#pragma once

#include <string>
#include <vector>

namespace anvil {

// One word of a script line; a "double quoted" word is always text, never a number or a bool.
struct ScriptWord {
    std::string text;
    bool quoted = false;
};
using ScriptWords = std::vector<ScriptWord>;

}  // namespace anvil
