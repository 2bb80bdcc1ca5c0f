/*
 * Checks number formatting with pattern strings, where 0 is a digit that is always shown and # one
 * that is shown only when needed. Each test passes a table of value, pattern and expected text to
 * one shared loop. The tables are split by number type, because limits, signs and rounding differ
 * between integers, doubles and floats.
 */
#include "engine/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

template <typename T>
struct Case {
    T value;
    const char* format;
    std::string expected;
};

// T is named at each call, since it cannot be deduced from a braced list, and it decides the type
// that formatNumber receives.
template <typename T>
void expectAll(const std::vector<Case<T>>& cases) {
    for (const Case<T>& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.format), c.expected) << c.value << " with \"" << c.format << '"';
    }
}

// The largest 64-bit value is included because a detour through double would lose its last digits.
// Quoted or escaped characters are copied as text and take no digit.
TEST(NumberFormat, UnsignedIntegers) {
    expectAll<uint64_t>({
        {0, "#,###", ""},
        {7, "#,###", "7"},
        {999, "#,###", "999"},
        {1234, "#,###", "1,234"},
        {1234567, "#,###", "1,234,567"},
        {18446744073709551615u, "#,###", "18,446,744,073,709,551,615"},
        {18446744073709551615u, "0", "18446744073709551615"},
        {1500, "+#,###", "+1,500"},
        {0, "#,##0", "0"},
        {5, "00", "05"},
        {0, "00", "00"},
        {123, "00", "123"},
        {12345, "##-##", "123-45"},  // surplus digits go to the first placeholder
        {1234, "0.00", "1234.00"},
        {3, "0%", "300%"},
        {5, "'#'0", "#5"},
        {5, "\"0\"0", "05"},
        {5, "\\#0 pts", "#5 pts"},
    });
}

// The smallest int64_t has no positive counterpart in its own type, so its sign cannot simply be
// dropped by negating it.
TEST(NumberFormat, SignedIntegers) {
    expectAll<int64_t>({
        {-1500, "#,###", "-1,500"},
        {-7, "00", "-07"},
        {0, "#,###", ""},
        {std::numeric_limits<int64_t>::min(), "#,###", "-9,223,372,036,854,775,808"},
        {std::numeric_limits<int64_t>::max(), "0", "9223372036854775807"},
    });
}

// Rounding follows the short decimal form of the value, not its exact binary one, so 1.005 gives
// 1.01. Percent patterns multiply by 100 first: 0.05 is shown as 05.00%.
TEST(NumberFormat, Doubles) {
    expectAll<double>({
        {1.95, "0.0", "2.0"},
        {0.05, "0.0", "0.1"},     // binary value lies above 0.05, but halves round away from zero
        {1.005, "0.00", "1.01"},  // binary value lies below 1.005
        {2 - 0.1 * 3, "0.00", "1.70"},
        {2 - 0.1 * 3, "0.0", "1.7"},
        {0.0, "0.0", "0.0"},
        {-2.5, "0", "-3"},
        {-0.004, "0.00", "0.00"},  // no sign on a value that shows as zero
        {9.999, "0.00", "10.00"},
        {0.4, "#", ""},
        {0.5, "#", "1"},
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {0.25, ".00", ".25"},
        {12.25, ".00", "12.25"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1e20, "#,###", "100,000,000,000,000,000,000"},
        {0.5, "Exp 00.00%", "Exp 50.00%"},
        {0.05, "Exp 00.00%", "Exp 05.00%"},
        {1.0, "Exp 00.00%", "Exp 100.00%"},
        {std::nan(""), "0.0", "NaN"},
        {-std::numeric_limits<double>::infinity(), "0.0", "-Infinity"},
    });
}

TEST(NumberFormat, FloatsRoundTheirOwnDigits) {
    expectAll<float>({
        {0.35f, "0.0", "0.4"},  // as a double it would be 0.3499999940…
        {0.05f, "Exp 00.00%", "Exp 05.00%"},
        {1.0f / 3, "Exp 00.00%", "Exp 33.33%"},
        {2.0f - 0.1f * 3, "0.00", "1.70"},
    });
}

// Plain int and unsigned arguments must work without a cast. formatCount shows zero as "0", where
// the pattern #,### alone would give an empty string.
TEST(NumberFormat, OtherIntegerTypesAndCounts) {
    EXPECT_EQ(formatNumber(5, "00"), "05");
    EXPECT_EQ(formatNumber(-3, "0"), "-3");
    EXPECT_EQ(formatNumber(12u, "00"), "12");
    EXPECT_EQ(formatCount(0), "0");
    EXPECT_EQ(formatCount(1234), "1,234");
}

}  // namespace
}  // namespace engine
