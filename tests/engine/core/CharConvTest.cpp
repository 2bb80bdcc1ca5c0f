/*
 * Runs the same input through engine::printf_charconv and through std::to_chars or
 * std::from_chars, and compares text, error code and end pointer. Writing is tried on chosen edge
 * values, random bit patterns and short decimals; reading on texts that stop early, overflow or
 * hold no number. Infinity and the short buffer are checked against fixed answers instead.
 */
#include "engine/core/CharConv.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The browser build's printf-made conversions must write and read exactly what the standard
// library's do, since the driver's answers and the texts on screen are made with them.
namespace {

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// value.
template <class T>
std::string standard(T value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <class T>
std::string printfMade(T value) {
    char text[64];
    const auto result = engine::printf_charconv::toChars(text, text + sizeof text, value);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(text, result.ptr);
}

// Bits must be as wide as T, because the copy below reads sizeof(T) bytes from it.
template <class T, class Bits>
std::vector<T> samples(std::vector<T> values) {
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread over the whole range of exponents, which random numbers from an
        // interval would not. For float the cast keeps the low 32 bits.
        const auto bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
    }
    // Short decimals, whose shortest form is what a player or a script writes.
    for (int i = -2000; i <= 2000; ++i) values.push_back(static_cast<T>(i) / static_cast<T>(100));
    return values;
}

TEST(CharConv, ShortestFormsAreTheStandardLibrarys) {
    for (float value : samples<float, std::uint32_t>({0.0f, -0.0f, 0.05f, 1.0f, 100.0f, 1e7f, 1.5e-5f, 1e20f,
                                                      123456.7f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -3.25f}))
        ASSERT_EQ(printfMade(value), standard(value)) << "float bits of " << standard(value);
    for (double value : samples<double, std::uint64_t>({0.0, 0.1 + 0.2, 1.7000000000000002, 1e16, 1e21, 1e-7,
                                                        123456789012345678.0, DBL_MAX, DBL_MIN, 5e-324, -1e100}))
        ASSERT_EQ(printfMade(value), standard(value));
    EXPECT_EQ(printfMade(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(printfMade(-std::numeric_limits<float>::infinity()), "-inf");
}

TEST(CharConv, APrecisionIsPrintfs) {
    // 9.995 at precision 0 carries into the exponent and gives 1e+01.
    for (double value : {0.05, 1.7000000000000002, 123456.0, 9.995, 0.0}) {
        for (int precision : {0, 2, 6, 15}) {
            char ours[64], theirs[64];
            const auto a = engine::printf_charconv::toChars(ours, ours + sizeof ours, value,
                                                            std::chars_format::scientific, precision);
            const auto b = std::to_chars(theirs, theirs + sizeof theirs, value, std::chars_format::scientific, precision);
            EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr));
        }
    }
}

TEST(CharConv, TooSmallABufferIsRefused) {
    // 0.125 needs five characters, two more than fit.
    char text[3];
    EXPECT_EQ(engine::printf_charconv::toChars(text, text + sizeof text, 0.125).ec, std::errc::value_too_large);
}

TEST(CharConv, ReadsWhatTheStandardLibraryReads) {
    // Some of these are where strtod differs from from_chars, which takes neither a leading blank
    // nor a plus sign and reads only the 0 of 0x1p3. 3.4028236e38 and 1e-50 are in range for
    // double but not for float.
    const char* inputs[] = {"1.5",   "-2e3", "0.05", ".5",   "5.",      "1e",      "1e+",   "2E-2x", "+1",
                            " 1",    "",     "-",    "x",    "inf",     "-INF",    "nan",   "infinity", "1e400",
                            "0x1p3", "1,5",  "00012", "-0", "3.4028236e38", "1e-50"};
    // Both readers get the same buffer, so their end pointers can be compared directly.
    for (const std::string input : inputs) {
        const char* end = input.data() + input.size();
        double ours = 42, theirs = 42;
        const auto a = engine::printf_charconv::fromChars(input.data(), end, ours);
        const auto b = std::from_chars(input.data(), end, theirs);
        EXPECT_EQ(a.ec, b.ec) << input;
        EXPECT_EQ(a.ptr, b.ptr) << input;
        // On an error there is no value to compare, and NaN is unequal even to itself.
        if (b.ec == std::errc{} && !std::isnan(theirs)) {
            EXPECT_EQ(ours, theirs) << input;
        }

        float oursFloat = 42, theirsFloat = 42;
        const auto c = engine::printf_charconv::fromChars(input.data(), end, oursFloat);
        const auto d = std::from_chars(input.data(), end, theirsFloat);
        EXPECT_EQ(c.ec, d.ec) << input;
        EXPECT_EQ(c.ptr, d.ptr) << input;
        if (d.ec == std::errc{} && !std::isnan(theirsFloat)) {
            EXPECT_EQ(oursFloat, theirsFloat) << input;
        }
    }
}

}  // namespace
