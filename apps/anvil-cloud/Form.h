#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// The fields of an application/x-www-form-urlencoded body, or nothing when the body is not one:
// a bad %-escape, a field without '=', or a field given twice.
std::optional<std::map<std::string, std::string, std::less<>>> parseForm(std::string_view body);

}  // namespace cloud
