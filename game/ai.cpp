// The hint searcher's place in the game: its instance, the controller hooks it fills in, and the
// hinted move as the tutorial and the bot read it.
#include "game/ai.h"

#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

namespace {
std::string_view DirectionName(engine::Vec3 drag) {
    if (drag.y > 0) return "up";
    if (drag.y < 0) return "down";
    if (drag.x < 0) return "left";
    return "right";
}
}  // namespace

AI*& AI::THIS() {
    thread_local AI* instance = nullptr;
    return instance;
}

void AI::Start() {
    LevelManager* lm = LevelManager::THIS();
    if (!lm) return;
    // The controller's per-frame work while playing and the developer key Space.
    lm->playingUpdate = [lm] { lm->BlinkAnimationUpdate(); };
    lm->noMatches = [lm] { lm->NoMatches(); };
}

Square* AI::GetSquare(int row, int col) const {
    LevelManager* lm = LevelManager::THIS();
    return lm ? lm->GetSquare(col, row, false) : nullptr;
}

bool AI::HasTip() const {
    const LevelManager* lm = LevelManager::THIS();
    if (!lm || tipMoveID_ != lm->moveID || !tipItem || !nextMoveItems || nextMoveItems->size() != 3)
        return false;
    for (const engine::Ref<Item>& ref : *nextMoveItems) {
        const Item* piece = ref.get();
        if (!piece || piece->color() != tipColor_) return false;
        const Square* cell = piece->square.get();
        if (!cell || cell->item != piece) return false;
    }
    return true;
}

std::optional<HintMove> AI::TipMove() const {
    if (!HasTip()) return std::nullopt;
    const Square* cell = tipItem->square.get();
    return HintMove{cell->col, cell->row, DirectionName(vDirection)};
}

bool AI::HintedMove(int& col, int& row, engine::Vec2& dir) const {
    const std::optional<HintMove> move = TipMove();
    if (!move) return false;
    col = move->col;
    row = move->row;
    dir = {vDirection.x, -vDirection.y};  // the screen's up is toward row 0
    return true;
}

}  // namespace gemfall
