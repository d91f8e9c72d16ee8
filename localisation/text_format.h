#pragma once
// Filling numbers and names into a translated text: "{0}", "{1}", ... stand for the arguments in
// order ("Level {0}" with 12 gives "Level 12"). A placeholder without an argument stays as
// written, so a wrong index shows on screen instead of vanishing.
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace gemfall {

std::string FormatText(std::string_view text, const std::vector<std::string>& args);

namespace detail {
template <class T>
std::string ArgumentText(const T& value) {
    if constexpr (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
        return std::to_string(value);
    else
        return std::string(value);
}
}  // namespace detail

// FormatText("Blocks to clear: {0}", 7) → "Blocks to clear: 7"; integers and texts mix freely.
template <class... Args>
std::string FormatText(std::string_view text, const Args&... args) {
    return FormatText(text, std::vector<std::string>{detail::ArgumentText(args)...});
}

}  // namespace gemfall
