#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// One stretch of text with a single look: what rich-text parsing yields and what text drawing takes.
struct TextRun {
    std::string text;  // UTF-8; may contain '\n'
    Color color = Color::white();
    float size = 32;  // font size in logical pixels
    bool bold = false;
    bool italic = false;

    bool operator==(const TextRun&) const = default;
};

}  // namespace engine
