/*
 * Passes each line to one replaceable sink, standard error by default; the on/off switch silences
 * ordinary lines, while warnings need only a sink.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

// The length goes in as the precision, because a string_view need not end in a null.
Log::Log()
    : sink_([](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); }) {}

void Log::info(std::string_view line) const {
    if (enabled_ && sink_) sink_(line);
}

void Log::tagged(std::string_view tag, std::string_view line) const {
    if (!enabled_ || !sink_) return;
    std::string text;
    text.reserve(tag.size() + line.size() + 1);
    text.append(tag).append(" ").append(line);
    sink_(text);
}

void Log::warning(std::string_view line) const {
    if (!sink_) return;
    std::string text = "warning: ";
    text.append(line);
    sink_(text);
}

}  // namespace engine
