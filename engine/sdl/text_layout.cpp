/*
 * Wraps text into lines and searches for a font size that fits a box. Both jobs see the font only
 * through callbacks, so the results are as good as the measurements passed in.
 */
#include "engine/sdl/text_layout.h"

#include <algorithm>

namespace engine {
namespace {

// Returns one piece more than there are separators, so empty text gives one empty piece. The
// pieces are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void WrapParagraph(std::string_view paragraph, int maxWidth,
                   const std::function<int(std::string_view)>& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    for (std::string_view word : Split(paragraph, ' ')) {
        if (word.empty()) continue;  // runs of spaces collapse
        if (line.empty()) {
            line = word;
            continue;
        }
        std::string candidate = line + ' ' + std::string(word);
        // The joined line is measured whole, so the space between words counts too.
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    // Holds the last line, or an empty one when the paragraph was only spaces.
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, int maxWidth,
                                   const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    for (std::string_view paragraph : Split(text, '\n')) {
        // Removes what a "\r\n" break leaves behind.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth <= 0 || measure(paragraph) <= maxWidth)
            lines.emplace_back(paragraph);
        else
            WrapParagraph(paragraph, maxWidth, measure, lines);
    }
    return lines;
}

int FitPixelSize(int pixelSize, int minSize, int boxW, int boxH,
                 const std::function<TextExtent(int pixelSize)>& extentAt) {
    minSize = std::max(1, std::min(minSize, pixelSize));
    const auto fits = [&](int size) {
        const TextExtent e = extentAt(size);
        return e.w <= boxW && (e.h <= boxH || e.lines <= 1);
    };
    if (fits(pixelSize)) return pixelSize;
    // Fewer pixels never make a text wider, so the sizes that fit lie below those that do not.
    int lo = minSize, hi = pixelSize - 1;
    // Stays the answer when no size fits. For sizes 10 to 28 where 17 is the largest that fits,
    // the search tries 28, 18, 13, 15, 16 and 17.
    int best = minSize;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine
