#include "engine/audio/SoundLibrary.h"

namespace engine {

void SoundLibrary::add(std::string name, Recipe recipe) {
    entries_.insert_or_assign(std::move(name), Entry{std::move(recipe), nullptr});
}

bool SoundLibrary::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

ClipPtr SoundLibrary::get(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    if (!it->second.clip) it->second.clip = it->second.recipe().clip(it->first);
    return it->second.clip;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

}  // namespace engine
