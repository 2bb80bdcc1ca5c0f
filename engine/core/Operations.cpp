#include "engine/core/Operations.h"

#include <algorithm>

namespace engine {

std::string describe(const OperationArg& arg) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return "the string \"" + v + "\"";
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, int>) return "the int " + std::to_string(v);
            else return "the float " + std::to_string(v);
        },
        arg);
}

void Operations::prune(std::vector<Entry>& entries) {
    std::erase_if(entries, [](const Entry& e) { return e.life.expired() || e.owner->gameObject().isDestroyed(); });
}

bool Operations::has(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    prune(it->second);
    return !it->second.empty();
}

void Operations::call(std::string_view name, const OperationArgs& args, const Component* target) {
    auto it = entries_.find(name);
    if (it != entries_.end()) prune(it->second);
    if (it == entries_.end() || it->second.empty()) throw OperationError("unknown operation " + std::string(name));
    auto& entries = it->second;
    if (target) {
        auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.owner == target; });
        if (found == entries.end())
            throw OperationError(std::string(name) + " is not an operation of the bound component");
        auto invoke = found->invoke;  // the call may register or remove operations
        invoke(args);
        return;
    }
    if (entries.size() > 1)
        throw OperationError(std::string(name) + " has " + std::to_string(entries.size()) +
                             " instances; bind it to one of them");
    auto invoke = entries.front().invoke;
    invoke(args);
}

}  // namespace engine
