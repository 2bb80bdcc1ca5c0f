/*
 * Keeps declared keys and fields in vectors searched by name; declaring a name again replaces its
 * entry in place, so the order stays that of first declaration.
 */
#include "engine/core/StateSchema.h"

#include <algorithm>

namespace engine {

void StateSchema::addKey(std::string name, Encoding encoding, StateValue defaultValue, Usable usable) {
    // Built before the search, which has to compare with key.name because name has been moved from
    // by then.
    Key key{std::move(name), encoding, std::move(defaultValue), std::move(usable)};
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Key& k) { return k.name == key.name; });
    if (it != keys_.end())
        *it = std::move(key);
    else
        keys_.push_back(std::move(key));
}

void StateSchema::addField(std::string name, std::function<StateValue()> read) {
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == name; });
    if (it != fields_.end())
        it->read = std::move(read);
    else
        fields_.push_back({std::move(name), std::move(read)});
}

const StateSchema::Key* StateSchema::findKey(std::string_view name) const {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Key& k) { return k.name == name; });
    return it == keys_.end() ? nullptr : &*it;
}

}  // namespace engine
