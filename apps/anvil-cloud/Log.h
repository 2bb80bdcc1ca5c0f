#pragma once

#include <functional>
#include <string_view>

namespace cloud {

// Where the service writes its lines (one call, one line, no newline). Lines never carry a key
// or a record.
using Log = std::function<void(std::string_view line)>;

// Standard error, one write per line, so lines of several threads never mix.
Log standardErrorLog();

}  // namespace cloud
