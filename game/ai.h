#pragma once
// The hint searcher: about a second after every turn it looks for a swap that makes a line of
// three; the three pieces of the first one it finds play the "tip" animation while the player
// waits, and a board without any move is handed to the reshuffle. The tutorial and the bot read
// the hinted move from here.
//
// ai_search.cpp holds the search routine and the scan, ai_tip.cpp the hint display.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
struct AnimatorController;
}

namespace gemfall {

class Item;
class Square;

// The shape of a hinted move.
enum class CombineType {
    LShape = 0,  // the mover joins a straight line of two that ends beside the target cell
    VShape = 1,  // the mover completes a line through the target cell, one piece on each side
};

// A hinted move as a player makes it: drag the piece of this cell one cell toward `dir`
// ("up", "down", "left" or "right"; up is toward row 0).
struct HintMove {
    int col = 0;
    int row = 0;
    std::string_view dir;
    friend bool operator==(const HintMove&, const HintMove&) = default;
};

class AI : public engine::Component {
public:
    static AI*& THIS();

    bool gotTip = false;        // a hint display began since the last search's first second
    bool allowShowTip = false;  // set by each search, cleared by the turn loop when a move starts
    int tipID = 0;              // the move counter when the running hint display began
    int corCount = 0;           // hint displays running; a second one ends at once
    // The candidates of the scan; after a successful scan the three hinted pieces, mover first.
    // No list at all until the first scan begins.
    std::optional<std::vector<engine::Ref<Item>>> nextMoveItems;
    // The drag that makes the hinted move, in screen terms: up (0, 1), down, left (-1, 0), right.
    engine::Vec3 vDirection;
    CombineType combineType = CombineType::LShape;
    engine::Ref<Item> tipItem;  // the piece to drag

    int searches = 0;    // searches started in this game
    int tipsPlayed = 0;  // hint displays that played "tip"

    // The possible-move search: waits 1 s, scans, shows the move or asks for a reshuffle.
    engine::Routine CheckPossibleCombines();
    // One scan of the board in the game's order (colour, column, row, shape). On success fills
    // nextMoveItems, tipItem, vDirection and combineType and returns true; shows nothing.
    bool FindPossibleMove();

    // Starts the hint display of these pieces.
    void showTip(const std::vector<engine::Ref<Item>>& items);
    engine::Routine showTipCor(std::vector<engine::Ref<Item>> items);

    const std::optional<std::vector<engine::Ref<Item>>>& GetCombine() const {
        return nextMoveItems;
    }
    // The cell at (row, col), none outside the board.
    Square* GetSquare(int row, int col) const;

    // True while the last scan's move can still be made: no move since, its pieces on their
    // cells with the colour they had.
    bool HasTip() const;
    // The move the hint shows, while HasTip().
    std::optional<HintMove> TipMove() const;
    // The same for a bot: the mover's cell and the step to the target cell in board terms
    // (columns to the right, rows downward); false while there is no hint.
    bool HintedMove(int& col, int& row, engine::Vec2& dir) const;

protected:
    void Awake() override { THIS() = this; }
    void Start() override;
    void OnDestroy() override {
        if (THIS() == this) THIS() = nullptr;
    }

private:
    // What the scan needs of one cell, read once per scan.
    struct CellView {
        Item* item = nullptr;  // none also for a cell that does not exist
        int color = -1;
        int row = 0;
        int col = 0;
        bool wire = false;
        bool canGoInto = false;
    };
    // The pieces a shape gathers, in the order it looks at them.
    struct Candidates {
        const CellView* cells[4] = {};
        int count = 0;
        int vertical = 0;
        int horizontal = 0;
        void Clear() { count = vertical = horizontal = 0; }
    };
    const CellView* At(int row, int col) const;
    void ReadBoard();
    static void CheckSquare(Candidates& found, const CellView* cell, int color, bool moveThis);
    bool TryLines(Candidates& found, const CellView& target, int color);
    bool TryV(Candidates& found, const CellView& target, int color);
    void Found(const Candidates& found, const CellView& mover, int color);

    std::vector<CellView> board_;
    int rows_ = 0;
    int cols_ = 0;
    int tipColor_ = -1;
    int tipMoveID_ = -1;
};

// Adds the hint's "tip" clip to a piece's animations: the trigger "tip" plays it from rest, and
// it returns to rest when it ends. Does nothing when the animations already have it.
void AddTipAnimation(engine::AnimatorController& controller);

}  // namespace gemfall
