/*
 * Finds the function a component registered under a name and runs it with arguments known only at
 * run time. Calling and checking share one lookup, which drops dead instances, settles on a single
 * entry and compares the arguments with its parameter types before anything runs. Failures there
 * are thrown as OperationError; a scene binding catches them and turns them into a warning.
 */
#include "engine/core/Operations.h"

#include <algorithm>

namespace engine {

// Words a value for error messages; std::to_string gives floats six decimals, so 1.5 reads "the
// float 1.500000".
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

namespace {

const char* typeName(Operations::ParamType type) {
    switch (type) {
    case Operations::ParamType::Int: return "an int";
    case Operations::ParamType::Float: return "a float";
    case Operations::ParamType::Bool: return "a bool";
    case Operations::ParamType::String: return "a string";
    }
    return "a value";
}

// An int passes for a float; nothing else converts.
bool accepts(Operations::ParamType type, const OperationArg& arg) {
    switch (type) {
    case Operations::ParamType::Int: return std::holds_alternative<int>(arg);
    // Must stay in step with convert, which casts the int. A type let through here that convert
    // cannot handle would make std::get throw std::bad_variant_access, which is no OperationError.
    case Operations::ParamType::Float: return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
    case Operations::ParamType::Bool: return std::holds_alternative<bool>(arg);
    case Operations::ParamType::String: return std::holds_alternative<std::string>(arg);
    }
    return false;
}

}  // namespace

void Operations::prune(std::vector<Entry>& entries) {
    // The order matters: owner is a raw pointer and may be followed only while life has not
    // expired. The second test drops objects already marked destroyed but still there until the
    // end of the frame.
    std::erase_if(entries, [](const Entry& e) { return e.life.expired() || e.owner->gameObject().isDestroyed(); });
}

// True for several live instances as well, although a call without a target would then be refused.
bool Operations::has(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    prune(it->second);
    return !it->second.empty();
}

std::vector<Operations::Callable> Operations::callable() {
    std::vector<Callable> found;
    for (auto& [name, entries] : entries_) {
        prune(entries);
        if (entries.size() == 1) found.push_back({name, entries.front().params});
    }
    return found;
}

// The returned reference points into the entry list, so it holds only until the next registration
// or pruning under that name.
const Operations::Entry& Operations::resolve(std::string_view name, const OperationArgs& args, const Component* target) {
    auto it = entries_.find(name);
    // Pruning comes before counting, so that a dead instance neither receives the call nor makes
    // the name ambiguous.
    if (it != entries_.end()) prune(it->second);
    if (it == entries_.end() || it->second.empty()) throw OperationError("unknown operation " + std::string(name));
    auto& entries = it->second;
    auto found = entries.begin();
    if (target) {
        // target is only compared by address, and the first match wins if a component registered
        // the name twice.
        found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.owner == target; });
        if (found == entries.end())
            throw OperationError(std::string(name) + " is not an operation of the bound component");
    } else if (entries.size() > 1) {
        throw OperationError(std::string(name) + " has " + std::to_string(entries.size()) +
                             " instances; bind it to one of them");
    }
    const std::vector<ParamType>& params = found->params;
    // The count must match exactly, since invokeTyped indexes the arguments without a check of its
    // own.
    if (args.size() != params.size())
        throw OperationError(std::string(name) + " takes " + std::to_string(params.size()) + " argument(s), got " +
                             std::to_string(args.size()));
    for (size_t i = 0; i < params.size(); ++i)
        if (!accepts(params[i], args[i]))
            throw OperationError(std::string(name) + ": argument " + std::to_string(i + 1) + " is " + describe(args[i]) +
                                 ", expected " + typeName(params[i]));
    return *found;
}

void Operations::call(std::string_view name, const OperationArgs& args, const Component* target) {
    // Copied, because a registration under the same name during the call could move the entries
    // and destroy the function while it runs.
    auto invoke = resolve(name, args, target).invoke;  // the call may register or remove operations
    invoke(args);
}

void Operations::check(std::string_view name, const OperationArgs& args, const Component* target) {
    resolve(name, args, target);
}

void Operations::reportBindingFailure(const std::string& problem) {
    // The whole message is the key, so the same operation failing in a different way is still
    // logged once more.
    if (reportedFailures_.insert(problem).second) runtime_.log().warning("scene binding: " + problem);
}

void OperationBinding::invoke(Runtime& runtime) const {
    Operations& operations = runtime.service<Operations>();
    try {
        operations.call(operation, args, target);
    } catch (const OperationError& failure) {
        operations.reportBindingFailure(failure.what());
    }
}

}  // namespace engine
