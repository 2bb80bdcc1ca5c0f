/*
 * Turns a CloudRecord into one flat JSON object and reads it back strictly. Both directions are
 * generated from the same field list, so a member added there is written, accepted and required
 * without further code here. Reading is driven by parser events: a key selects its table row, and
 * the value that follows is checked against that row and stored. The first refusal stops the parse
 * and its reason is returned in place of a record.
 */
#include "protocol/CloudRecord.h"

#include <nlohmann/json.hpp>

#include <array>
#include <bitset>
#include <charconv>
#include <concepts>
#include <type_traits>

namespace protocol {

namespace {

// The order matters: wrongType uses the value as an index into its list of names.
enum class Kind { Bool, Int32, UInt64 };

template <typename T>
constexpr Kind kindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return Kind::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return Kind::Int32;
    else {
        // A field list entry of another type stops the build here, before it could be read under
        // the wrong rules.
        static_assert(std::is_same_v<T, std::uint64_t>);
        return Kind::UInt64;
    }
}

// One member as the parser sees it: where it lives and which whole numbers it takes.
struct Field {
    std::string_view name;
    Kind kind;
    std::int64_t lowest;  // UInt64 members all start at 0
    std::uint64_t highest;
    // Signed and bool values travel in the same 64 bits, and the row's own function casts them
    // back to the member's type.
    void (*store)(CloudRecord&, std::uint64_t bits);  // the value, already checked
};

// The JSON name is the member's C++ name, so renaming a member changes the stored format. The
// lambda captures nothing, which lets it become a plain function pointer.
#define ANVIL_CLOUD_RECORD_TABLE_ROW(type, member, lowest, highest)                                        \
    Field{#member, kindOf<type>(), static_cast<std::int64_t>(lowest), static_cast<std::uint64_t>(highest), \
          [](CloudRecord& r, std::uint64_t bits) { r.member = static_cast<type>(bits); }},
constexpr std::array kFields{ANVIL_CLOUD_RECORD_FIELDS(ANVIL_CLOUD_RECORD_TABLE_ROW)};
#undef ANVIL_CLOUD_RECORD_TABLE_ROW

// The result points into kFields; key() relies on that to work out the row's index.
const Field* findField(std::string_view name) {
    for (const Field& field : kFields)
        if (field.name == name) return &field;
    return nullptr;
}

// Reads the text as a stream of events, so that a repeated member, a nested value or a number
// that is not a whole number is refused rather than folded into a tree.
class RecordReader : public nlohmann::json_sax<nlohmann::json> {
public:
    CloudRecord record;
    std::string error;

    // To be called after a successful parse: only then does an unset bit mean that a member is
    // missing and not merely still to come.
    bool complete() {
        if (!error.empty()) return false;
        for (std::size_t i = 0; i < kFields.size(); ++i)
            if (!seen_[i]) return fail("member '" + std::string(kFields[i].name) + "' is missing");
        return true;
    }

    bool start_object(std::size_t) override {
        // Refuses an object inside the record; the outer one is the single start allowed at depth
        // 0.
        if (depth_ != 0) return wrongType();
        depth_ = 1;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool key(string_t& name) override {
        current_ = findField(name);
        if (current_ == nullptr) return fail("unknown member '" + name + "'");
        const std::size_t index = static_cast<std::size_t>(current_ - kFields.data());
        // Without this test a repeated member would silently overwrite the earlier value.
        if (seen_[index]) return fail("member '" + name + "' appears twice");
        seen_[index] = true;
        return true;
    }
    bool boolean(bool value) override {
        if (!inMember() || current_->kind != Kind::Bool) return wrongType();
        current_->store(record, value ? 1 : 0);
        return true;
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (!inMember() || current_->kind == Kind::Bool) return wrongType();
        // A negative lowest must not be cast for the comparison: -5 would become
        // 18446744073709551611 and refuse a valid 3. Such a bound is met by any unsigned value
        // anyway.
        if (value > current_->highest || (current_->lowest > 0 && value < static_cast<std::uint64_t>(current_->lowest)))
            return outOfRange();
        current_->store(record, value);
        return true;
    }
    bool number_integer(number_integer_t value) override {
        // The parser reports "-0" as a signed 0, which is sent through the same checks as other
        // non-negative numbers.
        if (value >= 0) return number_unsigned(static_cast<number_unsigned_t>(value));
        if (!inMember() || current_->kind == Kind::Bool) return wrongType();
        // UInt64 members start at 0, so a negative number for them ends here as out of range.
        if (value < current_->lowest) return outOfRange();
        // The cast keeps the two's complement bits: -5 becomes 2^64 - 5, and storing it to an
        // int32 member gives -5 again.
        current_->store(record, static_cast<std::uint64_t>(value));
        return true;
    }
    // Numbers with a fraction or exponent arrive here, even 1.0, and so do whole numbers too large
    // for 64 bits.
    bool number_float(number_float_t, const string_t&) override {
        if (!inMember()) return wrongType();
        return fail("member '" + std::string(current_->name) + "' must be a whole number");
    }
    bool null() override { return wrongType(); }
    bool string(string_t&) override { return wrongType(); }
    bool binary(binary_t&) override { return wrongType(); }
    bool start_array(std::size_t) override { return wrongType(); }
    bool end_array() override { return wrongType(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        return fail("not JSON (at byte " + std::to_string(position) + ")");
    }

private:
    // False for a bare value such as 5 at the top level, where no key has been read; wrongType
    // then reports the shape of the text and not a member.
    bool inMember() const { return depth_ == 1 && current_ != nullptr; }
    bool fail(std::string why) {
        // Keeps the first reason, the one nearest the cause. The false returned tells the parser
        // to stop.
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool wrongType() {
        if (!inMember()) return fail("not one flat JSON object");
        static constexpr const char* kNames[] = {"true or false", "a whole number", "an unsigned whole number"};
        return fail("member '" + std::string(current_->name) + "' must be " + kNames[static_cast<int>(current_->kind)]);
    }
    bool outOfRange() { return fail("member '" + std::string(current_->name) + "' is out of range"); }

    int depth_ = 0;
    const Field* current_ = nullptr;
    std::bitset<kFields.size()> seen_;
};

// Needed beside the template, since bool counts as integral too; this plain overload wins for it
// and writes the JSON words.
void appendValue(std::string& out, bool value) { out += value ? "true" : "false"; }

void appendValue(std::string& out, std::integral auto value) {
    // The longest 64-bit value takes 20 characters, sign included, so the conversion cannot run
    // out of room. It writes no terminator, hence the append up to end.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

}  // namespace

std::string toJson(const CloudRecord& record) {
    std::string out = "{";
// Each member leaves a comma behind it, and the last comma is overwritten with the closing brace.
// The list must therefore have at least one member, or the opening brace would be replaced.
#define ANVIL_CLOUD_RECORD_WRITE(type, member, lowest, highest) \
    out += "\"" #member "\":";                                  \
    appendValue(out, record.member);                            \
    out += ',';
    ANVIL_CLOUD_RECORD_FIELDS(ANVIL_CLOUD_RECORD_WRITE)
#undef ANVIL_CLOUD_RECORD_WRITE
    out.back() = '}';
    return out;
}

RecordParse parseCloudRecord(std::string_view json) {
    RecordReader reader;
    // The final true makes the parser refuse further text after the object.
    const bool parsed = nlohmann::json::sax_parse(json, &reader, nlohmann::json::input_format_t::json, true);
    // A partly filled record is dropped on failure, so callers get a full record or a reason, not
    // both.
    if (!parsed || !reader.complete()) return {std::nullopt, reader.error.empty() ? "not a record" : reader.error};
    return {reader.record, {}};
}

}  // namespace protocol
