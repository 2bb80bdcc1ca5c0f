#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

// An argument of a bound operation, as a scene binding or a script line gives it.
using OperationArg = std::variant<int, float, bool, std::string>;
using OperationArgs = std::vector<OperationArg>;

struct OperationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string describe(const OperationArg& arg);

// The scene-bindable operations of components, by "Class.Operation" name: what buttons in scene
// builders bind to and what the headless `call` command invokes. A component registers its
// operations when it is created; they go with it.
class Operations : public Service {
public:
    explicit Operations(Runtime&) {}

    template <class... Params>
    void add(Component& owner, std::string name, std::type_identity_t<std::function<void(Params...)>> fn) {
        Entry entry{&owner, owner.gameObject().lifetime(), sizeof...(Params),
                    [fn = std::move(fn), name](const OperationArgs& args) {
                        invokeTyped<Params...>(fn, args, name, std::index_sequence_for<Params...>{});
                    }};
        entries_[std::move(name)].push_back(std::move(entry));
    }

    // Calls the operation of the one live instance that registered it (or of `target` when given).
    void call(std::string_view name, const OperationArgs& args, const Component* target = nullptr);
    bool has(std::string_view name);

private:
    struct Entry {
        Component* owner;
        std::weak_ptr<const void> life;
        size_t arity;
        std::function<void(const OperationArgs&)> invoke;
    };

    template <class T>
    static std::decay_t<T> convert(const OperationArg& arg, const std::string& name, size_t index) {
        using V = std::decay_t<T>;
        if (auto* v = std::get_if<V>(&arg)) return *v;
        if constexpr (std::is_same_v<V, float>)
            if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        throw OperationError(name + ": argument " + std::to_string(index + 1) + " is " + describe(arg) +
                             ", expected " + typeName<V>());
    }
    template <class V>
    static const char* typeName() {
        if constexpr (std::is_same_v<V, int>) return "an int";
        if constexpr (std::is_same_v<V, float>) return "a float";
        if constexpr (std::is_same_v<V, bool>) return "a bool";
        if constexpr (std::is_same_v<V, std::string>) return "a string";
        return "a value";
    }
    template <class... Params, size_t... I>
    static void invokeTyped(const std::function<void(Params...)>& fn, const OperationArgs& args,
                            const std::string& name, std::index_sequence<I...>) {
        if (args.size() != sizeof...(Params))
            throw OperationError(name + " takes " + std::to_string(sizeof...(Params)) + " argument(s), got " +
                                 std::to_string(args.size()));
        fn(convert<Params>(args[I], name, I)...);
    }

    void prune(std::vector<Entry>& entries);

    std::map<std::string, std::vector<Entry>, std::less<>> entries_;
};

// What a scene button calls: an operation by name with fixed arguments, on a given component or on
// the single instance that registered it.
struct OperationBinding {
    std::string operation;
    OperationArgs args;
    const Component* target = nullptr;

    void invoke(Runtime& runtime) const { runtime.service<Operations>().call(operation, args, target); }
};

}  // namespace engine
