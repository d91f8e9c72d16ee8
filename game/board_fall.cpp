// Pieces moving down: the vertical fall across holes and the diagonal slide into cells that
// nothing can fall into. Only cell references change here; FallingCor shows the move.
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

void Item::CheckNeedToFall(Square* target) {
    square.Reset(target);
}

bool Square::FallOut() {
    Item* piece = item.get();
    if (!piece) return false;
    Square* below = GetNeighborBottom();
    while (below && below->IsNone()) below = below->GetNeighborBottom();
    if (!below || !below->CanGoInto() || below->item) return false;
    below->item.Reset(piece);
    item.Reset();
    piece->CheckNeedToFall(below);
    return true;
}

bool Item::GetNearEmptySquares() {
    LevelManager& lm = level();
    Square* cell = square.get();
    if (falling || !cell || cell->row >= lm.maxRows - 1) return false;
    auto slideTo = [&](Square* target) {
        if (!target || !target->CanGoInto() || target->item) return false;
        target->item.Reset(this);
        if (cell->item == this) cell->item.Reset();
        CheckNeedToFall(target);
        StartFalling();
        return true;
    };
    if (cell->col < lm.maxCols - 1 && slideTo(lm.GetSquare(cell->col + 1, cell->row + 1)))
        return true;
    if (cell->col > 0 && slideTo(lm.GetSquare(cell->col - 1, cell->row + 1))) return true;
    return false;
}

}  // namespace gemfall
