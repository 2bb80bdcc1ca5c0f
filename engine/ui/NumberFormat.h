#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Custom numeric formats as the game's texts are written, e.g. "#,###", "0.00", "00", "Exp 00.00%".
//   0      digit placeholder, padded with zero
//   #      digit placeholder, shown only when significant ("#" alone prints nothing for zero)
//   .      the first one is the decimal point; the placeholders after it give the decimals
//   ,      between integer placeholders: thousands separators
//   %      multiplies by 100 and is shown
//   'x' "x" \x   quoted and escaped literals; any other character is a literal too
// Values are rounded half away from zero; a minus sign leads a negative value that does not round to
// zero. Integers are formatted exactly. A double is first taken to 15 significant digits and a float
// to 7, as the original platform does, so 0.05 gives "0.1" with "0.0" despite its binary value.
std::string formatNumber(uint64_t value, std::string_view format);
std::string formatNumber(int64_t value, std::string_view format);
std::string formatNumber(double value, std::string_view format);
std::string formatNumber(float value, std::string_view format);

// Any other integer type (int levels, ids) goes through the exact 64-bit paths.
template <std::integral T>
std::string formatNumber(T value, std::string_view format) {
    if constexpr (std::is_signed_v<T>) {
        return formatNumber(static_cast<int64_t>(value), format);
    } else {
        return formatNumber(static_cast<uint64_t>(value), format);
    }
}

// Counters read "0" for zero, where "#,###" alone would print nothing.
std::string formatCount(uint64_t value);

}  // namespace engine
