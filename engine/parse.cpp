#include "engine/parse.h"

#include <cctype>
#include <charconv>
#include <exception>

namespace engine {

bool ParseInt(const std::string& text, long long& out) {
    // What std::stoll reads (leading white space, a sign, decimal digits), without its locale
    // and exceptions: a label's number is read back every frame.
    const char* first = text.data();
    const char* const last = first + text.size();
    while (first != last && std::isspace(static_cast<unsigned char>(*first))) ++first;
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return false;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc()) return false;
    out = value;
    return end == last;
}

bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace engine
