// Pieces moving down: the vertical fall across holes and the diagonal slide into cells that
// nothing can fall into. Only cell references change here; FallingCor shows the move.
#include <algorithm>
#include <vector>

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

void LevelManager::DropPieces() {
    // Asked once per pass of the turn, and the sweeps visit every cell again and again: the
    // cells, their pieces and where a piece of each would land are read once, kept here column
    // by column, and the pieces are moved along. The moves themselves are FallOut's, in the
    // same order. Nothing else changes a cell while the sweeps run.
    thread_local std::vector<Square*> cells;
    thread_local std::vector<Item*> pieces;
    thread_local std::vector<int> landing;  // row a piece of the cell falls to, or -1
    const int rows = maxRows;
    const size_t count = static_cast<size_t>(std::max(0, maxCols * maxRows));
    cells.assign(count, nullptr);
    pieces.assign(count, nullptr);
    landing.assign(count, -1);
    for (int col = 0; col < maxCols; ++col)
        for (int row = 0; row < rows; ++row) {
            Square* s = GetSquare(col, row);
            const size_t i = static_cast<size_t>(col * rows + row);
            cells[i] = s;
            pieces[i] = s ? s->item.get() : nullptr;
        }
    for (int col = 0; col < maxCols; ++col) {
        Square* const* column = cells.data() + static_cast<size_t>(col * rows);
        int* lands = landing.data() + static_cast<size_t>(col * rows);
        for (int row = 0; row < rows; ++row) {
            // The next cell below that is not a hole, as Square::FallOut finds it.
            int to = row + 1;
            while (to < rows && column[to] && column[to]->IsNone()) ++to;
            if (to < rows && column[to] && column[to]->CanGoInto()) lands[row] = to;
        }
    }
    // Twenty sweeps settle any column of up to 20 rows; a sweep that moves nothing ends them
    // early, since the ones after it could not move anything either. A piece falls within its
    // column, so a column that a sweep leaves as it was stays so in the sweeps after it.
    thread_local std::vector<char> settled;
    settled.assign(static_cast<size_t>(std::max(0, maxCols)), 0);
    for (int sweep = 0; sweep < 20; ++sweep) {
        bool moved = false;
        for (int col = 0; col < maxCols; ++col) {
            if (settled[static_cast<size_t>(col)]) continue;
            bool columnMoved = false;
            Square** column = cells.data() + static_cast<size_t>(col * rows);
            Item** held = pieces.data() + static_cast<size_t>(col * rows);
            const int* lands = landing.data() + static_cast<size_t>(col * rows);
            for (int row = rows - 1; row >= 0; --row) {
                Item* piece = held[row];
                const int to = lands[row];
                if (!piece || to < 0 || held[to]) continue;
                column[to]->item.Reset(piece);
                column[row]->item.Reset();
                piece->CheckNeedToFall(column[to]);
                held[to] = piece;
                held[row] = nullptr;
                columnMoved = true;
            }
            settled[static_cast<size_t>(col)] = !columnMoved;
            moved |= columnMoved;
        }
        if (!moved) break;
    }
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

bool LevelManager::SlidePieces() {
    // Once per pass every piece is asked to slide: the cells and their pieces are read once and
    // kept here, the pieces moved along with each slide. A slide only starts the piece's fall,
    // which changes no cell, so the list stays true to the board.
    thread_local std::vector<Square*> cells;  // row-major, as squaresArray
    thread_local std::vector<Item*> pieces;
    const int cols = maxCols, rows = maxRows;
    const size_t count = static_cast<size_t>(std::max(0, cols * rows));
    cells.assign(count, nullptr);
    pieces.assign(count, nullptr);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            if (Square* s = GetSquare(col, row)) {
                const size_t i = static_cast<size_t>(row * cols + col);
                cells[i] = s;
                pieces[i] = s->item.get();
            }
    bool slid = false;
    for (int col = 0; col < cols; ++col)
        for (int row = rows - 1; row >= 0; --row) {
            const size_t i = static_cast<size_t>(row * cols + col);
            Item* p = pieces[i];
            if (!p || cells[i]->IsNone() || p->falling) continue;
            // Item::GetNearEmptySquares, reading the cells' pieces from the list.
            Square* cell = p->square.get();
            if (!cell || cell->row >= rows - 1 || cell->col >= cols) continue;
            const size_t own = static_cast<size_t>(cell->row * cols + cell->col);
            auto slideTo = [&](size_t to) {
                Square* target = cells[to];
                if (pieces[to] || !target || !target->CanGoInto()) return false;
                target->item.Reset(p);
                pieces[to] = p;
                if (cells[own] != cell) {
                    if (cell->item == p) cell->item.Reset();  // a cell the board does not list
                } else if (pieces[own] == p) {
                    cell->item.Reset();
                    pieces[own] = nullptr;
                }
                p->CheckNeedToFall(target);
                p->StartFalling();
                return true;
            };
            if ((cell->col < cols - 1 && slideTo(own + static_cast<size_t>(cols) + 1)) ||
                (cell->col > 0 && slideTo(own + static_cast<size_t>(cols) - 1)))
                slid = true;
        }
    return slid;
}

}  // namespace gemfall
