// Board queries that the destruction effects use (rows, columns, 3x3 windows, obstacles a line
// can hit, random plain pieces), the pool of explosion visuals, and clearing the plain pieces.
#include "engine/animator.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

using engine::GameObject;

namespace {

Item* PieceOf(const Square* s) {
    return s ? s->item.get() : nullptr;
}

// A pooled explosion shows for 1 s, then rests hidden until it is taken again.
engine::Routine HideDelayed(engine::Ref<GameObject> expl) {
    co_await engine::WaitSeconds(1);
    if (!expl) co_return;
    if (auto* a = expl->GetComponent<engine::Animator>()) {
        a->SetTrigger("stop");
        a->SetInteger("color", 10);
    }
    if (auto* r = expl->GetComponent<engine::SpriteRenderer>()) r->visible = false;
}

}  // namespace

std::vector<Item*> LevelManager::GetRow(int row) const {
    std::vector<Item*> out;
    out.reserve(static_cast<size_t>(maxCols));
    for (int col = 0; col < maxCols; ++col) out.push_back(PieceOf(GetSquare(col, row)));
    return out;
}

std::vector<Item*> LevelManager::GetColumn(int col) const {
    std::vector<Item*> out;
    out.reserve(static_cast<size_t>(maxRows));
    for (int row = 0; row < maxRows; ++row) out.push_back(PieceOf(GetSquare(col, row)));
    return out;
}

std::vector<Item*> LevelManager::GetItemsAround(const Square* square) const {
    std::vector<Item*> out;
    if (!square) return out;
    out.reserve(9);
    // Clamped to the board: at an edge the nearest edge cells are listed again.
    for (int row = square->row - 1; row <= square->row + 1; ++row)
        for (int col = square->col - 1; col <= square->col + 1; ++col)
            out.push_back(PieceOf(GetSquare(col, row, true)));
    return out;
}

std::vector<Square*> LevelManager::GetRowSquaresObstacles(int row) const {
    std::vector<Square*> out;
    for (int col = 0; col < maxCols; ++col)
        if (Square* s = GetSquare(col, row); s && s->IsHaveDestroybleObstacle()) out.push_back(s);
    return out;
}

std::vector<Square*> LevelManager::GetColumnSquaresObstacles(int col) const {
    std::vector<Square*> out;
    for (int row = 0; row < maxRows; ++row)
        if (Square* s = GetSquare(col, row); s && s->IsHaveDestroybleObstacle()) out.push_back(s);
    return out;
}

GameObject* LevelManager::GetExplFromPool() {
    for (auto& ref : itemExplPool) {
        GameObject* expl = ref.get();
        auto* r = expl ? expl->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!r || r->visible) continue;
        r->visible = true;
        StartRoutine(HideDelayed(ref));
        return expl;
    }
    return nullptr;
}

std::vector<Item*> LevelManager::GetRandomItems(int count) {
    std::vector<Item*> candidates;
    for (Item* p : AllItems())
        if (p->currentType == ItemsTypes::NONE && p->NextType() == ItemsTypes::NONE &&
            !p->destroying)
            candidates.push_back(p);
    std::vector<Item*> chosen;
    engine::Random& rnd = world().random();
    while (static_cast<int>(chosen.size()) < count && !candidates.empty()) {
        const auto pick = candidates.begin() + rnd.Range(0, static_cast<int>(candidates.size()));
        chosen.push_back(*pick);
        candidates.erase(pick);
    }
    return chosen;
}

// Polled by the turn every tenth of a second: reads the live pieces in place, without a list.
bool LevelManager::IsAllDestoyFinished() const {
    for (Item* p : items_)
        if (p->destroying && !p->animationFinished && IsLiveItem(*p)) return false;
    return true;
}

void LevelManager::DestroyItems(bool withoutEffects) {
    // Plain pieces go; special pieces and ingredients keep their cells.
    for (Item* piece : AllItems()) {
        if (piece->currentType != ItemsTypes::NONE) continue;
        if (withoutEffects)
            piece->SmoothDestroy();
        else
            piece->DestroyItem(false, false);
    }
}

}  // namespace gemfall
