// The group builder. A row pass and a column pass grow one group per straight run; row runs
// then merge with the column runs they cross, and every group of three or more is destroyed,
// leaving a special piece when it is long or bent enough.
#include "game/combine_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ---- Combine ----

void Combine::SetAddingItem(Item* item, int c, int r) {
    addingItem = item;
    const float col = static_cast<float>(c);
    const float row = static_cast<float>(r);
    if (items.empty() || CompareColumns(c)) {
        // A piece on another row starts the horizontal count afresh.
        if (latestItemPositionH.y != row && latestItemPositionH.y > -1) hCount = 0;
        ++hCount;
        latestItemPositionH = {col, row};
    } else if (CompareRows(r)) {
        if (latestItemPositionV.x != col && latestItemPositionV.x > -1) vCount = 0;
        ++vCount;
        latestItemPositionV = {col, row};
    }
    // A single piece is a run of one on both axes.
    if (hCount > 0 && vCount == 0) vCount = 1;
    items.push_back(item);
    previousCol = c;
    previousRow = r;
}

// ---- CombineManager ----

// Searched after every clearing: its small steps are built into it rather than called.
[[gnu::flatten]] std::vector<std::vector<Item*>> CombineManager::GetCombine(bool byRuns) {
    maxCols = level_.maxCols;
    maxRows = level_.maxRows;
    used_ = 0;
    combines.clear();
    tempCombines.clear();
    dic.clear();

    if (TakeCells() && byRuns)
        FindRuns();
    else
        VisitCells();

    CheckCombines();

    std::vector<std::vector<Item*>> result;
    result.reserve(combines.size());
    for (Combine* combine : combines) {
        if (combine->nextType != ItemsTypes::NONE)
            if (Item* chosen = ChooseSpecialPiece(*combine)) chosen->SetNextType(combine->nextType);
        result.push_back(combine->items);
    }

    // Nothing of this call is kept: the pieces may be gone by the next frame.
    combines.clear();
    tempCombines.clear();
    dic.clear();
    for (size_t i = 0; i < used_; ++i) made_[i]->items.clear();
    used_ = 0;
    return result;
}

void CombineManager::VisitCells() {
    auto visit = [this](int col, int row) {  // always a cell of the board
        const Cell& cell = cells_[static_cast<size_t>(row * maxCols + col)];
        if (!cell.piece) return;
        AddItemToCombine(FindCombine(cell), cell);
    };
    vChecking = false;
    for (int row = 0; row < maxRows; ++row)
        for (int col = 0; col < maxCols; ++col) visit(col, row);
    vChecking = true;
    for (int col = 0; col < maxCols; ++col)
        for (int row = 0; row < maxRows; ++row) visit(col, row);
}

// What VisitCells leaves for CheckCombines on such a board: the runs of three or more, rows
// first, each as the group the visits grow (the same counts, in the same order), and each of
// their pieces mapped to its group, the column group overriding. A piece whose column run is
// shorter maps to its row group here instead of to the short group: for CheckCombines both
// mean "nothing to merge with".
void CombineManager::FindRuns() {
    const Cell* cells = cells_.data();
    // The piece at `at` goes on from the one at `at - stride`.
    auto goesOn = [cells](int at, int stride) {
        return cells[at].piece && CheckColor(cells[at].piece, cells[at - stride].piece);
    };
    // One row or column: `count` cells from `start`, `stride` apart.
    auto scan = [&](int start, int stride, int count) {
        for (int k = 0; k < count;) {
            const int at = start + k * stride;
            if (!cells[at].piece) {
                ++k;
                continue;
            }
            int end = k + 1;
            while (end < count && goesOn(start + end * stride, stride)) ++end;
            if (end - k >= 3) AddRun(at, stride, end - k);
            k = end;
        }
    };
    for (int row = 0; row < maxRows; ++row) scan(row * maxCols, 1, maxCols);
    for (int col = 0; col < maxCols; ++col) scan(col, maxCols, maxRows);
}

void CombineManager::AddRun(int first, int stride, int length) {
    Combine* combine = NewCombine();
    for (int k = 0, at = first; k < length; ++k, at += stride) {
        const Cell& cell = cells_[static_cast<size_t>(at)];
        combine->SetAddingItem(cell.piece, cell.col, cell.row);
        dic.set(cell.piece, combine);
    }
    tempCombines.push_back(combine);
}

Item* CombineManager::ChooseSpecialPiece(const Combine& combine) {
    if (combine.items.empty()) return nullptr;
    const int pick = level_.world().random().Range(0, static_cast<int>(combine.items.size()));
    Item* chosen = combine.items[static_cast<size_t>(pick)];
    if (Item* dragged = level_.lastDraggedItem.get()) {
        // The swap's other piece made the line when the dragged one is of another colour.
        Item* swapped =
            dragged->color() != chosen->color() ? level_.lastSwitchedItem.get() : dragged;
        if (swapped && Contains(combine.items, swapped)) chosen = swapped;
    }
    return chosen;
}

Combine* CombineManager::NewCombine() {
    // Groups are reused from call to call: a board search makes one per run start.
    if (used_ == made_.size()) made_.push_back(std::make_unique<Combine>());
    Combine* c = made_[used_++].get();
    c->Reset();
    return c;
}

bool CombineManager::TakeCells() {
    cells_.assign(static_cast<size_t>(std::max(0, maxCols * maxRows)), Cell{});
    bool inPlace = true;
    for (int row = 0; row < maxRows; ++row)
        for (int col = 0; col < maxCols; ++col) {
            const Square* s = level_.GetSquare(col, row);
            Item* piece = s ? s->item.get() : nullptr;  // IsSquareNotNull, read once
            if (!piece) continue;
            Cell& c = cells_[static_cast<size_t>(row * maxCols + col)];
            c.piece = piece;
            if (const Square* own = c.piece->square.get()) {
                c.col = own->col;
                c.row = own->row;
            }
            inPlace = inPlace && c.col == col && c.row == row;
        }
    return inPlace;
}

const CombineManager::Cell* CombineManager::CellAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= maxCols || row >= maxRows) return nullptr;
    return &cells_[static_cast<size_t>(row * maxCols + col)];
}

Combine* CombineManager::FindCombine(const Cell& cell) {
    // A piece without a cell of its own has no piece before it.
    const Cell* before = nullptr;
    if (cell.col >= 0)
        before = vChecking ? CellAt(cell.col, cell.row - 1) : CellAt(cell.col - 1, cell.row);
    if (before && before->piece && CheckColor(cell.piece, before->piece))
        return FindCombineInDic(before->piece);
    return NewCombine();
}

void CombineManager::AddItemToCombine(Combine* combine, const Cell& cell) {
    Item* item = cell.piece;
    combine->SetAddingItem(item, cell.col, cell.row);
    dic.set(item, combine);
    if (combine->IsMatchThree() && !Contains(tempCombines, combine))
        tempCombines.push_back(combine);
}

bool CombineManager::CheckColor(const Item* item, const Item* nextItem) {
    return nextItem && nextItem->color() == item->color() &&
           nextItem->currentType != ItemsTypes::BOMB &&
           nextItem->currentType != ItemsTypes::INGREDIENT;
}

Combine* CombineManager::FindCombineInDic(Item* item) {
    if (Combine* c = dic.get(item)) return c;
    return NewCombine();
}

void CombineManager::CheckCombines() {
    std::vector<Combine*> merged;
    if (tempCombines.size() >= 2) {
        for (Combine* g : tempCombines) {
            // Merging repoints dic but never changes g's own list, so walking it stays valid.
            for (Item* item : g->items) {
                Combine* h = FindCombineInDic(item);
                if (h == g || Contains(merged, h) || Contains(merged, g)) continue;
                if (!h->IsMatchThree()) continue;
                merged.push_back(h);
                merged.push_back(g);
                Combine* m = MergeCombines(g, h);
                combines.push_back(m);
                for (Item* p : g->items) dic.set(p, m);
                for (Item* p : h->items) dic.set(p, m);
            }
        }
    }
    for (Combine* g : tempCombines) {
        if (Contains(combines, g) || !g->IsMatchThree() || Contains(merged, g)) continue;
        combines.push_back(g);
        g->nextType = SetNextItemType(*g);
    }
}

Combine* CombineManager::MergeCombines(const Combine* comb1, const Combine* comb2) {
    Combine* m = NewCombine();
    m->hCount = comb1->hCount + comb2->hCount - 1;
    m->vCount = comb1->vCount + comb2->vCount - 1;
    m->items = comb1->items;
    m->items.insert(m->items.end(), comb2->items.begin(), comb2->items.end());
    const Combine* last = comb2->items.empty() ? comb1 : comb2;
    m->previousCol = last->previousCol;
    m->previousRow = last->previousRow;
    m->nextType = SetNextItemType(*m);
    return m;
}

ItemsTypes CombineManager::SetNextItemType(const Combine& combine) {
    const int h = combine.hCount;
    const int v = combine.vCount;
    if (h >= 5 || v >= 5) return ItemsTypes::BOMB;
    if (h >= 3 && v >= 3) return ItemsTypes::PACKAGE;
    if (h == 4 || v == 4) {
        // The stripes follow the swap that made the line, whatever the line's own axis.
        if (const Item* dragged = level_.lastDraggedItem.get()) {
            const engine::Vec2 d = dragged->moveDirection;
            return std::abs(d.x) > std::abs(d.y) ? ItemsTypes::HORIZONTAL_STRIPPED
                                                 : ItemsTypes::VERTICAL_STRIPPED;
        }
        return level_.world().random().Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED
                                                        : ItemsTypes::HORIZONTAL_STRIPPED;
    }
    return ItemsTypes::NONE;
}

bool CombineManager::IsSquareNotNull(const Square* square) {
    return square && square->item;
}

}  // namespace gemfall
