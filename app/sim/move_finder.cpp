/*
 * Works out which swaps of neighbouring pieces the board would accept now, and what lines, special
 * pieces and goal progress each gives at once. LegalMoves copies the level into a Grid of plain
 * cells, so trial swaps never touch the live board. It swaps each pair in the copy, probes both
 * cells for lines, undoes the swap and then applies the acceptance rule. All pairs share the one
 * Grid, so a trial must be undone before the next begins. Falls and cascades after the swap are
 * not simulated.
 */
#include "app/sim/move_finder.h"

#include <algorithm>

#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall::app {

namespace {

struct Cell {
    bool exists = false;  // a cell that is not a hole
    bool hasPiece = false;
    bool wired = false;
    bool block = false;  // a block layer lies under it
    int color = -1;
    ItemsTypes type = ItemsTypes::NONE;
    // Ingredients and bombs can be swapped, but they end a run and never form one.
    bool Matchable() const {
        return hasPiece && type != ItemsTypes::INGREDIENT && type != ItemsTypes::BOMB;
    }
};

class Grid {
public:
    // Holes keep the defaults of Cell, so they hold no piece and stop a run just as the board's
    // edge does.
    explicit Grid(const LevelManager& lm)
        : cols_(lm.maxCols), rows_(lm.maxRows), cells_(cols_ * rows_) {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                Square* s = lm.GetSquare(c, r);
                Cell& cell = at(c, r);
                if (!s || s->IsNone()) continue;
                cell.exists = true;
                cell.wired = s->type == SquareTypes::WIREBLOCK;
                // A wired cell counts as having a block only when its block list holds more than
                // one entry.
                cell.block = s->type == SquareTypes::BLOCK ||
                             (s->type == SquareTypes::WIREBLOCK && s->block.size() > 1);
                // A piece being destroyed counts as absent: it can be neither swapped nor matched.
                if (Item* p = s->item.get(); p && !p->destroying) {
                    cell.hasPiece = true;
                    cell.color = p->color();
                    cell.type = p->currentType;
                }
            }
    }
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // Stored row by row: with 9 columns, (3, 2) is index 21. Nothing is checked here, so ask
    // Inside first.
    Cell& at(int c, int r) { return cells_[r * cols_ + c]; }
    bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols_ && r < rows_; }

    // Length of the run of `color` through (c, r) along one axis.
    int Run(int c, int r, int dc, int dr) {
        const int color = at(c, r).color;
        // The start cell counts untested, which is why Probe checks Matchable before it calls Run.
        int n = 1;
        for (int k = 1; Inside(c + dc * k, r + dr * k) && Same(c + dc * k, r + dr * k, color); ++k)
            ++n;
        for (int k = 1; Inside(c - dc * k, r - dr * k) && Same(c - dc * k, r - dr * k, color); ++k)
            ++n;
        return n;
    }
    // The line probe's answer at a cell: the vertical line if it has three, else the horizontal.
    int Probe(int c, int r, int& other) {
        other = 0;
        if (!at(c, r).Matchable()) return 0;
        const int v = Run(c, r, 0, 1), h = Run(c, r, 1, 0);
        if (v >= 3) {
            // Set only when both lines reach three (an L, T or cross); a lone horizontal line is
            // the return value and leaves this at 0.
            other = h >= 3 ? h : 0;
            return v;
        }
        return h >= 3 ? h : 0;
    }

private:
    bool Same(int c, int r, int color) {
        const Cell& x = at(c, r);
        return x.Matchable() && x.color == color;
    }
    // Members are initialised in declaration order, and the size of cells_ is computed from these
    // two, so they must stay above it.
    int cols_, rows_;
    std::vector<Cell> cells_;
};

// Rests on the numbering of ItemsTypes: a type numbered 1 or higher counts.
bool Special(ItemsTypes t) {
    return static_cast<int>(t) >= 1;
}

int GoalHits(const LevelManager& lm, Grid& g, int c, int r, int length) {
    if (length < 3) return 0;
    int hits = 0;
    const Cell& cell = g.at(c, r);
    // The cell's colour stands for its whole line, so a line of 4 in a wanted colour adds 4.
    // collectItems is numbered one above the colours: entry 3 means colour 2.
    for (int i = 0; i < LevelRecord::kGoalSlots; ++i)
        if (lm.target == Target::COLLECT && lm.ingrCountTarget[i] > 0 &&
            cell.color == static_cast<int>(lm.collectItems[i]) - 1)
            hits += length;
    if (lm.target == Target::BLOCKS && cell.block) hits += 2;
    return hits;
}

}  // namespace

std::vector<CandidateMove> LegalMoves(const LevelManager& lm) {
    Grid g(lm);
    std::vector<CandidateMove> out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            for (int d = 0; d < 2; ++d) {
                const int nc = c + (d == 0 ? 1 : 0), nr = r + (d == 1 ? 1 : 0);
                if (!g.Inside(nc, nr)) continue;
                Cell a = g.at(c, r), b = g.at(nc, nr);
                if (!a.hasPiece || !b.hasPiece || a.wired || b.wired) continue;
                // Only colour and type travel: wire and block belong to the cell, and hasPiece is
                // true on both sides by now.
                std::swap(g.at(c, r).color, g.at(nc, nr).color);
                std::swap(g.at(c, r).type, g.at(nc, nr).type);
                int crossA = 0, crossB = 0;
                const int c1 = g.Probe(nc, nr, crossB);  // the dragged piece in its new cell
                const int c2 = g.Probe(c, r, crossA);
                std::swap(g.at(c, r).color, g.at(nc, nr).color);
                std::swap(g.at(c, r).type, g.at(nc, nr).type);
                const bool anyIngredient =
                    a.type == ItemsTypes::INGREDIENT || b.type == ItemsTypes::INGREDIENT;
                int m = c1 + c2;
                // A bomb needs no line: swapped with a plain piece where nothing lines up, it
                // gives m = 1, which is enough below.
                if ((a.type == ItemsTypes::BOMB && b.type != ItemsTypes::INGREDIENT) ||
                    (b.type == ItemsTypes::BOMB && a.type != ItemsTypes::INGREDIENT))
                    ++m;
                const bool pair = Special(a.type) && Special(b.type);
                if (pair) ++m;
                if (a.type == ItemsTypes::INGREDIENT && b.type == ItemsTypes::INGREDIENT) m = 0;
                // With an ingredient the bonus of 1 is not enough and a real line is needed: a
                // line of 3 at (c, r) gives m = 3 and m + c2 = 6.
                if (!((m > 0 || c2 > 0) && (!anyIngredient || m + c2 >= 3))) continue;
                CandidateMove mv;
                mv.col = c;
                mv.row = r;
                mv.dir = d == 0 ? "right" : "down";
                mv.longest = std::max(c1, c2);
                auto specials = [](int line, int cross) {
                    // The first match wins, so a line of 4 crossed by one of 3 counts 2, not 1.
                    return line >= 5 ? 3 : cross >= 3 ? 2 : line == 4 ? 1 : 0;
                };
                mv.specials = specials(c1, crossB) + specials(c2, crossA);
                mv.specialPair = pair || a.type == ItemsTypes::BOMB || b.type == ItemsTypes::BOMB;
                // Goal pieces counted on the board as it is after the swap.
                std::swap(g.at(c, r).color, g.at(nc, nr).color);
                // Types can stay unswapped because GoalHits reads only colour and block.
                mv.goalHits = GoalHits(lm, g, nc, nr, c1) + GoalHits(lm, g, c, r, c2);
                std::swap(g.at(c, r).color, g.at(nc, nr).color);
                out.push_back(mv);
            }
    return out;
}

}  // namespace gemfall::app
