/*
 * Maps names to recipes and turns a recipe into a cached clip when get() first asks for it. An
 * entry made on first use runs its recipe inside get(); one made later gets an unmade clip, which
 * makeAsTold() leaves alone, hands to a thread or makes on the spot. The cached clip and the
 * threads are mutable, so get() can be const.
 */
#include "engine/audio/SoundLibrary.h"

namespace engine {

void SoundLibrary::add(std::string name, Recipe recipe, Making making) {
    entries_.insert_or_assign(std::move(name), Entry{std::move(recipe), making, nullptr});
}

void SoundLibrary::setLaterMaking(LaterMaking making) {
    laterMaking_ = making;
    // Only clips already handed out need this; the others meet the new setting in get().
    for (const auto& [name, entry] : entries_)
        if (entry.making == Making::Later && entry.clip && !entry.clip->ready()) makeAsTold(entry.clip);
}

SoundLibrary::Made SoundLibrary::madeOnFirstUse() const {
    Made made;
    for (const auto& [name, entry] : entries_)
        if (entry.making == Making::OnFirstUse && entry.clip) made.emplace(name, entry.clip);
    return made;
}

void SoundLibrary::reuse(const Made& clips) {
    for (const auto& [name, clip] : clips)
        if (auto it = entries_.find(name);
            it != entries_.end() && it->second.making == Making::OnFirstUse && !it->second.clip)
            it->second.clip = clip;
}

bool SoundLibrary::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

ClipPtr SoundLibrary::get(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    const Entry& entry = it->second;
    if (entry.clip) return entry.clip;
    if (entry.making == Making::OnFirstUse) return entry.clip = entry.recipe().centre().clip(it->first);
    // The clip carries its own copy of the recipe, so add() may replace the entry before the
    // samples are made.
    entry.clip =
        std::make_shared<const AudioClip>(it->first, [recipe = entry.recipe] { return recipe().centre().samples(); });
    makeAsTold(entry.clip);
    return entry.clip;
}

void SoundLibrary::makeAsTold(const ClipPtr& clip) const {
    switch (laterMaking_) {
        case LaterMaking::WhenRead: break;
        // The thread holds its own ClipPtr, which keeps the clip alive until it is made.
        case LaterMaking::OnWorker: workers_.emplace_back([clip] { clip->make(); }); break;
        case LaterMaking::AtOnce: clip->make(); break;
    }
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

}  // namespace engine
