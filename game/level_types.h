#pragma once
// The board's enumerations, shared by every part of the match-3 game. Level files store them as
// their integer values, so the values below are part of the file format and never change.

namespace gemfall {

// Kind of a cell and of the layers on it.
enum class SquareTypes : int {
    NONE = 0,
    EMPTY = 1,
    BLOCK = 2,
    WIREBLOCK = 3,
    SOLIDBLOCK = 4,
    DOUBLEBLOCK = 5,
    UNDESTROYABLE = 6,
    THRIVING = 7,
};

// Special kind of a piece.
enum class ItemsTypes : int {
    NONE = 0,
    VERTICAL_STRIPPED = 1,
    HORIZONTAL_STRIPPED = 2,
    PACKAGE = 3,
    BOMB = 4,
    INGREDIENT = 5,
};

// Goal of a level.
enum class Target : int {
    SCORE = 0,
    COLLECT = 1,
    INGREDIENT = 2,
    BLOCKS = 3,
};

// What limits a level: a number of moves or of seconds.
enum class LIMIT : int {
    MOVES = 0,
    TIME = 1,
};

// Kind of ingredient to bring down. An ingredient piece carries the colour number 1000 + this.
enum class Ingredients : int {
    None = 0,
    Ingredient1 = 1,
    Ingredient2 = 2,
};

// Colour to collect: value k stands for piece colour k - 1 (Item1 is colour 0).
enum class CollectItems : int {
    None = 0,
    Item1 = 1,
    Item2 = 2,
    Item3 = 3,
    Item4 = 4,
    Item5 = 5,
    Item6 = 6,
};

// The value's name as written in code ("VERTICAL_STRIPPED"). A value outside the enumeration
// (a level file may hold any number) gives "UNKNOWN".
const char* Name(SquareTypes value);
const char* Name(ItemsTypes value);
const char* Name(Target value);
const char* Name(LIMIT value);
const char* Name(Ingredients value);
const char* Name(CollectItems value);

// One entry of a level's cell table: `block` from the first digit of the cell code (the cell
// itself), `obstacle` from the second (what stands on it). The values are the digits as read;
// board construction decides which of them have an effect.
struct SquareBlocks {
    SquareTypes block = SquareTypes::EMPTY;
    SquareTypes obstacle = SquareTypes::NONE;

    friend bool operator==(const SquareBlocks&, const SquareBlocks&) = default;
};

}  // namespace gemfall
