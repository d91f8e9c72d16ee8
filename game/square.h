#pragma once
// One board cell: its position, what it is now (SquareTypes), the layer objects on it and the
// piece that belongs to it.
#include <vector>

#include "engine/object.h"
#include "game/level_types.h"
#include "game/match_types.h"

namespace engine {
class SpriteRenderer;
}

namespace gemfall {

class Item;
class LevelManager;

class Square : public engine::Component {
public:
    engine::Ref<Item> item;
    int row = 0;
    int col = 0;
    SquareTypes type = SquareTypes::EMPTY;
    // The layer visuals on the cell, bottom first: block layers, then the obstacle.
    std::vector<engine::Ref<engine::GameObject>> block;
    engine::SpriteRenderer* sprite = nullptr;  // the cell's own tile
    unsigned outlineParts = 0;                 // frame pieces placed on it, a bit per side/corner

    // Neighbours at column -1/+1 and row -1/+1. Without `safe` a position off the board yields
    // none; with it the position is clamped, so at an edge the cell itself is returned.
    Square* GetNeighborLeft(bool safe = false) const;
    Square* GetNeighborRight(bool safe = false) const;
    Square* GetNeighborTop(bool safe = false) const;
    Square* GetNeighborBottom(bool safe = false) const;

    bool IsNone() const { return type == SquareTypes::NONE; }
    // Asked for every cell a piece might fall, slide or be born into.
    bool CanGoInto() const {
        return type == SquareTypes::EMPTY || type == SquareTypes::BLOCK ||
               type == SquareTypes::WIREBLOCK || type == SquareTypes::DOUBLEBLOCK;
    }
    bool CanGoOut() const { return type != SquareTypes::WIREBLOCK; }
    bool IsHaveDestroybleObstacle() const {
        return type == SquareTypes::THRIVING || type == SquareTypes::SOLIDBLOCK;
    }
    bool IsHaveSolidAbove() const;

    // Creates a new piece for this cell; `falling` makes it drop in from 3 units above.
    Item* GenItem(bool falling);

    // World position a piece of this cell rests at (0.2 toward the viewer).
    engine::Vec3 RestPosition() const;

    // ---- Obstacles (square_obstacles.cpp) ----
    // One hit on this cell: removes a layer, scores it, and hits solid and thriving neighbours.
    void DestroyBlock();
    // The cells below, above, left and right, in that order, within the board.
    std::vector<Square*> GetAllNeghbors() const;

    // ---- Falling (board_fall.cpp) ----
    // Vertical fall of this cell's piece by one step (a step may cross holes); true if it moved.
    bool FallOut();

    // Line probe: extends a run of `color` from this cell along one axis into `found`.
    void FindMoreMatches(int color, std::vector<Item*>& found, FindSeparating separating) const;
    // The straight line of at least `matches` pieces through this cell (vertical first), or empty.
    std::vector<Item*> FindMatchesAround(FindSeparating separating, int matches) const;
    // The same into `found` (cleared first), for searches that probe every cell.
    void FindMatchesAround(FindSeparating separating, int matches, std::vector<Item*>& found) const;

protected:
    void Start() override;

private:
    LevelManager& level() const;
};

}  // namespace gemfall
