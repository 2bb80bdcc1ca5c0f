/*
 * Translates between the player state in DataManager and the record that travels as cloud save
 * text. One macro list pairs each record member with its getter and setter, and the same list is
 * expanded for the compile-time checks, for the constructor that takes a snapshot and for writeTo,
 * so reading and writing cannot drift apart. The checks compare that list with the record's own
 * field list: first names and order, then ranges. fromJson turns received text into a record
 * without touching the player state; writeTo is the step that changes it, and committing the store
 * is left to the caller.
 */
#include "game/cloud/DataConverter.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>

#include "game/data/DataManager.h"

namespace game {

// Each record member with the player-state property it is read from and written to, in the
// order of the record. The medal balance is written to the new-format key; what it is read from
// is decided below.
#define ANVIL_CLOUD_RECORD_PROPERTIES(PROPERTY)                                                                       \
    PROPERTY(isInfinityRaid, isInfinityRaid, setIsInfinityRaid)                                                       \
    PROPERTY(infinityBadge, infinityBadge, setInfinityBadge)                                                          \
    PROPERTY(infinityTotalDamage, infinityTotalDamage, setInfinityTotalDamage)                                        \
    PROPERTY(userSwordId, userSwordId, setUserSwordId)                                                                \
    PROPERTY(userSwordLv, userSwordLv, setUserSwordLv)                                                                \
    PROPERTY(isBuyNoAd, isBuyNoAd, setIsBuyNoAd)                                                                      \
    PROPERTY(isBuyPackA, isBuyPackA, setIsBuyPackA)                                                                   \
    PROPERTY(isBuyPackS, isBuyPackS, setIsBuyPackS)                                                                   \
    PROPERTY(isBuyPackZ, isBuyPackZ, setIsBuyPackZ)                                                                   \
    PROPERTY(isBuySpirit_1, isBuySpirit_1, setIsBuySpirit_1)                                                          \
    PROPERTY(isBuySpirit_2, isBuySpirit_2, setIsBuySpirit_2)                                                          \
    PROPERTY(isBuySpirit_3, isBuySpirit_3, setIsBuySpirit_3)                                                          \
    PROPERTY(isBuySnowman, isBuySnowman, setIsBuySnowman)                                                             \
    PROPERTY(currentStageId, currentStageId, setCurrentStageId)                                                       \
    PROPERTY(goldMedal, goldMedal_new, setGoldMedal_new)                                                              \
    PROPERTY(gem, gem, setGem)                                                                                        \
    PROPERTY(remainMonsterHp, remainMonsterHp, setRemainMonsterHp)                                                    \
    PROPERTY(remainHammeringCount, remainHammeringCount, setRemainHammeringCount)                                     \
    PROPERTY(potion_01, potion_01, setPotion_01)                                                                      \
    PROPERTY(potion_02, potion_02, setPotion_02)                                                                      \
    PROPERTY(potion_03, potion_03, setPotion_03)                                                                      \
    PROPERTY(potion_04, potion_04, setPotion_04)                                                                      \
    PROPERTY(userSkillID_01Lv, userSkillID_01Lv, setUserSkillID_01Lv)                                                 \
    PROPERTY(userSkillID_02Lv, userSkillID_02Lv, setUserSkillID_02Lv)                                                 \
    PROPERTY(userSkillID_03Lv, userSkillID_03Lv, setUserSkillID_03Lv)                                                 \
    PROPERTY(userSkillID_04Lv, userSkillID_04Lv, setUserSkillID_04Lv)                                                 \
    PROPERTY(userSkillID_05Lv, userSkillID_05Lv, setUserSkillID_05Lv)                                                 \
    PROPERTY(userSkillID_06Lv, userSkillID_06Lv, setUserSkillID_06Lv)                                                 \
    PROPERTY(userSkillID_07Lv, userSkillID_07Lv, setUserSkillID_07Lv)                                                 \
    PROPERTY(userSkillID_08Lv, userSkillID_08Lv, setUserSkillID_08Lv)                                                 \
    PROPERTY(creatureLv, currentCreatureLv, setCurrentCreatureLv)                                                     \
    PROPERTY(currentLvGetMedalInRequireAmount, currentLvGetMedalInRequireAmount, setCurrentLvGetMedalInRequireAmount) \
    PROPERTY(creatureHatchingRemainSec, creatureHatchingRemainSec, setCreatureHatchingRemainSec)

namespace {
// The trailing dots swallow the arguments that are not needed, so a list can gain a column without
// a change here. The comma ends each array element, and the one left after the last element is
// legal in an initializer.
#define ANVIL_CLOUD_RECORD_NAME(type, member, ...) std::string_view(#member),
#define ANVIL_CLOUD_PROPERTY_NAME(member, ...) std::string_view(#member),
constexpr std::string_view kRecordMembers[] = {ANVIL_CLOUD_RECORD_FIELDS(ANVIL_CLOUD_RECORD_NAME)};
constexpr std::string_view kPropertyMembers[] = {ANVIL_CLOUD_RECORD_PROPERTIES(ANVIL_CLOUD_PROPERTY_NAME)};
#undef ANVIL_CLOUD_PROPERTY_NAME
#undef ANVIL_CLOUD_RECORD_NAME
// The four-iterator form also compares lengths, so a member missing at the end of either list
// fails the build just as a swapped pair does. The range check below pairs rows by index and
// relies on this.
static_assert(std::equal(std::begin(kRecordMembers), std::end(kRecordMembers), std::begin(kPropertyMembers),
                         std::end(kPropertyMembers)),
              "every record member, in the record's order, needs its player-state property");

// A record carries only values the game can use: each whole-number member's range is the one its
// property reads the store into (an open end of the property's range is the end of int32).
struct Int32Range {
    // Set only for members of type std::int32_t; the range check skips the others.
    bool int32 = false;
    // Every int32 value is exact in a double, so the check can compare the ends with != and no
    // tolerance. A 64-bit limit above 2^53 could be rounded here, which does no harm because such
    // rows are not compared.
    double lowest = 0, highest = 0;
};
#define ANVIL_CLOUD_RECORD_RANGE(type, member, lowest, highest) \
    Int32Range{std::is_same_v<type, std::int32_t>, static_cast<double>(lowest), static_cast<double>(highest)},
// Built from the getter's name, not the member's: creatureLv looks up currentCreatureLv_range and
// goldMedal looks up goldMedal_new_range. A property added to the list therefore needs a constant
// of that form in DataManager.
#define ANVIL_CLOUD_PROPERTY_RANGE(member, getter, setter) DataManager::getter##_range,
constexpr Int32Range kRecordRanges[] = {ANVIL_CLOUD_RECORD_FIELDS(ANVIL_CLOUD_RECORD_RANGE)};
constexpr StoredRange kPropertyRanges[] = {ANVIL_CLOUD_RECORD_PROPERTIES(ANVIL_CLOUD_PROPERTY_RANGE)};
#undef ANVIL_CLOUD_PROPERTY_RANGE
#undef ANVIL_CLOUD_RECORD_RANGE
// Runs at compile time and stops at the first row that differs.
constexpr bool recordRangesAreTheStoresRanges() {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < std::size(kRecordRanges); ++i) {
        const Int32Range& record = kRecordRanges[i];
        const StoredRange& store = kPropertyRanges[i];
        // The store's range is cut to int32 before comparing. For a store range from 1 with no
        // upper end, max(1, -2147483648) gives 1 and min(infinity, 2147483647) gives 2147483647,
        // so the record must declare exactly 1 to 2147483647; a narrower record range fails as
        // well as a wider one.
        if (record.int32 &&
            (record.lowest != std::max(store.low, kLowest) || record.highest != std::min(store.high, kHighest)))
            return false;
    }
    return true;
}
static_assert(recordRangesAreTheStoresRanges(), "a record member's range must be the range its property reads");
}  // namespace

// The list fills goldMedal from the new-format key first, and the old balance may then replace it,
// so the order of the two steps matters. The balances are not added: old 500 and new 70 give 500,
// while old 0 or -5 leaves 70.
DataConverter::DataConverter(const DataManager& data) {
#define ANVIL_CLOUD_READ(member, getter, setter) member = data.getter();
    ANVIL_CLOUD_RECORD_PROPERTIES(ANVIL_CLOUD_READ)
#undef ANVIL_CLOUD_READ
    // A balance still in the old format is the balance: the game moves it over on its next
    // medal change. A negative one was never a balance and is not widened into a fortune.
    if (data.goldMedal() > 0) goldMedal = static_cast<std::uint64_t>(data.goldMedal());
}

// On success `error` is left as the caller passed it, so the returned optional, not the text,
// tells whether parsing worked.
std::optional<DataConverter> DataConverter::fromJson(std::string_view json, std::string& error) {
    protocol::RecordParse parsed = protocol::parseCloudRecord(json);
    if (!parsed.record) {
        error = std::move(parsed.error);
        return std::nullopt;
    }
    // The conversion is spelled out because the constructor taking a CloudRecord is explicit.
    return DataConverter(*parsed.record);
}

// Calls one setter per member and does nothing more: values derived from the record, such as the
// attack damage, must be set by the caller afterwards and before its commit, as
// DataSaveAndLoad::SetDataExe does.
void DataConverter::writeTo(DataManager& data) const {
#define ANVIL_CLOUD_WRITE(member, getter, setter) data.setter(member);
    ANVIL_CLOUD_RECORD_PROPERTIES(ANVIL_CLOUD_WRITE)
#undef ANVIL_CLOUD_WRITE
}

#undef ANVIL_CLOUD_RECORD_PROPERTIES

}  // namespace game
