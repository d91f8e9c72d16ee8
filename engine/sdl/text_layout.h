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

// The size of a text laid out at one pixel size (wrapped to its box's width).
struct TextExtent {
    int w = 0, h = 0;
    int lines = 1;
};

// The largest pixel size from `pixelSize` down to `minSize` at which the text fits a box of
// boxW x boxH: never wider than the box, and no taller unless it is a single line (a one-line
// label keeps its size in a low box). `extentAt` lays the text out at a size. When nothing
// fits, minSize. A translation longer than the English text shrinks rather than spilling over.
int FitPixelSize(int pixelSize, int minSize, int boxW, int boxH,
                 const std::function<TextExtent(int pixelSize)>& extentAt);

}  // namespace engine
