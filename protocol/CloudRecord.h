#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// The snapshot record of a cloud save, as the game uploads it and gets it back. It is shared by
// the game and the cloud-save service, so it depends on nothing of either.
namespace protocol {

inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::uint64_t kUInt64Max = std::numeric_limits<std::uint64_t>::max();

// Every member in the order of the JSON text: type, name, lowest and highest value the game can
// use (it reads a stored value outside as the nearest one inside, so a record must not carry one).
// Ids start at 1 and counts and levels at 0; the endless raid keeps stage 31, the creature has
// levels 0 to 30, each skill its own cap, and the egg's countdown runs down from an hour to 0.
// The game checks at build time that these are the ranges it reads its stored values into.
// clang-format off
#define ANVIL_CLOUD_RECORD_FIELDS(FIELD)                                                   \
    FIELD(bool,          isInfinityRaid,                   0, 1)                           \
    FIELD(std::int32_t,  infinityBadge,                    0, protocol::kInt32Max)         \
    FIELD(std::uint64_t, infinityTotalDamage,              0, protocol::kUInt64Max)        \
    FIELD(std::int32_t,  userSwordId,                      1, protocol::kInt32Max)         \
    FIELD(std::int32_t,  userSwordLv,                      0, protocol::kInt32Max)         \
    FIELD(bool,          isBuyNoAd,                        0, 1)                           \
    FIELD(bool,          isBuyPackA,                       0, 1)                           \
    FIELD(bool,          isBuyPackS,                       0, 1)                           \
    FIELD(bool,          isBuyPackZ,                       0, 1)                           \
    FIELD(bool,          isBuySpirit_1,                    0, 1)                           \
    FIELD(bool,          isBuySpirit_2,                    0, 1)                           \
    FIELD(bool,          isBuySpirit_3,                    0, 1)                           \
    FIELD(bool,          isBuySnowman,                     0, 1)                           \
    FIELD(std::int32_t,  currentStageId,                   1, 31)                          \
    FIELD(std::uint64_t, goldMedal,                        0, protocol::kUInt64Max)        \
    FIELD(std::uint64_t, gem,                              0, protocol::kUInt64Max)        \
    FIELD(std::uint64_t, remainMonsterHp,                  0, protocol::kUInt64Max)        \
    FIELD(std::uint64_t, remainHammeringCount,             0, protocol::kUInt64Max)        \
    FIELD(std::int32_t,  potion_01,                        0, protocol::kInt32Max)         \
    FIELD(std::int32_t,  potion_02,                        0, protocol::kInt32Max)         \
    FIELD(std::int32_t,  potion_03,                        0, protocol::kInt32Max)         \
    FIELD(std::int32_t,  potion_04,                        0, protocol::kInt32Max)         \
    FIELD(std::int32_t,  userSkillID_01Lv,                 0, 99999)                       \
    FIELD(std::int32_t,  userSkillID_02Lv,                 0, 50)                          \
    FIELD(std::int32_t,  userSkillID_03Lv,                 0, 15)                          \
    FIELD(std::int32_t,  userSkillID_04Lv,                 0, 120)                         \
    FIELD(std::int32_t,  userSkillID_05Lv,                 0, 99999)                       \
    FIELD(std::int32_t,  userSkillID_06Lv,                 0, 200)                         \
    FIELD(std::int32_t,  userSkillID_07Lv,                 0, 200)                         \
    FIELD(std::int32_t,  userSkillID_08Lv,                 0, 200)                         \
    FIELD(std::int32_t,  creatureLv,                       0, 30)                          \
    FIELD(std::uint64_t, currentLvGetMedalInRequireAmount, 0, protocol::kUInt64Max)        \
    FIELD(std::int32_t,  creatureHatchingRemainSec,        0, 3600)
// clang-format on

struct CloudRecord {
#define ANVIL_CLOUD_RECORD_MEMBER(type, name, lowest, highest) type name{};
    ANVIL_CLOUD_RECORD_FIELDS(ANVIL_CLOUD_RECORD_MEMBER)
#undef ANVIL_CLOUD_RECORD_MEMBER

    bool operator==(const CloudRecord&) const = default;
};

// Compact JSON: the members in order, no blanks, booleans as true/false, numbers as plain decimal
// integers (never in exponent form, up to the largest unsigned 64-bit value).
std::string toJson(const CloudRecord& record);

// A record, or the reason the text is none: it must be one JSON object holding each member
// exactly once, of its type and within its range, and nothing else.
struct RecordParse {
    std::optional<CloudRecord> record;
    std::string error;
};
RecordParse parseCloudRecord(std::string_view json);

}  // namespace protocol
