// The turn loop: after a move, destroy the matched groups, let pieces fall and slide, drop new
// pieces in, and repeat while anything new matches; then end the turn.
#include "engine/world.h"
#include "game/ai.h"
#include "game/combine_manager.h"
#include "game/game_trace.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

using engine::Ref;
using engine::WaitSeconds;

namespace {
bool Special(const Item& p) {
    return p.currentType != ItemsTypes::NONE;
}
}  // namespace

engine::Routine LevelManager::FindMatchDelay() {
    co_await WaitSeconds(0.2);
    StartRoutine(FallingDown());
}

// The turn polls these every tenth of a second; they read the live pieces in place.
bool LevelManager::IsAllItemsFallDown() const {
    if (GameStatus == GameState::PreWinAnimations) return true;
    for (Item* p : items_)
        if (p->falling && IsLiveItem(*p)) return false;
    return true;
}

bool LevelManager::IsIngredientFalling() const {
    if (GameStatus == GameState::PreWinAnimations) return true;
    for (Item* p : items_)
        if (p->falling && p->currentType == ItemsTypes::INGREDIENT && IsLiveItem(*p)) return true;
    return false;
}

std::vector<Square*> LevelManager::GetBottomRow() const {
    std::vector<Square*> out;
    for (int col = 0; col < maxCols; ++col)
        for (int row = maxRows - 1; row >= 0; --row)
            if (Square* s = GetSquare(col, row); s && !s->IsNone()) {
                out.push_back(s);
                break;
            }
    return out;
}

void LevelManager::CheckIngredient() {
    // GetBottomRow without the list: asked once per pass of every turn.
    for (int col = 0; col < maxCols; ++col)
        for (int row = maxRows - 1; row >= 0; --row)
            if (Square* s = GetSquare(col, row); s && !s->IsNone()) {
                if (Item* p = s->item.get(); p && p->currentType == ItemsTypes::INGREDIENT)
                    destroyAnyway.emplace_back(p);
                break;
            }
}

void LevelManager::CheckItemsPositions() {
    const Item::SteadyParents steady;  // a snap moves only its piece
    for (Square* s : squaresArray)
        if (Item* p = s ? s->item.get() : nullptr) p->SnapToRest(*s);
}

engine::Routine LevelManager::FallingDown() {
    turnRunning = true;
    bool nearEmptySquareDetected = false;
    int combo = 0;
    if (ai) ai->allowShowTip = false;
    // Cells bottom-up within each column, columns left to right.
    auto eachCellBottomUp = [this](auto&& f) {
        for (int col = 0; col < maxCols; ++col)
            for (int row = maxRows - 1; row >= 0; --row)
                if (Square* s = GetSquare(col, row); s && !s->IsNone()) f(*s);
    };
    auto poll = [](auto cond) -> engine::Routine {
        while (!cond()) co_await WaitSeconds(0.1);
    };

    for (;;) {
        co_await WaitSeconds(0.1);
        combinedItems = combineManager->GetCombine();
        if (!combinedItems.empty()) ++combo;
        // Groups hold raw pieces; keep handles, since pieces die while this pass waits.
        std::vector<std::vector<Ref<Item>>> groups;
        for (auto& g : combinedItems) groups.emplace_back(g.begin(), g.end());
        for (auto& group : groups)
            for (auto& ref : group) {
                if (!ref) continue;
                if (Special(*ref)) co_await WaitSeconds(0.1);
                if (Item* p = ref.get()) p->DestroyItem(true, false);
            }
        auto anyway = std::move(destroyAnyway);
        destroyAnyway.clear();
        for (auto& ref : anyway)
            if (Item* p = ref.get()) p->DestroyItem(true, true);
        if (lastDraggedItem) {
            if (lastDraggedItem->NextType() != ItemsTypes::NONE) co_await WaitSeconds(0.5);
            lastDraggedItem.Reset();
        }
        co_await poll([this] { return IsAllDestoyFinished(); });

        DropPieces();
        if (!nearEmptySquareDetected) co_await WaitSeconds(0.2);
        CheckIngredient();
        {
            // A piece's fall moves only the piece, and its routine waits before the first step.
            const Item::SteadyParents steady;
            eachCellBottomUp([](Square& s) {
                if (Item* p = s.item.get()) p->StartFalling();
            });
        }
        co_await WaitSeconds(0.2);
        GenerateNewItems(true);
        StartRoutine(RegenMatches(true));
        co_await WaitSeconds(0.1);
        co_await poll([this] { return IsAllItemsFallDown(); });

        nearEmptySquareDetected = SlidePieces();
        co_await poll([this] { return IsAllItemsFallDown(); });
        if (!destroyAnyway.empty()) nearEmptySquareDetected = true;
        if (!HasMatches(FindSeparating::NONE, 3) && !nearEmptySquareDetected) break;
    }

    // End of the turn.
    for (Square* s : squaresArray) {
        if (!s) continue;
        Item* p = s->item.get();
        if (p && p->square && p->square->item && p->square->item != p) {
            world().Destroy(&p->gameObject());
            s->item.Reset();
        }
    }
    if (!thrivingBlockDestroyed) SpreadThriving();
    thrivingBlockDestroyed = false;
    if (GameStatus == GameState::Playing && !ingredientFly) CheckWinLose();
    if (combo >= 3 && GameStatus == GameState::Playing && !gratzWords.empty()) {
        auto& word = gratzWords[static_cast<size_t>(
            world().cosmetic().Range(0, static_cast<int>(gratzWords.size())))];
        if (word) word->SetActive(true);
        combo = 0;
    }
    latstMatchColor = -1;
    CheckItemsPositions();
    dragBlocked = false;
    trace::TurnEnd();
    turnRunning = false;
    if (GameStatus == GameState::Playing && ai) StartRoutine(ai->CheckPossibleCombines());
}

}  // namespace gemfall
