#include "game/square.h"

#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"

namespace gemfall {

using engine::Vec3;

LevelManager& Square::level() const {
    return *LevelManager::THIS();
}

Square* Square::GetNeighborLeft(bool safe) const {
    if (col == 0 && !safe) return nullptr;
    return level().GetSquare(col - 1, row, safe);
}
Square* Square::GetNeighborRight(bool safe) const {
    return level().GetSquare(col + 1, row, safe);
}
Square* Square::GetNeighborTop(bool safe) const {
    if (row == 0 && !safe) return nullptr;
    return level().GetSquare(col, row - 1, safe);
}
Square* Square::GetNeighborBottom(bool safe) const {
    return level().GetSquare(col, row + 1, safe);
}

bool Square::IsHaveSolidAbove() const {
    for (int r = row; r >= 0; --r) {
        const Square* s = level().GetSquare(col, r);
        if (!s) continue;
        if (s->type == SquareTypes::SOLIDBLOCK || s->type == SquareTypes::UNDESTROYABLE ||
            s->type == SquareTypes::THRIVING)
            return true;
    }
    return false;
}

Vec3 Square::RestPosition() const {
    return gameObject().position() + Vec3(0, 0, -0.2f);
}

Item* Square::GenItem(bool falling) {
    LevelManager& lm = level();
    // A piece is made at the top and then moved under the board. Under a live board it is made
    // there at once: the same objects in the same order, woken the same way, without the move.
    engine::GameObject* board = gameObject().parent();
    const bool underBoard = board && !board->destroyed() && board->activeInHierarchy();
    engine::GameObject* obj =
        world().Instantiate(lm.assets.itemPrefab, underBoard ? board : nullptr);
    if (!obj) return nullptr;
    obj->localScale = Vec3(0.6f, 0.6f, obj->localScale.z);
    auto* piece = obj->GetComponent<Item>();
    piece->square.Reset(this);
    if (!underBoard) obj->SetParent(board, false);
    Vec3 pos = RestPosition();
    if (falling) {
        pos.y += 3;
        piece->justCreatedItem = true;
    }
    obj->SetPosition(pos);
    item.Reset(piece);
    return piece;
}

void Square::Start() {
    LevelManager& lm = level();
    if (row != lm.maxRows - 1 || lm.target != Target::INGREDIENT) return;
    bool anyIngredient = false;
    for (auto k : lm.ingrTarget)
        anyIngredient |= k == Ingredients::Ingredient1 || k == Ingredients::Ingredient2;
    if (!anyIngredient) return;
    // Ingredients leave the board through the bottom row: an arrow shows where.
    if (engine::GameObject* arrow = world().Instantiate("Prefabs/arrow_ingredients")) {
        arrow->SetParent(&gameObject(), false);
        arrow->localPosition = Vec3(0, -0.8f, -0.3f);
    }
}

}  // namespace gemfall
