#pragma once
// The kinds of boost. Their names are also the preference keys of the boost stock.
#include <string_view>

namespace gemfall {

enum class BoostType {
    ExtraMoves = 0,
    Packages = 1,
    Stripes = 2,
    ExtraTime = 3,
    Bomb = 4,
    Colorful_bomb = 5,
    Hand = 6,
    Random_color = 7,
    None = 8,
};

inline constexpr int kBoostTypeCount = 9;

// "ExtraMoves", "Packages", …, "None": the stock key of the kind.
constexpr std::string_view BoostTypeName(BoostType t) {
    constexpr std::string_view names[kBoostTypeCount] = {
        "ExtraMoves", "Packages", "Stripes",      "ExtraTime",    "Bomb",
        "Colorful_bomb", "Hand",  "Random_color", "None"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < kBoostTypeCount ? names[i] : std::string_view("None");
}

// Chosen on the pre-game popup and placed on the board by the first fill.
constexpr bool IsPreGameBoost(BoostType t) {
    return t == BoostType::Packages || t == BoostType::Stripes || t == BoostType::Colorful_bomb;
}

}  // namespace gemfall
