// The line probe: is there a straight line of N or more pieces of one colour through a cell?
// It decides whether a swap stands, whether the turn loop needs another pass, and which pieces the
// fill recolours.
#include <algorithm>

#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

void Square::FindMoreMatches(int color, std::vector<Item*>& found,
                             FindSeparating separating) const {
    Item* piece = item.get();
    if (!piece || piece->destroying || piece->color() != color) return;
    if (std::find(found.begin(), found.end(), piece) != found.end()) return;
    if (piece->currentType == ItemsTypes::INGREDIENT || piece->currentType == ItemsTypes::BOMB)
        return;
    if (LevelManager::THIS()->onlyFalling && !piece->justCreatedItem) return;
    found.push_back(piece);
    if (separating == FindSeparating::HORIZONTAL) {
        if (Square* s = GetNeighborLeft()) s->FindMoreMatches(color, found, separating);
        if (Square* s = GetNeighborRight()) s->FindMoreMatches(color, found, separating);
    } else if (separating == FindSeparating::VERTICAL) {
        if (Square* s = GetNeighborTop()) s->FindMoreMatches(color, found, separating);
        if (Square* s = GetNeighborBottom()) s->FindMoreMatches(color, found, separating);
    }
}

std::vector<Item*> Square::FindMatchesAround(FindSeparating separating, int matches) const {
    std::vector<Item*> found;
    FindMatchesAround(separating, matches, found);
    return found;
}

void Square::FindMatchesAround(FindSeparating separating, int matches,
                               std::vector<Item*>& found) const {
    found.clear();
    Item* piece = item.get();
    if (!piece) return;
    auto& counted = LevelManager::THIS()->countedSquares;
    // The vertical scan comes first and fills the same list the horizontal one extends; a
    // vertical line that qualified therefore stops the horizontal scan at once.
    if (separating != FindSeparating::HORIZONTAL) {
        FindMoreMatches(piece->color(), found, FindSeparating::VERTICAL);
        counted.insert(found.begin(), found.end());
        if (static_cast<int>(found.size()) < matches) found.clear();
    }
    if (separating != FindSeparating::VERTICAL) {
        FindMoreMatches(piece->color(), found, FindSeparating::HORIZONTAL);
        counted.insert(found.begin(), found.end());
        if (static_cast<int>(found.size()) < matches) found.clear();
    }
}

std::vector<std::vector<Item*>>& LevelManager::GetMatches(FindSeparating separating, int matches) {
    thread_local std::vector<Item*> probe;  // reused: every cell is probed
    newCombines.clear();
    countedSquares.clear();
    for (int col = 0; col < maxCols; ++col)
        for (int row = 0; row < maxRows; ++row) {
            Square* s = GetSquare(col, row);
            if (!s || !s->item || countedSquares.count(s->item.get())) continue;
            s->FindMatchesAround(separating, matches, probe);
            if (static_cast<int>(probe.size()) >= matches) newCombines.push_back(probe);
        }
    return newCombines;
}

}  // namespace gemfall
