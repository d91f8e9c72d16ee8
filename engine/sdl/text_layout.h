#pragma once
// Breaking a text into lines that fit a width. Measuring is left to the caller (the font).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits `text` at its line breaks, then greedily between words so that no line measures wider
// than `maxWidth` (a word longer than the width keeps a line of its own). maxWidth <= 0 breaks
// only at line breaks. Empty paragraphs stay as empty lines.
std::vector<std::string> WrapLines(std::string_view text, int maxWidth,
                                   const std::function<int(std::string_view)>& measure);

}  // namespace engine
