#pragma once

#include <charconv>
#include <concepts>

namespace engine {

// std::to_chars and std::from_chars, with the floating-point forms that Emscripten's libc++ lacks
// made from printf and strtod there; elsewhere these are the standard library's own.

// The shortest decimal that reads back as the same value, in fixed or scientific form,
// whichever is shorter (fixed on a tie).
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);
// As printf formats with that precision (scientific, fixed or general).
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision);

// An optional '-', then digits with an optional point and exponent, or inf or nan; no '+', no spaces.
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
// The same made from printf and strtod: what the functions above are where the standard library
// lacks its own.
namespace printf_charconv {
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
}  // namespace printf_charconv

template <std::integral Integer>
std::from_chars_result fromChars(const char* first, const char* last, Integer& value, int base = 10) {
    return std::from_chars(first, last, value, base);
}

}  // namespace engine
