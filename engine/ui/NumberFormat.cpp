/*
 * Formats numbers by turning them into decimal digits first and doing the rest on those digits, so
 * binary arithmetic cannot disturb them. Integers and floating-point values are converted
 * separately but meet in one renderer. It takes the parsed format from a per-thread cache, shifts
 * the value for percent signs, rounds it to the format's decimals and then walks the format's
 * pieces in order. Rounding has to come before the split into integer and fraction, since a carry
 * can add an integer digit. NaN and the infinities never reach the renderer.
 */
#include "engine/ui/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/CharConv.h"

namespace engine {
namespace {

// A value as its decimal digits: 0.d1d2d3… × 10^scale, with no leading or trailing zero digit.
// Zero has no digits and is never negative.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Where the point falls, counted from the front of the digits: 12.5 is "125" with scale 2,
    // 0.05 is "5" with scale -1.
    int scale = 0;

    // Removes trailing zeros only; both conversions deliver a non-zero leading digit unless the
    // value is zero. Losing the last digit also clears the sign, so -0.004 with "0.00" reads
    // "0.00".
    void normalise() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) *this = {};
    }

    // Keeps `count` significant digits, rounding half away from zero.
    void roundTo(int count) {
        // Below zero, the leading digit lies more than one place past the last one kept, too small
        // to round up. A count of zero still can: 0.05 to one decimal has count 0, and its 5
        // rounds up to 0.1.
        if (count < 0) {
            *this = {};
            return;
        }
        if (static_cast<size_t>(count) >= digits.size()) return;
        const bool up = digits[count] >= '5';
        digits.resize(count);
        // A carry turns trailing nines into zeros, which are not stored. If no digit is left, the
        // value is the next power of ten: 9.99 to one decimal keeps "99", then ends as "1" with
        // scale 2, that is 10.
        if (up) {
            while (!digits.empty() && digits.back() == '9') digits.pop_back();
            if (digits.empty()) {
                digits.push_back('1');
                ++scale;
            } else {
                ++digits.back();
            }
        }
        normalise();
    }

    // The digit at `position` places after the leading one of 0.d1d2…, zero outside the digits.
    char digitAt(int position) const {
        return position >= 0 && static_cast<size_t>(position) < digits.size() ? digits[position] : '0';
    }
};

Decimal fromMagnitude(uint64_t magnitude, bool negative) {
    Decimal d{negative, std::to_string(magnitude), 0};
    d.scale = static_cast<int>(d.digits.size());
    d.normalise();
    return d;
}

// The platform first cuts a binary fraction to a fixed number of significant digits, which is
// what makes 0.05 (binary 0.05000000000000000277) and 1.7000000000000002 format as written.
template <std::floating_point T>
Decimal fromFloating(T value, int significantDigits) {
    char buffer[64];
    // Scientific form has one digit before the point, hence one less after it: 0.05 at 15 digits
    // is "5.00000000000000e-02".
    const auto written = toChars(buffer, buffer + sizeof buffer, static_cast<double>(std::fabs(value)),
                                 std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(buffer, written.ptr - buffer);  // "d.ddddde+XX"
    const size_t e = text.find('e');
    Decimal d;
    d.negative = std::signbit(value);
    for (char c : text.substr(0, e)) {
        if (c != '.') d.digits += c;
    }
    const char* exponent = text.data() + e + 1;
    // std::from_chars takes no leading plus sign.
    if (*exponent == '+') ++exponent;
    int power = 0;
    std::from_chars(exponent, text.data() + text.size(), power);
    // The point moves from behind the first digit to before it, so the power -2 of 0.05 becomes
    // scale -1.
    d.scale = power + 1;
    d.normalise();
    return d;
}

struct Pattern {
    enum class Kind { Literal, IntegerDigit, Point, FractionDigit };
    struct Piece {
        Kind kind;
        std::string text;  // for literals
    };

    std::vector<Piece> pieces;
    int integerPlaceholders = 0;
    // Counted from the first '0' to the point, so a '#' after it pads too: "0##" gives 3.
    int minIntegerDigits = 0;
    int fractionPlaceholders = 0;
    // Counted up to the last '0' after the point: "0.0#" gives 1, "0.#0" gives 2.
    int minFractionDigits = 0;
    int percents = 0;
    bool grouping = false;

    explicit Pattern(std::string_view format) {
        bool afterPoint = false;
        bool commaPending = false;
        int firstIntegerZero = -1;
        auto literal = [this](std::string_view text) {
            if (pieces.empty() || pieces.back().kind != Kind::Literal) pieces.push_back({Kind::Literal, {}});
            pieces.back().text += text;
        };
        for (size_t i = 0; i < format.size(); ++i) {
            const char c = format[i];
            if (c == '0' || c == '#') {
                if (afterPoint) {
                    pieces.push_back({Kind::FractionDigit, {}});
                    ++fractionPlaceholders;
                    if (c == '0') minFractionDigits = fractionPlaceholders;
                } else {
                    if (c == '0' && firstIntegerZero < 0) firstIntegerZero = integerPlaceholders;
                    // A comma counts only with integer placeholders on both sides, so the one in
                    // "0," or ",0" is dropped.
                    grouping = grouping || commaPending;
                    pieces.push_back({Kind::IntegerDigit, {}});
                    ++integerPlaceholders;
                }
            } else if (c == '.') {
                // Only the first point counts; further ones are dropped.
                if (!afterPoint) pieces.push_back({Kind::Point, {}});
                afterPoint = true;
            } else if (c == ',') {
                commaPending = !afterPoint && integerPlaceholders > 0;
            } else if (c == '%') {
                ++percents;
                literal("%");
            } else if (c == '\'' || c == '"') {
                const size_t close = format.find(c, i + 1);
                // Without a closing quote, the rest of the format is literal.
                const size_t end = close == std::string_view::npos ? format.size() : close;
                literal(format.substr(i + 1, end - i - 1));
                i = end;
            } else if (c == '\\') {
                if (++i < format.size()) literal(format.substr(i, 1));
            } else {
                literal(format.substr(i, 1));
            }
        }
        if (firstIntegerZero >= 0) minIntegerDigits = integerPlaceholders - firstIntegerZero;
    }
};

// Formats are a handful of literals, so each is parsed once per thread; a stray flood of others
// only starts the table again.
const Pattern& patternOf(std::string_view format) {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    thread_local std::unordered_map<std::string, Pattern, Hash, std::equal_to<>> patterns;
    if (auto it = patterns.find(format); it != patterns.end()) return it->second;
    // Clearing invalidates references handed out earlier, so a caller must be done with its
    // pattern before asking for another.
    if (patterns.size() >= 256) patterns.clear();
    return patterns.emplace(std::string(format), Pattern(format)).first->second;
}

std::string render(Decimal value, std::string_view format) {
    const Pattern& pattern = patternOf(format);
    // Multiplying by 100 only moves the point: 0.1234 with "00.00%" gets scale 2, keeps 2 + 2
    // digits and splits into "12" and "34".
    value.scale += 2 * pattern.percents;
    value.roundTo(value.scale + pattern.fractionPlaceholders);

    std::string integer;
    for (int position = 0; position < value.scale; ++position) integer += value.digitAt(position);
    if (static_cast<int>(integer.size()) < pattern.minIntegerDigits) {
        integer.insert(0, pattern.minIntegerDigits - integer.size(), '0');
    }
    std::string fraction;
    for (int i = 0; i < pattern.fractionPlaceholders; ++i) fraction += value.digitAt(value.scale + i);
    // Zeros past the last '0' placeholder are optional: 1.5 with "0.0##" has "500" here and keeps
    // "5".
    while (static_cast<int>(fraction.size()) > pattern.minFractionDigits && fraction.back() == '0') {
        fraction.pop_back();
    }

    const int length = static_cast<int>(integer.size());
    std::string out = value.negative ? "-" : "";
    int integerDigitsShown = 0;  // of `integer`, left to right
    // Adds the digits still missing up to `last`; a negative `last` adds none. For 12345 with
    // "#,###" the four placeholders ask for 1, 2, 3 and 4, so the first writes "12," by itself.
    // For 5 they ask for -3 to 0, and only the fourth writes.
    auto showIntegerDigitsUpTo = [&](int last) {
        for (; integerDigitsShown <= last && integerDigitsShown < length; ++integerDigitsShown) {
            out += integer[integerDigitsShown];
            const int digitsRight = length - 1 - integerDigitsShown;
            if (pattern.grouping && digitsRight > 0 && digitsRight % 3 == 0) out += ',';
        }
    };
    int integerPlaceholder = 0;
    int fractionPlaceholder = 0;
    for (const Pattern::Piece& piece : pattern.pieces) {
        switch (piece.kind) {
        case Pattern::Kind::Literal:
            out += piece.text;
            break;
        case Pattern::Kind::IntegerDigit:
            // Placeholders align to the right; the first one takes every digit beyond their count.
            showIntegerDigitsUpTo(integerPlaceholder - (pattern.integerPlaceholders - length));
            ++integerPlaceholder;
            break;
        case Pattern::Kind::Point:
            showIntegerDigitsUpTo(length - 1);  // a format without integer placeholders, like ".00"
            // With no decimals left the point goes too: 3 with "0.##" reads "3".
            if (!fraction.empty()) out += '.';
            break;
        case Pattern::Kind::FractionDigit:
            if (fractionPlaceholder < static_cast<int>(fraction.size())) out += fraction[fractionPlaceholder];
            ++fractionPlaceholder;
            break;
        }
    }
    return out;
}

template <std::floating_point T>
std::string formatFloating(T value, std::string_view format, int significantDigits) {
    // These values have no digits for fromFloating to read, so the format is passed over, literals
    // included.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return render(fromFloating(value, significantDigits), format);
}

}  // namespace

std::string formatNumber(uint64_t value, std::string_view format) {
    return render(fromMagnitude(value, false), format);
}

std::string formatNumber(int64_t value, std::string_view format) {
    // Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude 2^63 does
    // not fit the signed type.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return render(fromMagnitude(magnitude, value < 0), format);
}

std::string formatNumber(double value, std::string_view format) { return formatFloating(value, format, 15); }

std::string formatNumber(float value, std::string_view format) { return formatFloating(value, format, 7); }

std::string formatCount(uint64_t value) { return value == 0 ? "0" : formatNumber(value, "#,###"); }

}  // namespace engine
