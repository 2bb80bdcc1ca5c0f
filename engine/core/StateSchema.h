#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

// A value as scripts and tools see it. Fractions are floats, as the store and the clock keep them,
// so that tools can print them as the float they are.
using StateValue = std::variant<bool, int64_t, uint64_t, float, std::string>;

// What the game declares about its state for tools such as the headless driver: the persisted keys
// with their encodings and defaults, and read-only run-time fields.
class StateSchema : public Service {
public:
    enum class Encoding { Int, Bool, Float, U64Text, Text };

    // The value the game uses for a stored value of the key's encoding (one outside the key's
    // range reads as the nearest one inside); none: every such value is used as it is.
    using Usable = std::function<StateValue(const StateValue& stored)>;

    struct Key {
        std::string name;
        Encoding encoding;
        StateValue defaultValue;
        Usable usable;
    };
    struct Field {
        std::string name;
        std::function<StateValue()> read;
    };

    explicit StateSchema(Runtime&) {}

    void addKey(std::string name, Encoding encoding, StateValue defaultValue, Usable usable = {});
    void addField(std::string name, std::function<StateValue()> read);
    const Key* findKey(std::string_view name) const;
    const std::vector<Key>& keys() const { return keys_; }
    const std::vector<Field>& fields() const { return fields_; }

private:
    std::vector<Key> keys_;
    std::vector<Field> fields_;
};

}  // namespace engine
