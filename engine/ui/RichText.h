#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextRun.h"

namespace engine {

// Splits a label's text into runs of one look. Tags: <color=NAME>, <color=#rrggbb>, <color=#rrggbbaa>,
// </color>, <size=N> (absolute), </size>, <b>, </b>, <i>, </i>; a closing tag pairs with the innermost
// open tag of its kind. Malformed tags, and tags without their partner, stay as literal text.
// "\r\n" becomes "\n". Adjacent runs of the same look are merged; no run is empty.
std::vector<TextRun> parseRichText(std::string_view markup, Color baseColor, float baseSize, bool baseBold = false);

// The text the runs show, without tags: for measuring and for comparing.
std::string stripTags(std::string_view markup);

}  // namespace engine
