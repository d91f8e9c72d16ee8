#pragma once
// The group builder: every maximal horizontal or vertical run of three or more, crossing runs
// merged into L, T and cross shapes, each group with the special piece it leaves and the piece
// that leaves it.
#include <memory>
#include <vector>

#include "engine/math.h"
#include "game/level_types.h"
#include "game/piece_marks.h"

namespace gemfall {

class Item;
class LevelManager;
class Square;

// One group under construction. It counts the run it grows along: a piece right of the last
// one extends the horizontal count, a piece below it the vertical count.
struct Combine {
    std::vector<Item*>
        items;  // in the order they were added; a merged group repeats the shared piece
    int hCount = 0;
    int vCount = 0;
    engine::Vec2 latestItemPositionH{-1, -1};  // (column, row) of the last piece counted across
    engine::Vec2 latestItemPositionV{-1, -1};  // (column, row) of the last piece counted down
    Item* addingItem = nullptr;
    ItemsTypes nextType = ItemsTypes::NONE;
    // The cell of the piece added last, (-1, -1) before the first: what the comparisons below
    // measure against.
    int previousCol = -1;
    int previousRow = -1;

    Item* AddingItem() const { return addingItem; }
    // Counts the piece, whose cell is (col, row), and appends it.
    void SetAddingItem(Item* item, int col, int row);
    // A piece in that column / row lies right of / below the piece added last.
    bool CompareColumns(int col) const { return col > previousCol; }
    bool CompareRows(int row) const { return row > previousRow; }
    Item* PreviousItem() const { return items.empty() ? nullptr : items.back(); }
    bool IsMatchThree() const { return hCount >= 3 || vCount >= 3; }
    // Back to a new, empty group; the list keeps its memory for the next use.
    void Reset() {
        items.clear();
        hCount = vCount = 0;
        latestItemPositionH = latestItemPositionV = {-1, -1};
        addingItem = nullptr;
        nextType = ItemsTypes::NONE;
        previousCol = previousRow = -1;
    }
};

class CombineManager {
public:
    explicit CombineManager(LevelManager& level) : level_(level) {}
    // Builds the groups of the whole board and marks the pieces that leave special pieces
    // (sets their NextType). Each group is a list of pieces; a merged group lists the shared
    // piece twice. `byRuns` lets a board whose pieces all stand in their own cells be read run
    // by run; false makes every board go through the cell-by-cell search (the tests compare
    // the two).
    std::vector<std::vector<Item*>> GetCombine(bool byRuns = true);

private:
    // One board cell as the search reads it, taken once per call: the board is searched after
    // every clearing, and reading pieces through their handles was the search's main cost.
    struct Cell {
        Item* piece = nullptr;
        int col = -1, row = -1;  // the cell the piece itself belongs to
    };
    const Cell* CellAt(int col, int row) const;
    // Reads the cells; true when every piece stands in its own cell.
    bool TakeCells();
    // The cell-by-cell search: each piece joins the group of the piece before it.
    void VisitCells();
    // The same groups found run by run, for a board whose pieces stand in their own cells:
    // there a piece joins the group of the piece in the cell before it, so the groups of a pass
    // are its straight runs, and only runs of three or more can matter afterwards.
    void FindRuns();
    // Makes the group of the run of `length` cells from `first`, `stride` cells apart.
    void AddRun(int first, int stride, int length);

    Combine* NewCombine();
    // The group a piece joins: that of the piece before it on the axis being checked when it
    // has the same colour, else a new one.
    Combine* FindCombine(const Cell& cell);
    void AddItemToCombine(Combine* combine, const Cell& cell);
    static bool CheckColor(const Item* item, const Item* nextItem);
    Combine* FindCombineInDic(Item* item);
    void CheckCombines();
    Combine* MergeCombines(const Combine* comb1, const Combine* comb2);
    ItemsTypes SetNextItemType(const Combine& combine);
    static bool IsSquareNotNull(const Square* square);
    // The piece that leaves the group's special piece: the swapped piece when it belongs to the
    // group, else a member drawn at random.
    Item* ChooseSpecialPiece(const Combine& combine);

    LevelManager& level_;
    // Every group made during the current call; the lists below only point into it. The lists
    // hold pieces only while a call runs: they are emptied before it returns.
    std::vector<std::unique_ptr<Combine>> made_;
    size_t used_ = 0;  // groups of made_ in use by the current call
    std::vector<Cell> cells_;
    std::vector<Combine*> combines;
    std::vector<Combine*> tempCombines;
    PieceMap<Combine*> dic{MarkSlot::CombineGroups};  // the group each piece was last added to
    int maxCols = 0;
    int maxRows = 0;
    bool vChecking = false;
};

}  // namespace gemfall
