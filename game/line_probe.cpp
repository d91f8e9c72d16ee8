// The line probe: is there a straight line of N or more pieces of one colour through a cell?
// It decides whether a swap stands, whether the turn loop needs another pass, and which pieces the
// fill recolours.
#include <algorithm>

#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

namespace {

// What the probe needs of one cell, read once per search: the whole board is probed several
// times a turn and reading a piece through its cell's handle is the costly part.
struct ProbeCell {
    Item* piece = nullptr;
    int color = 0;
    bool joins = false;  // the piece may be part of a line at all
};

class BoardSnapshot {
public:
    explicit BoardSnapshot(const LevelManager& lm) : cols_(lm.maxCols), rows_(lm.maxRows) {
        const size_t count = static_cast<size_t>(std::max(0, cols_ * rows_));
        thread_local std::vector<ProbeCell> storage;  // reused: one snapshot at a time per thread
        storage.resize(count);                        // every cell is written below
        cells_ = storage.data();
        // The cells in the board's own row-major order (GetSquare without its checks).
        const size_t listed = std::min(lm.squaresArray.size(), count);
        const bool onlyFalling = lm.onlyFalling;
        Square* const* squares = lm.squaresArray.data();
        for (size_t i = 0; i < count; ++i)
            cells_[i] = Read(i < listed ? squares[i] : nullptr, onlyFalling);
    }
    // Only the row and the column through (col, row), which is all a probe of that cell reads;
    // the other cells are left without pieces.
    BoardSnapshot(const LevelManager& lm, int col, int row) : cols_(lm.maxCols), rows_(lm.maxRows) {
        thread_local std::vector<ProbeCell> storage;
        storage.assign(static_cast<size_t>(std::max(0, cols_ * rows_)), ProbeCell{});
        cells_ = storage.data();
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
        for (int c = 0; c < cols_; ++c)
            cells_[row * cols_ + c] = Read(lm.GetSquare(c, row), lm.onlyFalling);
        for (int r = 0; r < rows_; ++r)
            cells_[r * cols_ + col] = Read(lm.GetSquare(col, r), lm.onlyFalling);
    }
    const ProbeCell* At(int col, int row) const {
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return nullptr;
        return &cells_[row * cols_ + col];
    }
    // Whether some row (or column) holds `matches` joining pieces of one colour side by side:
    // without such a run no probe can find a line. Most boards between moves have none.
    bool HasRun(bool alongRows, int matches) const {
        const int lines = alongRows ? rows_ : cols_, length = alongRows ? cols_ : rows_;
        for (int line = 0; line < lines; ++line) {
            int run = 0, color = 0;
            for (int i = 0; i < length; ++i) {
                const ProbeCell& c =
                    alongRows ? cells_[line * cols_ + i] : cells_[i * cols_ + line];
                if (!c.joins) {
                    run = 0;
                    continue;
                }
                run = run > 0 && c.color == color ? run + 1 : 1;
                color = c.color;
                if (run >= matches) return true;
            }
        }
        return false;
    }

    // Whether no piece stands in two cells at once: then the pieces of a line and its cells are
    // the same thing. `seen` is used to tell and is left holding every piece.
    bool PiecesUnique(PieceSet& seen) const {
        for (int i = 0; i < cols_ * rows_; ++i)
            if (const Item* p = cells_[i].piece) {
                if (seen.count(p)) return false;
                seen.insert(p);
            }
        return true;
    }

private:
    static ProbeCell Read(const Square* s, bool onlyFalling) {
        Item* p = s ? s->item.get() : nullptr;
        if (!p) return {};
        return {p, p->color(),
                !p->destroying && p->currentType != ItemsTypes::INGREDIENT &&
                    p->currentType != ItemsTypes::BOMB && (!onlyFalling || p->justCreatedItem)};
    }

    int cols_, rows_;
    ProbeCell* cells_ = nullptr;
};

// Whether the piece of a cell extends a run of `color` that holds `found` so far.
bool Extends(const ProbeCell& cell, int color, const std::vector<Item*>& found) {
    return cell.joins && cell.color == color &&
           std::find(found.begin(), found.end(), cell.piece) == found.end();
}

// Walks from (col, row) one cell at a time by (dc, dr) while the pieces extend the run.
void Walk(const BoardSnapshot& board, int col, int row, int dc, int dr, int color,
          std::vector<Item*>& found) {
    for (int c = col + dc, r = row + dr;; c += dc, r += dr) {
        const ProbeCell* cell = board.At(c, r);
        if (!cell || !Extends(*cell, color, found)) return;
        found.push_back(cell->piece);
    }
}

// The run of `color` through a cell along one axis, appended to `found`: the cell, then the cells
// before it (left or up), then those after it.
void FindRun(const BoardSnapshot& board, int col, int row, int color, std::vector<Item*>& found,
             FindSeparating separating) {
    const ProbeCell* cell = board.At(col, row);
    if (!cell || !Extends(*cell, color, found)) return;
    found.push_back(cell->piece);
    if (separating == FindSeparating::HORIZONTAL) {
        Walk(board, col, row, -1, 0, color, found);
        Walk(board, col, row, 1, 0, color, found);
    } else if (separating == FindSeparating::VERTICAL) {
        Walk(board, col, row, 0, -1, color, found);
        Walk(board, col, row, 0, 1, color, found);
    }
}

void FindLines(LevelManager& lm, const BoardSnapshot& board, int col, int row,
               FindSeparating separating, int matches, std::vector<Item*>& found) {
    found.clear();
    const ProbeCell* cell = board.At(col, row);
    if (!cell || !cell->piece) return;
    auto& counted = lm.countedSquares;
    // The vertical scan comes first and fills the same list the horizontal one extends; a
    // vertical line that qualified therefore stops the horizontal scan at once.
    if (separating != FindSeparating::HORIZONTAL) {
        FindRun(board, col, row, cell->color, found, FindSeparating::VERTICAL);
        counted.insert(found.begin(), found.end());
        if (static_cast<int>(found.size()) < matches) found.clear();
    }
    if (separating != FindSeparating::VERTICAL) {
        FindRun(board, col, row, cell->color, found, FindSeparating::HORIZONTAL);
        counted.insert(found.begin(), found.end());
        if (static_cast<int>(found.size()) < matches) found.clear();
    }
}

// GetMatches over a board whose pieces each stand in one cell, counting cells instead of
// pieces. A line through a cell is then the run of its joining colour along the axis, which the
// probe lists as FindRun does: the cell, then the cells before it, then those after it.
void FindLinesByCells(const BoardSnapshot& board, int cols, int rows, FindSeparating separating,
                      int matches, PieceSet& counted, std::vector<std::vector<Item*>>& lines) {
    thread_local std::vector<char> doneStorage;  // cells whose piece the probe has counted
    thread_local std::vector<Item*> foundStorage;
    std::vector<char>& done = doneStorage;
    std::vector<Item*>& found = foundStorage;
    done.assign(static_cast<size_t>(cols * rows), 0);
    const ProbeCell* cells = board.At(0, 0);
    // The run through (col, row) along one axis: `stride` cells apart, `before` and `after`
    // cells to the board's edge.
    auto run = [&](int col, int row, int stride, int before, int after) {
        found.clear();
        const int at = row * cols + col;
        const int color = cells[at].color;
        auto take = [&](int i) {
            done[static_cast<size_t>(i)] = 1;
            counted.insert(cells[i].piece);
            found.push_back(cells[i].piece);
        };
        take(at);
        for (int k = 1, i = at - stride; k <= before && cells[i].joins && cells[i].color == color;
             ++k, i -= stride)
            take(i);
        for (int k = 1, i = at + stride; k <= after && cells[i].joins && cells[i].color == color;
             ++k, i += stride)
            take(i);
        return static_cast<int>(found.size()) >= matches;
    };
    for (int col = 0; col < cols; ++col)
        for (int row = 0; row < rows; ++row) {
            const ProbeCell& c = cells[row * cols + col];
            if (!c.piece || !c.joins || done[static_cast<size_t>(row * cols + col)]) continue;
            // A vertical line stops the horizontal scan of the cell, as in FindLines.
            if (separating != FindSeparating::HORIZONTAL &&
                run(col, row, cols, row, rows - 1 - row)) {
                lines.push_back(found);
                continue;
            }
            if (separating != FindSeparating::VERTICAL && run(col, row, 1, col, cols - 1 - col))
                lines.push_back(found);
        }
}

}  // namespace

void Square::FindMoreMatches(int color, std::vector<Item*>& found,
                             FindSeparating separating) const {
    const LevelManager& lm = *LevelManager::THIS();
    FindRun(BoardSnapshot(lm, col, row), col, row, color, found, separating);
}

std::vector<Item*> Square::FindMatchesAround(FindSeparating separating, int matches) const {
    std::vector<Item*> found;
    FindMatchesAround(separating, matches, found);
    return found;
}

void Square::FindMatchesAround(FindSeparating separating, int matches,
                               std::vector<Item*>& found) const {
    LevelManager& lm = *LevelManager::THIS();
    FindLines(lm, BoardSnapshot(lm, col, row), col, row, separating, matches, found);
}

// When no piece stands in two cells, GetMatches finds a line exactly when some row or column
// holds a run that long: a run none of whose cells is probed along it has all of them counted
// by shorter runs across it, which then form a run as long one row above (or one column to
// the left), and so on to the board's edge, where that cannot be.
bool LevelManager::HasMatches(FindSeparating separating, int matches) {
    if (matches < 1) return !GetMatches(separating, matches).empty();
    const BoardSnapshot board(*this);
    const bool anyRun = (separating != FindSeparating::VERTICAL && board.HasRun(true, matches)) ||
                        (separating != FindSeparating::HORIZONTAL && board.HasRun(false, matches));
    if (!anyRun) return false;
    countedSquares.clear();
    const bool unique = board.PiecesUnique(countedSquares);
    countedSquares.clear();
    return unique || !GetMatches(separating, matches).empty();
}

std::vector<std::vector<Item*>>& LevelManager::GetMatches(FindSeparating separating, int matches) {
    thread_local std::vector<Item*> probe;  // reused: every cell is probed
    newCombines.clear();
    countedSquares.clear();
    const BoardSnapshot board(*this);
    const bool anyRun = (separating != FindSeparating::VERTICAL && board.HasRun(true, matches)) ||
                        (separating != FindSeparating::HORIZONTAL && board.HasRun(false, matches));
    if (matches >= 1 && !anyRun) return newCombines;
    if (matches >= 1 && board.PiecesUnique(countedSquares)) {
        countedSquares.clear();
        FindLinesByCells(board, maxCols, maxRows, separating, matches, countedSquares, newCombines);
        return newCombines;
    }
    countedSquares.clear();
    for (int col = 0; col < maxCols; ++col)
        for (int row = 0; row < maxRows; ++row) {
            const ProbeCell* c = board.At(col, row);
            if (!c || !c->piece || countedSquares.count(c->piece)) continue;
            FindLines(*this, board, col, row, separating, matches, probe);
            if (static_cast<int>(probe.size()) >= matches) newCombines.push_back(probe);
        }
    return newCombines;
}

}  // namespace gemfall
