/*
 * Converts floating-point numbers to and from text, and picks at compile time who does the work:
 * the standard library where it has these conversions, otherwise the printf and strtod versions
 * here. Writing without a precision tries ever more digits until the text reads back as the same
 * value, then lays those digits out in fixed and scientific form and copies out one of them.
 * Reading first scans for the longest valid prefix and hands only that to strtof or strtod.
 * Results follow the from_chars and to_chars convention of a pointer and an error code.
 */
#include "engine/core/CharConv.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

// Copies all of text or nothing, and adds no terminating null; the caller finds the end in the
// returned pointer.
std::to_chars_result put(char* first, char* last, std::string_view text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
    std::copy(text.begin(), text.end(), first);
    return {first + text.size(), std::errc{}};
}

template <class T>
T readBack(const char* text) {
    // Floats go through strtof, because rounding to double and then to float can land on a
    // neighbouring float.
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The fewest significant digits that read back as value, then the shorter of the fixed and the
// scientific form of them.
template <class T>
std::to_chars_result shortest(char* first, char* last, T value) {
    // NaN has to leave here: it equals nothing, so the read-back below would never match, and its
    // text has no exponent to split.
    if (std::isnan(value)) return put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return put(first, last, value < 0 ? "-inf" : "inf");
    // Both zeros compare equal to 0, so only the sign bit tells them apart.
    if (value == 0) return put(first, last, std::signbit(value) ? "-0" : "0");
    // 9 digits identify any float and 17 any double, so the loop finds a match by its last round.
    constexpr int kMostDigits = std::is_same_v<T, float> ? 9 : 17;
    char text[64];
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        // %e puts one digit before the point, hence digits - 1. 1500 fails with "2e+03" and stops
        // at two digits with "1.5e+03".
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (readBack<T>(text) == value) break;
    }
    // text is "[-]d[.ddd]e±XX"
    std::string_view scientific(text);
    const bool negative = scientific.front() == '-';
    if (negative) scientific.remove_prefix(1);
    const size_t e = scientific.find('e');
    std::string mantissa;
    for (char c : scientific.substr(0, e))
        if (c != '.') mantissa += c;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    // atoi stops at the null that ends text, and takes the sign itself: "1.5e+03" gives mantissa
    // "15" and exponent 3.
    const int exponent = std::atoi(scientific.data() + e + 1);

    std::string fixed = negative ? "-" : "";
    const int point = exponent + 1;  // digits before the point
    // For 0.00015 the exponent is -4 and point is -3, so three zeros go between "0." and "15".
    if (point <= 0) {
        fixed += "0." + std::string(static_cast<size_t>(-point), '0') + mantissa;
    } else if (static_cast<size_t>(point) >= mantissa.size()) {
        // A whole number: its exact digits, which are as short as the padded ones and nearer.
        char whole[400];
        // The largest double has 309 digits, which fits. The float 1073741824 needs only the
        // digits 10737418 to read back, yet is written in full rather than as 1073741800. The sign
        // is already in fixed.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed += whole;
    } else {
        fixed += mantissa.substr(0, static_cast<size_t>(point)) + "." + mantissa.substr(static_cast<size_t>(point));
    }
    std::string exponential = negative ? "-" : "";
    exponential += mantissa.substr(0, 1);
    if (mantissa.size() > 1) exponential += "." + mantissa.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    exponential += power;
    // 0.001 ties with "1e-03" at five characters and stays fixed; 0.0001 is longer than "1e-04"
    // and becomes scientific.
    return put(first, last, fixed.size() <= exponential.size() ? fixed : exponential);
}

// Ignores case in the input only, so word must be given in lower case.
bool startsWithWord(const char* first, const char* last, std::string_view word) {
    if (last - first < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(first[i])) != word[i]) return false;
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix in the form from_chars reads, handed to strtod.
template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* number = p;
    bool anyDigit = false;
    while (p < last && isDigit(*p)) ++p, anyDigit = true;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && isDigit(*p)) ++p, anyDigit = true;
    }
    // A digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are
    // not.
    if (anyDigit) {
        if (p < last && (*p == 'e' || *p == 'E')) {
            // Looks ahead with q, so an exponent without digits is left unread: "2e+" gives 2 and
            // stops at the 'e'.
            const char* q = p + 1;
            if (q < last && (*q == '+' || *q == '-')) ++q;
            if (q < last && isDigit(*q)) {
                while (q < last && isDigit(*q)) ++q;
                p = q;
            }
        }
    } else if (startsWithWord(number, last, "infinity")) {
        // The longer word is tried first; "inf" would match it too and leave "inity" behind.
        p = number + 8;
    } else if (startsWithWord(number, last, "inf") || startsWithWord(number, last, "nan")) {
        p = number + 3;
    } else {
        return {first, std::errc::invalid_argument};
    }
    // The copy gives strtod its terminating null and keeps it from reading past the scanned
    // prefix: of "0x10" it sees just "0".
    const std::string text(first, p);
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // look like a new one.
    errno = 0;
    const T parsed = readBack<T>(text.c_str());
    // value keeps what it had, while the pointer still moves past the number.
    if (errno == ERANGE) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc{}};
}

}  // namespace

namespace printf_charconv {

std::to_chars_result toChars(char* first, char* last, float value) { return shortest(first, last, value); }
std::to_chars_result toChars(char* first, char* last, double value) { return shortest(first, last, value); }

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision) {
    const char* conversion = format == std::chars_format::scientific ? "%.*e"
                             : format == std::chars_format::fixed    ? "%.*f"
                                                                     : "%.*g";
    char text[512];
    const int length = std::snprintf(text, sizeof text, conversion, precision, value);
    // snprintf returns the length it needed, so 512 or more means text was cut. 1e308 in fixed
    // form with precision 300 needs 610 characters and is refused, however large the caller's
    // buffer is.
    if (length < 0 || length >= static_cast<int>(sizeof text)) return {last, std::errc::value_too_large};
    return put(first, last, std::string_view(text, static_cast<size_t>(length)));
}

std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

}  // namespace printf_charconv

// The standard library's own where it has them (GCC's does; Emscripten's libc++ does not).
#ifdef __cpp_lib_to_chars
using std::from_chars, std::to_chars;
#else
// Named like the standard functions so that the definitions below compile unchanged either way. As
// an object rather than a function, it also switches off argument-dependent lookup, which
// std::chars_format would otherwise extend into std.
constexpr auto to_chars = [](auto&&... arguments) {
    return printf_charconv::toChars(std::forward<decltype(arguments)>(arguments)...);
};
constexpr auto from_chars = [](auto&&... arguments) {
    return printf_charconv::fromChars(std::forward<decltype(arguments)>(arguments)...);
};
#endif

std::to_chars_result toChars(char* first, char* last, float value) { return to_chars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, double value) { return to_chars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return to_chars(first, last, value, format, precision);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return from_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return from_chars(first, last, value);
}

}  // namespace engine
