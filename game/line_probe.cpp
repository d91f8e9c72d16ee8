// The line probe: is there a straight line of N or more pieces of one colour through a cell?
// It decides whether a swap stands, whether the turn loop needs another pass, and which pieces the
// fill recolours.
#include <algorithm>

#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

namespace {

// Whether the piece of `cell` extends a run of `color` that holds `found` so far.
bool Extends(const LevelManager& lm, const Square& cell, int color,
             const std::vector<Item*>& found) {
    Item* piece = cell.item.get();
    if (!piece || piece->destroying || piece->color() != color) return false;
    if (std::find(found.begin(), found.end(), piece) != found.end()) return false;
    if (piece->currentType == ItemsTypes::INGREDIENT || piece->currentType == ItemsTypes::BOMB)
        return false;
    return !lm.onlyFalling || piece->justCreatedItem;
}

// Walks from `from` one cell at a time by (dc, dr) while the pieces extend the run.
void Walk(const LevelManager& lm, const Square& from, int dc, int dr, int color,
          std::vector<Item*>& found) {
    for (Square* s = lm.GetSquare(from.col + dc, from.row + dr); s && Extends(lm, *s, color, found);
         s = lm.GetSquare(s->col + dc, s->row + dr))
        found.push_back(s->item.get());
}

// The run of `color` through `cell` along one axis, appended to `found`: the cell, then the cells
// before it (left or up), then those after it.
void FindRun(const LevelManager& lm, const Square& cell, int color, std::vector<Item*>& found,
             FindSeparating separating) {
    if (!Extends(lm, cell, color, found)) return;
    found.push_back(cell.item.get());
    if (separating == FindSeparating::HORIZONTAL) {
        Walk(lm, cell, -1, 0, color, found);
        Walk(lm, cell, 1, 0, color, found);
    } else if (separating == FindSeparating::VERTICAL) {
        Walk(lm, cell, 0, -1, color, found);
        Walk(lm, cell, 0, 1, color, found);
    }
}

void FindLines(LevelManager& lm, const Square& cell, FindSeparating separating, int matches,
               std::vector<Item*>& found) {
    found.clear();
    Item* piece = cell.item.get();
    if (!piece) return;
    auto& counted = lm.countedSquares;
    // The vertical scan comes first and fills the same list the horizontal one extends; a
    // vertical line that qualified therefore stops the horizontal scan at once.
    if (separating != FindSeparating::HORIZONTAL) {
        FindRun(lm, cell, piece->color(), found, FindSeparating::VERTICAL);
        counted.insert(found.begin(), found.end());
        if (static_cast<int>(found.size()) < matches) found.clear();
    }
    if (separating != FindSeparating::VERTICAL) {
        FindRun(lm, cell, piece->color(), found, FindSeparating::HORIZONTAL);
        counted.insert(found.begin(), found.end());
        if (static_cast<int>(found.size()) < matches) found.clear();
    }
}

}  // namespace

void Square::FindMoreMatches(int color, std::vector<Item*>& found,
                             FindSeparating separating) const {
    FindRun(*LevelManager::THIS(), *this, color, found, separating);
}

std::vector<Item*> Square::FindMatchesAround(FindSeparating separating, int matches) const {
    std::vector<Item*> found;
    FindMatchesAround(separating, matches, found);
    return found;
}

void Square::FindMatchesAround(FindSeparating separating, int matches,
                               std::vector<Item*>& found) const {
    FindLines(*LevelManager::THIS(), *this, separating, matches, found);
}

std::vector<std::vector<Item*>>& LevelManager::GetMatches(FindSeparating separating, int matches) {
    thread_local std::vector<Item*> probe;  // reused: every cell is probed
    newCombines.clear();
    countedSquares.clear();
    for (int col = 0; col < maxCols; ++col)
        for (int row = 0; row < maxRows; ++row) {
            Square* s = GetSquare(col, row);
            if (!s || !s->item || countedSquares.count(s->item.get())) continue;
            FindLines(*this, *s, separating, matches, probe);
            if (static_cast<int>(probe.size()) >= matches) newCombines.push_back(probe);
        }
    return newCombines;
}

}  // namespace gemfall
