#pragma once

#include <functional>
#include <map>
#include <set>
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
// operations when it is created; they go with it. Each keeps its parameter types, so a call can be
// checked without running it.
class Operations : public Service {
public:
    enum class ParamType { Int, Float, Bool, String };

    explicit Operations(Runtime& runtime) : runtime_(runtime) {}

    template <class... Params>
    void add(Component& owner, std::string name, std::type_identity_t<std::function<void(Params...)>> fn) {
        Entry entry{&owner, owner.gameObject().lifetime(), {paramType<std::decay_t<Params>>()...},
                    [fn = std::move(fn)](const OperationArgs& args) {
                        invokeTyped<Params...>(fn, args, std::index_sequence_for<Params...>{});
                    }};
        entries_[std::move(name)].push_back(std::move(entry));
    }

    // Calls the operation of the one live instance that registered it (or of `target` when given).
    void call(std::string_view name, const OperationArgs& args, const Component* target = nullptr);
    // Throws what call would throw before running anything: an unknown operation, a missing
    // instance, wrong arguments.
    void check(std::string_view name, const OperationArgs& args, const Component* target = nullptr);
    bool has(std::string_view name);
    // What a call without a target reaches now: the operations with one live instance, by name.
    struct Callable {
        std::string name;
        std::vector<ParamType> params;
    };
    std::vector<Callable> callable();

    // A scene binding that cannot be carried out: logged the first time only, so a broken button
    // pressed again does not flood the log.
    void reportBindingFailure(const std::string& problem);

private:
    struct Entry {
        Component* owner;
        std::weak_ptr<const void> life;
        std::vector<ParamType> params;
        std::function<void(const OperationArgs&)> invoke;
    };

    template <class V>
    static constexpr ParamType paramType() {
        if constexpr (std::is_same_v<V, int>) return ParamType::Int;
        else if constexpr (std::is_same_v<V, float>) return ParamType::Float;
        else if constexpr (std::is_same_v<V, bool>) return ParamType::Bool;
        else {
            static_assert(std::is_same_v<V, std::string>, "operations take int, float, bool or string");
            return ParamType::String;
        }
    }
    // Arguments already checked against the parameter types.
    template <class T>
    static std::decay_t<T> convert(const OperationArg& arg) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, float>)
            if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        return std::get<V>(arg);
    }
    template <class... Params, size_t... I>
    static void invokeTyped(const std::function<void(Params...)>& fn, const OperationArgs& args,
                            std::index_sequence<I...>) {
        fn(convert<Params>(args[I])...);
    }

    void prune(std::vector<Entry>& entries);
    // The entry a call goes to, its arguments checked.
    const Entry& resolve(std::string_view name, const OperationArgs& args, const Component* target);

    Runtime& runtime_;
    std::map<std::string, std::vector<Entry>, std::less<>> entries_;
    std::set<std::string, std::less<>> reportedFailures_;
};

// What a scene button calls: an operation by name with fixed arguments, on a given component or on
// the single instance that registered it. A binding that cannot be carried out is reported and
// skipped: a broken button must not end the game.
struct OperationBinding {
    std::string operation;
    OperationArgs args;
    const Component* target = nullptr;

    void invoke(Runtime& runtime) const;
};

}  // namespace engine
