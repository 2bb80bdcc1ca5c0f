/*
 * Ties the persisted player state to the tools' schema and implements the parts of DataManager
 * that are not generated in its header. The schema declarations expand the same key list as the
 * properties, so both agree on encoding, default and range. Skill levels are reached by id through
 * those generated properties, which keeps their range check on reading and their write stop.
 * Unsigned 64-bit values are stored as text and pass through a strict parse, with the key's
 * default for text that fails it.
 */
#include "game/data/DataManager.h"

#include <array>
#include <charconv>

#include "engine/core/Scene.h"
#include "engine/core/StateSchema.h"

namespace game {

namespace {

using engine::StateSchema;

// Tools read a stored value as its property does: a number into the key's range, a text within
// its length.
template <class T>
StateSchema::Usable usableIn(const StoredRange& range, const T& fallback) {
    // An unrestricted key gets no conversion, since apply would hand its value back unchanged.
    if (range.any()) return {};
    return [range, fallback](const engine::StateValue& stored) -> engine::StateValue {
        if constexpr (std::is_same_v<T, int>)
            return int64_t{range.apply(static_cast<int>(std::get<int64_t>(stored)), fallback)};
        else
            return range.apply(std::get<T>(stored), fallback);
    };
}

template <class T>
void declareKey(StateSchema& schema, const char* key, const T& fallback, const StoredRange& range) {
    if constexpr (std::is_same_v<T, bool>) schema.addKey(key, StateSchema::Encoding::Bool, fallback);
    else if constexpr (std::is_same_v<T, int>)
        schema.addKey(key, StateSchema::Encoding::Int, int64_t{fallback}, usableIn(range, fallback));
    else if constexpr (std::is_same_v<T, float>)
        schema.addKey(key, StateSchema::Encoding::Float, fallback, usableIn(range, fallback));
    else if constexpr (std::is_same_v<T, uint64_t>) schema.addKey(key, StateSchema::Encoding::U64Text, fallback);
    else schema.addKey(key, StateSchema::Encoding::Text, std::string(fallback), usableIn(range, std::string(fallback)));
}

// Plain decimal digits only: no sign, no spaces, no separators, within 64 bits.
bool parseDecimal(const std::string& text, uint64_t& value) {
    const char* end = text.data() + text.size();
    // Parsing stops at the first non-digit, so "12x" leaves 12 in value yet fails the end check;
    // 18446744073709551616, one past the maximum, fails with an error. Use value only when the
    // result is true.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

namespace {

struct SkillLevelKey {
    int (DataManager::*get)() const;
    void (DataManager::*set)(const int&);
};
// Row order is the id order, as lookups index by id minus one. A larger kSkillCount without a new
// row would leave null member pointers that isSkillId lets through.
constexpr std::array<SkillLevelKey, DataManager::kSkillCount> kSkillLevelKeys{{
    {&DataManager::userSkillID_01Lv, &DataManager::setUserSkillID_01Lv},
    {&DataManager::userSkillID_02Lv, &DataManager::setUserSkillID_02Lv},
    {&DataManager::userSkillID_03Lv, &DataManager::setUserSkillID_03Lv},
    {&DataManager::userSkillID_04Lv, &DataManager::setUserSkillID_04Lv},
    {&DataManager::userSkillID_05Lv, &DataManager::setUserSkillID_05Lv},
    {&DataManager::userSkillID_06Lv, &DataManager::setUserSkillID_06Lv},
    {&DataManager::userSkillID_07Lv, &DataManager::setUserSkillID_07Lv},
    {&DataManager::userSkillID_08Lv, &DataManager::setUserSkillID_08Lv},
}};

bool isSkillId(int skillId) { return skillId >= 1 && skillId <= DataManager::kSkillCount; }

}  // namespace

int DataManager::skillLevel(int skillId) const {
    // The getter clamps to the skill's cap: a stored 60 for skill 2 reads as 50.
    return isSkillId(skillId) ? (this->*kSkillLevelKeys[static_cast<size_t>(skillId - 1)].get)() : 0;
}

void DataManager::setSkillLevel(int skillId, int level) {
    // The level is stored as given; the cap applies only when it is read back.
    if (isSkillId(skillId)) (this->*kSkillLevelKeys[static_cast<size_t>(skillId - 1)].set)(level);
}

void declarePlayerStateKeys(StateSchema& schema) {
#define ANVIL_DECLARE_KEY(Type, name, setter, fallback, range) declareKey<Type>(schema, "__" #name, fallback, range);
    ANVIL_PLAYER_STATE_KEYS(ANVIL_DECLARE_KEY)
#undef ANVIL_DECLARE_KEY
}

void DataManager::awake() { scene().registerInstance(*this); }

uint64_t DataManager::readU64(std::string_view key, uint64_t fallback) const {
    const engine::SettingsStore::Value* stored = runtime().store().find(key);
    if (!stored) return fallback;
    const auto* text = std::get_if<std::string>(stored);
    uint64_t value = 0;
    if (text && parseDecimal(*text, value)) return value;

    // emplace reports true only for a key's first insertion, which limits the warning to once per
    // DataManager.
    if (warnedKeys_.emplace(key).second) {
        const std::string held = text ? "'" + *text + "'" : std::string("a value that is not text");
        runtime().log().warning("player state: " + std::string(key) + " holds " + held +
                                ", not an unsigned 64-bit number; reading " + std::to_string(fallback));
    }
    return fallback;
}

}  // namespace game
