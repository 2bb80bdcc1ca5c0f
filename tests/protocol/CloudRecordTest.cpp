/*
 * Checks that a cloud record survives the trip to JSON and back, and that the parser refuses text
 * that breaks the format or a member's range. The writing and round trip tests share one record
 * filled with large and limiting values. The refusal table instead starts from a small valid
 * record and alters one member in its text, so that most cases break a single rule. It compares
 * the error text too, so a case refused for the wrong reason still fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/CloudRecord.h"

using protocol::CloudRecord;
using protocol::parseCloudRecord;
using protocol::toJson;

namespace {

// Stage 31, creature level 30, userSkillID_03Lv 15 and 3600 seconds each sit one below a value the
// refusal table rejects, so the two tests pin those limits from both sides.
CloudRecord extremes() {
    CloudRecord r;
    r.isInfinityRaid = true;
    r.infinityTotalDamage = protocol::kUInt64Max;
    r.userSwordId = 43;
    r.currentStageId = 31;
    r.goldMedal = protocol::kUInt64Max;
    // Differs from goldMedal by one, so swapped members would show up. A pass through double would
    // round both to 2^64.
    r.gem = protocol::kUInt64Max - 1;
    r.remainMonsterHp = 2'000'000'000'000'000'000ull;
    r.potion_04 = std::numeric_limits<std::int32_t>::max();
    r.creatureLv = 30;
    r.userSkillID_01Lv = 99'999;
    r.userSkillID_03Lv = 15;
    r.creatureHatchingRemainSec = 3600;
    return r;
}

// The text of a valid record with one member's value replaced, or the member removed when
// `value` is empty.
std::string withMember(const std::string& name, const std::string& value) {
    // Sword id 0 is refused, so the base record sets its own ids. The name passed in must be one
    // that toJson writes.
    std::string json = toJson(CloudRecord{.userSwordId = 1, .currentStageId = 1});
    std::size_t start = json.find("\"" + name + "\":");
    // The old value runs to the next comma or brace, which is right for plain numbers and
    // booleans, as they contain neither.
    std::size_t end = json.find_first_of(",}", start);
    // The value goes in as raw text, so it can bring further members along: 0,"gem":5 for gem
    // yields that member twice.
    if (!value.empty()) return json.replace(start, end - start, "\"" + name + "\":" + value);
    if (json[end] == ',')
        ++end;
    else
        --start;  // the last member: take the comma before it
    return json.erase(start, end - start);
}

}  // namespace

TEST(CloudRecordTest, WritesCompactJsonInOrderWithPlainIntegers) {
    const std::string json = toJson(extremes());
    EXPECT_TRUE(
        json.starts_with(R"({"isInfinityRaid":true,"infinityBadge":0,"infinityTotalDamage":18446744073709551615,)"));
    EXPECT_TRUE(
        json.ends_with(R"("creatureLv":30,"currentLvGetMedalInRequireAmount":0,"creatureHatchingRemainSec":3600})"));
    EXPECT_EQ(json.find(' '), std::string::npos);
}

TEST(CloudRecordTest, ExtremesReadBackExactly) {
    const auto parsed = parseCloudRecord(toJson(extremes()));
    // Stops the test here on failure, because the next check dereferences the record.
    ASSERT_TRUE(parsed.record) << parsed.error;
    EXPECT_EQ(*parsed.record, extremes());
}

TEST(CloudRecordTest, MemberOrderAndBlanksDoNotMatter) {
    const std::string json = withMember("gem", "");
    // Removing gem first matters, since a member that appears twice is refused. The substr(1)
    // drops the old opening brace, as the new text supplies its own.
    const auto parsed = parseCloudRecord("{ \"gem\" : 7 ,\n" + json.substr(1));
    ASSERT_TRUE(parsed.record) << parsed.error;
    EXPECT_EQ(parsed.record->gem, 7u);
}

TEST(CloudRecordTest, RefusesWhatIsNotARecord) {
    struct Case {
        const char* what;
        std::string json;
        const char* error;
    };
    const std::string valid = withMember("gem", "0");
    // For gem, 18446744073709551616 is 2^64 and fails as not a whole number, while -1 is read as a
    // number and then fails the range check.
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"cut short", valid.substr(0, 40), "not JSON"},
        {"trailing text", valid + "x", "not JSON"},
        {"two objects", valid + valid, "not JSON"},
        {"an array", "[" + valid + "]", "not one flat JSON object"},
        {"a number", "5", "not one flat JSON object"},
        {"a member missing", withMember("gem", ""), "member 'gem' is missing"},
        {"an unknown member", withMember("gem", "0,\"cheat\":1"), "unknown member 'cheat'"},
        {"a member twice", withMember("gem", "0,\"gem\":5"), "member 'gem' appears twice"},
        {"a nested object", withMember("gem", "{}"), "member 'gem' must be an unsigned whole number"},
        {"a string number", withMember("gem", "\"5\""), "member 'gem' must be an unsigned whole number"},
        {"null", withMember("potion_01", "null"), "member 'potion_01' must be a whole number"},
        {"a number for a bool", withMember("isBuyNoAd", "1"), "member 'isBuyNoAd' must be true or false"},
        {"a bool for a number", withMember("gem", "true"), "member 'gem' must be an unsigned whole number"},
        {"a fraction", withMember("gem", "1.5"), "member 'gem' must be a whole number"},
        {"exponent form", withMember("gem", "1e3"), "member 'gem' must be a whole number"},
        {"uint64 overflow", withMember("gem", "18446744073709551616"), "member 'gem' must be a whole number"},
        {"negative uint64", withMember("gem", "-1"), "member 'gem' is out of range"},
        {"int32 overflow", withMember("potion_01", "2147483648"), "member 'potion_01' is out of range"},
        {"int32 underflow", withMember("potion_03", "-2147483649"), "out of range"},
        {"negative count", withMember("potion_02", "-1"), "member 'potion_02' is out of range"},
        {"sword id 0", withMember("userSwordId", "0"), "member 'userSwordId' is out of range"},
        {"stage past the endless raid", withMember("currentStageId", "32"), "member 'currentStageId' is out of range"},
        {"creature past its last level", withMember("creatureLv", "31"), "member 'creatureLv' is out of range"},
        {"a skill past its cap", withMember("userSkillID_03Lv", "16"), "member 'userSkillID_03Lv' is out of range"},
        {"an egg countdown below 0", withMember("creatureHatchingRemainSec", "-1"), "out of range"},
        {"an egg countdown past an hour", withMember("creatureHatchingRemainSec", "3601"), "out of range"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseCloudRecord(c.json);
        EXPECT_FALSE(parsed.record) << c.what;
        // The expected text need only occur somewhere in the error, which lets some cases give
        // just "out of range".
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.what << ": " << parsed.error;
    }
}
