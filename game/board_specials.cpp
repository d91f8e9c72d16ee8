// Board-wide special effects: a colour turned into special pieces, the double colour bomb's two
// column sweeps, and the beam of a striped piece.
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"

namespace gemfall {

using engine::GameObject;

namespace {

constexpr double kSweepStep = 0.3;
constexpr double kBeamLifetime = 1.0;

void DestroyColumn(LevelManager& lm, int col) {
    for (Item* p : lm.GetColumn(col))
        if (p) p->DestroyItem(true, true);
}

// Each sweep destroys one column, then waits; the sweep with more columns finishes last and starts
// the turn loop.
engine::Routine DestroyDoubleBombCor(LevelManager& lm, int col, bool startsTurn) {
    for (int i = col; i < lm.maxCols; ++i) {
        DestroyColumn(lm, i);
        co_await engine::WaitSeconds(kSweepStep);
    }
    if (startsTurn) lm.StartRoutine(lm.FallingDown());
}

engine::Routine DestroyDoubleBombCorBack(LevelManager& lm, int col, bool startsTurn) {
    for (int i = col - 1; i >= 0; --i) {
        DestroyColumn(lm, i);
        co_await engine::WaitSeconds(kSweepStep);
    }
    if (startsTurn) lm.StartRoutine(lm.FallingDown());
}

}  // namespace

void LevelManager::SetTypeByColor(int p, ItemsTypes nextType) {
    const bool striped =
        nextType == ItemsTypes::HORIZONTAL_STRIPPED || nextType == ItemsTypes::VERTICAL_STRIPPED;
    for (Item* piece : AllItems()) {
        if (piece->color() != p) continue;
        if (striped)
            piece->SetNextType(world().random().Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED
                                                                 : ItemsTypes::HORIZONTAL_STRIPPED);
        else
            piece->SetNextType(nextType);
        piece->ChangeType();
        if (nextType == ItemsTypes::NONE) destroyAnyway.emplace_back(piece);
    }
}

void LevelManager::DestroyDoubleBomb(int col) {
    const bool rightwardIsLonger = col <= maxCols - 1 - col;
    StartRoutine(DestroyDoubleBombCor(*this, col, rightwardIsLonger));
    StartRoutine(DestroyDoubleBombCorBack(*this, col, !rightwardIsLonger));
}

void LevelManager::StrippedShow(GameObject* obj, bool horrizontal) {
    // The beam is only a look.
    if (!obj || !world().drawing) return;
    GameObject* beam = world().Instantiate(stripesEffect);
    if (!beam) return;
    beam->SetPosition(obj->position());
    if (!horrizontal) beam->localRotation = 90;
    world().Destroy(beam, kBeamLifetime);
}

}  // namespace gemfall
