// Obstacles: a hit on a cell removes its top layer, scores it and knocks solid and thriving
// blocks beside it; a removed obstacle flies off the board; thriving blocks spread after a turn
// in which none of them was lost.
#include "engine/animator.h"
#include "engine/ballistic_body.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/game_trace.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "ui/sound_base.h"

namespace gemfall {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr double kLayerRemoveDelay = 1.5;
constexpr int kFlyOffSortingOrder = 4;

// The removed obstacle tumbles away, drawn above the board. Only a look: skipped when nothing is
// drawn, and its push comes from the cosmetic generator.
void FlyOff(GameObject& layer) {
    engine::World& world = layer.world();
    if (!world.drawing) return;
    if (auto* r = layer.GetComponent<engine::SpriteRenderer>())
        r->sortingOrder = kFlyOffSortingOrder;
    if (auto* a = layer.GetComponent<engine::Animator>()) a->Play("BrickRotate");
    engine::Random& rnd = world.cosmetic();
    Vec2 inDisc;
    do {
        inDisc = {rnd.Range(-1.f, 1.f), rnd.Range(-1.f, 1.f)};
    } while (inDisc.Length() > 1);
    const int a = rnd.Range(30, 200);
    const int b = rnd.Range(100, 150);
    auto* body = layer.GetComponent<engine::BallisticBody>();
    if (!body) body = layer.AddComponent<engine::BallisticBody>();
    body->Push({inDisc.x * static_cast<float>(a), static_cast<float>(b)});
}

}  // namespace

std::vector<Square*> Square::GetAllNeghbors() const {
    std::vector<Square*> out;
    out.reserve(4);
    for (Square* s : {GetNeighborBottom(), GetNeighborTop(), GetNeighborLeft(), GetNeighborRight()})
        if (s) out.push_back(s);
    return out;
}

void Square::DestroyBlock() {
    LevelManager& lm = level();
    switch (type) {
        case SquareTypes::UNDESTROYABLE:
            return;
        case SquareTypes::SOLIDBLOCK:
        case SquareTypes::THRIVING:
            break;  // a hit on these does not spread
        default: {
            // The cells GetAllNeghbors lists, in its order, without building the list: asked for
            // every destroyed piece.
            Square* const around[] = {lm.GetSquare(col, row + 1), lm.GetSquare(col, row - 1),
                                      lm.GetSquare(col - 1, row), lm.GetSquare(col + 1, row)};
            for (Square* n : around)
                if (n && n->IsHaveDestroybleObstacle()) n->DestroyBlock();
            break;
        }
    }
    if (block.empty()) return;

    GameObject* top = block.back().get();
    const engine::Vec3 pos = gameObject().position();
    switch (type) {
        case SquareTypes::BLOCK:
            lm.CheckCollectedTarget(block.front().get());
            lm.PopupScore(lm.scoreForBlock, pos, 0);
            lm.SetTargetBlocks(lm.TargetBlocks() - 1);
            if (top)
                if (auto* r = top->GetComponent<engine::SpriteRenderer>()) r->visible = false;
            break;
        case SquareTypes::WIREBLOCK:
            lm.PopupScore(lm.scoreForWireBlock, pos, 0);
            break;
        case SquareTypes::SOLIDBLOCK:
            lm.PopupScore(lm.scoreForSolidBlock, pos, 0);
            break;
        case SquareTypes::THRIVING:
            lm.PopupScore(lm.scoreForThrivingBlock, pos, 0);
            lm.thrivingBlockDestroyed = true;
            break;
        default:
            break;
    }
    if (type != SquareTypes::BLOCK) {
        SoundBase::Play(SoundBase::Clips().blockDestroy);
        if (top) FlyOff(*top);
    }

    if (top) world().Destroy(top, kLayerRemoveDelay);
    const bool layersLeft = block.size() > 1;
    block.pop_back();
    type = layersLeft ? SquareTypes::BLOCK : SquareTypes::EMPTY;
    trace::Layer(*this);
}

void LevelManager::SpreadThriving() {
    if (!thrivingBlockDestroyed) {
        auto takesThriving = [](const Square* s) {
            const Item* p = s->item.get();
            return s->type == SquareTypes::EMPTY && p && p->currentType == ItemsTypes::NONE;
        };
        // Columns left to right, each from the bottom up; the first thriving block with a free
        // neighbour takes it, and that is the one cell taken this turn.
        for (int col = 0; col < maxCols; ++col)
            for (int row = maxRows - 1; row >= 0; --row) {
                Square* s = GetSquare(col, row);
                if (!s || s->type != SquareTypes::THRIVING) continue;
                for (Square* n : s->GetAllNeghbors())
                    if (takesThriving(n)) {
                        CreateObstacles(n->col, n->row, &n->gameObject(), SquareTypes::THRIVING);
                        thrivingBlockDestroyed = false;
                        return;
                    }
            }
    }
    thrivingBlockDestroyed = false;
}

}  // namespace gemfall
