/*
 * Holds the typed settings in an ordered map in memory and tells a derived store what has changed.
 * The typed setters go through set(), which drops writes that change nothing, and the typed
 * getters through find(). The hooks changed() and clearedAll() run after the map is updated, so a
 * persistent store can note just the keys and look up their values when it commits.
 */
#include "engine/store/SettingsStore.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// No conversion between types: a key holding the int 3 read with getFloat gives the default, not
// 3.0.
template <class T>
T typedOr(const SettingsStore::Value* value, T def) {
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : def;
}

// Floats by their bits, so that writing -0 over 0 or one NaN over another is still a change.
bool identical(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x && y) return std::memcmp(x, y, sizeof(float)) == 0;
    // Values of different types are never equal, so int 1 over float 1 counts as a change.
    return a == b;
}

} // namespace

int SettingsStore::getInt(std::string_view key, int def) const {
    return typedOr(find(key), def);
}

float SettingsStore::getFloat(std::string_view key, float def) const {
    return typedOr(find(key), def);
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
    return typedOr(find(key), std::string(def));
}

void SettingsStore::setInt(std::string_view key, int value) {
    set(key, value);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    set(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    // The extracted node keeps the key's string alive for the hook after the entry has left the
    // map.
    auto removed = values_.extract(it);
    changed(removed.key());
}

void SettingsStore::deleteAll() {
    values_.clear();
    clearedAll();
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_)
        result.push_back(entry.first);
    return result;
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::replaceAll(const Values& values) {
    // Clearing comes first: a store that forgets its pending keys in clearedAll() would otherwise
    // lose the new ones.
    deleteAll();
    for (const auto& [key, value] : values)
        set(key, value);
}

bool SettingsStore::keepCopy() {
    kept_ = values_;
    return true;
}

std::optional<SettingsStore::Values> SettingsStore::keptCopy() const {
    return kept_;
}

void SettingsStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else if (identical(it->second, value))
        return; // the game rewrites unchanged values: nothing for the file to save
    else
        it->second = std::move(value);
    changed(it->first);
}

} // namespace engine
