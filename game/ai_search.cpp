// The possible-move search. About a second after a turn it looks, colour by colour, column by
// column, row by row, at every cell a piece could be swapped into, and tries the shapes that
// would make a line of three there; the first move found is shown. Special swaps (a colour bomb,
// two special pieces) are not looked for, so a board that only has those is reshuffled.

#include "engine/world.h"
#include "game/ai.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

using engine::Vec3;

namespace {

constexpr Vec3 kUp{0, 1, 0};  // toward row 0
constexpr Vec3 kDown{0, -1, 0};
constexpr Vec3 kLeft{-1, 0, 0};
constexpr Vec3 kRight{1, 0, 0};

struct Offset {
    int row;
    int col;
};

// A piece (the mover) dragged into the target cell joins two pieces in a straight line beside it.
struct LinePattern {
    Offset mover;
    Offset line[2];
    Vec3 drag;
};

// In the order they are tried; the first that fits is the hint.
constexpr LinePattern kLinePatterns[] = {
    {{+1, 0}, {{0, -1}, {0, -2}}, kUp},     // from below, line to the left
    {{-1, 0}, {{0, -1}, {0, -2}}, kDown},   // from above, line to the left
    {{+1, 0}, {{0, +1}, {0, +2}}, kUp},     // from below, line to the right
    {{-1, 0}, {{0, +1}, {0, +2}}, kDown},   // from above, line to the right
    {{0, +1}, {{-1, 0}, {-2, 0}}, kLeft},   // from the right, line above
    {{0, +1}, {{+1, 0}, {+2, 0}}, kLeft},   // from the right, line below
    {{0, -1}, {{-1, 0}, {-2, 0}}, kRight},  // from the left, line above
    {{0, -1}, {{+1, 0}, {+2, 0}}, kRight},  // from the left, line below
    {{0, -1}, {{0, +1}, {0, +2}}, kRight},  // along the row from the left
    {{0, +1}, {{0, -1}, {0, -2}}, kLeft},   // along the row from the right
    {{-1, 0}, {{+1, 0}, {+2, 0}}, kDown},   // along the column from above
    {{+1, 0}, {{-1, 0}, {-2, 0}}, kUp},     // along the column from below
};

// The V shape looks at the target's neighbours in this order; `drag` leads from each into the
// target.
struct Neighbour {
    Offset at;
    bool vertical;
    Vec3 drag;
};
constexpr Neighbour kNeighbours[] = {
    {{+1, 0}, true, kUp},
    {{-1, 0}, true, kDown},
    {{0, -1}, false, kRight},
    {{0, +1}, false, kLeft},
};

}  // namespace

engine::Routine AI::CheckPossibleCombines() {
    ++searches;
    co_await engine::WaitSeconds(1);
    if (THIS() != this) co_return;
    allowShowTip = true;
    gotTip = false;
    // Through pauses and other states the search waits, and scans once play is back.
    co_await engine::WaitUntil([] {
        const LevelManager* lm = LevelManager::THIS();
        return lm && lm->gameStatus() == GameState::Playing;
    });
    if (THIS() != this) co_return;
    if (LevelManager::THIS()->DragBlocked()) {
        co_await engine::NextFrame();
    } else {
        if (FindPossibleMove()) {
            showTip(*nextMoveItems);
            co_return;
        }
        LevelManager* lm = LevelManager::THIS();
        if (!lm->DragBlocked() && !gotTip) lm->NoMatches();
        co_await engine::NextFrame();
    }
    const LevelManager* lm = LevelManager::THIS();
    if (THIS() == this && lm && !lm->DragBlocked()) StartRoutine(CheckPossibleCombines());
}

bool AI::FindPossibleMove() {
    nextMoveItems.emplace();
    ReadBoard();
    // As many colours as a piece has pictures; colour bombs and ingredients match none of them.
    int colors = 0;
    for (const CellView& cell : board_)
        if (cell.item) {
            colors = static_cast<int>(cell.item->items.size());
            break;
        }
    Candidates found;
    for (int color = 0; color < colors; ++color)
        for (int col = 0; col < cols_; ++col)
            for (int row = 0; row < rows_; ++row) {
                const CellView* target = At(row, col);
                if (!target->item || target->wire || !target->canGoInto) continue;
                // Every shape needs at least two pieces of the colour beside the target: the mover
                // and the line's nearest piece, or the two sides of a V.
                int beside = 0;
                for (const Neighbour& n : kNeighbours)
                    if (const CellView* c = At(row + n.at.row, col + n.at.col);
                        c && c->item && c->color == color)
                        ++beside;
                if (beside < 2) continue;
                vDirection = {};
                combineType = CombineType::LShape;
                if (TryLines(found, *target, color) || TryV(found, *target, color)) return true;
            }
    return false;
}

void AI::ReadBoard() {
    const LevelManager* lm = LevelManager::THIS();
    rows_ = lm ? lm->maxRows : 0;
    cols_ = lm ? lm->maxCols : 0;
    board_.assign(static_cast<size_t>(rows_ * cols_), CellView{});
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            CellView& view = board_[static_cast<size_t>(row * cols_ + col)];
            view.row = row;
            view.col = col;
            const Square* cell = lm->GetSquare(col, row, false);
            if (!cell) continue;
            view.wire = cell->type == SquareTypes::WIREBLOCK;
            view.canGoInto = cell->CanGoInto();
            view.item = cell->item.get();
            view.color = view.item ? view.item->color() : -1;
        }
}

const AI::CellView* AI::At(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
    return &board_[static_cast<size_t>(row * cols_ + col)];
}

// A cell's piece is a candidate when it has the colour; the mover must also be free to leave.
void AI::CheckSquare(Candidates& found, const CellView* cell, int color, bool moveThis) {
    if (!cell || !cell->item || cell->color != color || (moveThis && cell->wire)) return;
    found.cells[found.count++] = cell;
}

bool AI::TryLines(Candidates& found, const CellView& target, int color) {
    for (const LinePattern& p : kLinePatterns) {
        found.Clear();
        CheckSquare(found, At(target.row + p.mover.row, target.col + p.mover.col), color, true);
        for (const Offset& o : p.line)
            CheckSquare(found, At(target.row + o.row, target.col + o.col), color, false);
        if (found.count == 3 && target.canGoInto) {
            Found(found, *found.cells[0], color);
            vDirection = p.drag;
            return true;
        }
    }
    found.Clear();
    return false;
}

bool AI::TryV(Candidates& found, const CellView& target, int color) {
    combineType = CombineType::VShape;
    found.Clear();
    for (const Neighbour& n : kNeighbours) {
        const CellView* cell = At(target.row + n.at.row, target.col + n.at.col);
        if (!cell || !cell->item || cell->color != color) continue;  // a wired piece may be a side
        found.cells[found.count++] = cell;
        ++(n.vertical ? found.vertical : found.horizontal);
        vDirection = n.drag;
    }
    if (found.count != 3 || !target.canGoInto) return false;
    // The odd one out moves into the target and completes the line of the other two.
    if (found.vertical == 2) {
        const CellView& mover = *found.cells[2];
        if (mover.wire) return false;
        Found(found, mover, color);
        vDirection = mover.col <= found.cells[0]->col ? kRight : kLeft;
    } else {
        const CellView& mover = *found.cells[0];
        if (mover.wire) return false;
        Found(found, mover, color);
        vDirection = mover.row > target.row ? kUp : kDown;
    }
    return true;
}

void AI::Found(const Candidates& found, const CellView& mover, int color) {
    std::vector<engine::Ref<Item>>& list = nextMoveItems.emplace();
    for (int i = 0; i < found.count; ++i) list.emplace_back(found.cells[i]->item);
    tipItem.Reset(mover.item);
    tipColor_ = color;
    const LevelManager* lm = LevelManager::THIS();
    tipMoveID_ = lm ? lm->moveID : -1;
}

}  // namespace gemfall
