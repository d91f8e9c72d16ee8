/*
 * Copies a text while filling in its numbered placeholders; inserted arguments are not scanned
 * again, so braces inside them stay literal.
 */
#include "localisation/text_format.h"

#include <charconv>

namespace gemfall {

std::string FormatText(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('{', pos);
        if (open == std::string_view::npos) break;
        const size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text, pos, open - pos);
        const std::string_view digits = text.substr(open + 1, close - open - 1);
        size_t index = 0;
        // from_chars stops at the first non-digit, so the end pointer is compared too: "{1x}"
        // reads 1 but stays as written.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        const bool isIndex =
            !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
        if (isIndex && index < args.size()) {
            out += args[index];
            pos = close + 1;
        } else {
            // Not one of ours: keep the brace and look for a placeholder right after it.
            out += '{';
            // Resuming right after the brace lets "{{0}" with the argument 5 become "{5".
            pos = open + 1;
        }
    }
    out.append(text, pos);
    return out;
}

}  // namespace gemfall
