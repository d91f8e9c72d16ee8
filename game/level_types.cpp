/*
 * Turns enumeration values into fixed text through one overload of Name per enumeration, so the
 * argument's type picks the switch that runs. The overloads share nothing but the fallback text
 * and do not call one another. Each returns a pointer to constant text that lives as long as the
 * program, so a caller may keep it and must not free it. The strings are written by hand, so
 * adding or renaming an enumerator means editing its switch too.
 */
#include "game/level_types.h"

namespace gemfall {

namespace {
constexpr const char* kUnknown = "UNKNOWN";
}

const char* Name(SquareTypes value) {
    switch (value) {
        case SquareTypes::NONE:
            return "NONE";
        case SquareTypes::EMPTY:
            return "EMPTY";
        case SquareTypes::BLOCK:
            return "BLOCK";
        case SquareTypes::WIREBLOCK:
            return "WIREBLOCK";
        case SquareTypes::SOLIDBLOCK:
            return "SOLIDBLOCK";
        case SquareTypes::DOUBLEBLOCK:
            return "DOUBLEBLOCK";
        case SquareTypes::UNDESTROYABLE:
            return "UNDESTROYABLE";
        case SquareTypes::THRIVING:
            return "THRIVING";
    }
    // The switch has no default label, which lets a compiler warn about an enumerator left out. A
    // number cast to the type, such as 9, matches no case and ends up here.
    return kUnknown;
}

const char* Name(ItemsTypes value) {
    switch (value) {
        case ItemsTypes::NONE:
            return "NONE";
        case ItemsTypes::VERTICAL_STRIPPED:
            return "VERTICAL_STRIPPED";
        case ItemsTypes::HORIZONTAL_STRIPPED:
            return "HORIZONTAL_STRIPPED";
        case ItemsTypes::PACKAGE:
            return "PACKAGE";
        case ItemsTypes::BOMB:
            return "BOMB";
        case ItemsTypes::INGREDIENT:
            return "INGREDIENT";
    }
    return kUnknown;
}

const char* Name(Target value) {
    switch (value) {
        case Target::SCORE:
            return "SCORE";
        case Target::COLLECT:
            return "COLLECT";
        case Target::INGREDIENT:
            return "INGREDIENT";
        case Target::BLOCKS:
            return "BLOCKS";
    }
    return kUnknown;
}

const char* Name(LIMIT value) {
    switch (value) {
        case LIMIT::MOVES:
            return "MOVES";
        case LIMIT::TIME:
            return "TIME";
    }
    return kUnknown;
}

// The text keeps the enumerator's own spelling: None here, but NONE for SquareTypes and
// ItemsTypes.
const char* Name(Ingredients value) {
    switch (value) {
        case Ingredients::None:
            return "None";
        case Ingredients::Ingredient1:
            return "Ingredient1";
        case Ingredients::Ingredient2:
            return "Ingredient2";
    }
    return kUnknown;
}

const char* Name(CollectItems value) {
    switch (value) {
        case CollectItems::None:
            return "None";
        case CollectItems::Item1:
            return "Item1";
        case CollectItems::Item2:
            return "Item2";
        case CollectItems::Item3:
            return "Item3";
        case CollectItems::Item4:
            return "Item4";
        case CollectItems::Item5:
            return "Item5";
        case CollectItems::Item6:
            return "Item6";
    }
    return kUnknown;
}

}  // namespace gemfall
