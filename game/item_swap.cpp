// A swap: the dragged piece and its neighbour slide past each other; the swap stands when it makes
// a line or pairs special pieces, and slides back otherwise.
#include <cmath>

#include "engine/sprite.h"
#include "engine/world.h"
#include "game/game_trace.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "ui/sound_base.h"

namespace gemfall {

using engine::Vec3;

namespace {
bool IsStriped(const Item* p) {
    return p->currentType == ItemsTypes::VERTICAL_STRIPPED ||
           p->currentType == ItemsTypes::HORIZONTAL_STRIPPED;
}
bool IsBomb(const Item* p) {
    return p->currentType == ItemsTypes::BOMB;
}

// Takes a drag vector, which runs from the pointer back to `mousePos`, so the signs are reversed:
// (0.5, 0, 0) means the pointer went left.
const char* DirectionName(Vec3 d) {
    if (d.x > 0) return "left";
    if (d.x < 0) return "right";
    if (d.y > 0) return "down";
    return "up";
}

// Slides `a` from `aFrom` to `aTo` and `b` from `bFrom` to `bTo` at 5 units of the parameter per
// second, one step per fixed step.
engine::Routine Slide(engine::World& w, engine::Ref<engine::GameObject> a, Vec3 aFrom, Vec3 aTo,
                      engine::Ref<engine::GameObject> b, Vec3 bFrom, Vec3 bTo) {
    // At speed 5 the parameter reaches 1 after 0.2 seconds. The start is frame time and the
    // progress fixed time, so the first value may be slightly negative; the clamp holds the pieces
    // at their start then.
    const double startTime = w.time().time;
    constexpr float kSpeed = 5;
    float distCovered = 0;
    while (distCovered < 1) {
        co_await engine::NextFixedStep();
        distCovered = static_cast<float>(w.time().fixedTime - startTime) * kSpeed;
        const float t = std::clamp(distCovered, 0.f, 1.f);
        // Either piece may be destroyed during the slide; its reference is then empty and the
        // other piece goes on alone.
        if (a) a->SetPosition(engine::Lerp(aFrom, aTo, t));
        if (b) b->SetPosition(engine::Lerp(bFrom, bTo, t));
    }
}
}  // namespace

Vec3 Item::GetMousePosition() const {
    engine::Camera* cam = engine::MainCamera(world());
    return cam ? cam->ScreenToWorldPoint(world().input().pointer()) : Vec3{};
}

// Once a direction is chosen it stays until ResetDrag clears it, so one drag cannot start a second
// swap by turning.
void Item::FollowPointer() {
    deltaPos = mousePos - GetMousePosition();
    if (switchDirection == Vec3{}) SwitchDirection(deltaPos);
}

void Item::ResetDrag() {
    dragThis = false;
    switchDirection = {};
    neighborSquare.Reset();
    switchItem.Reset();
}

// Marks the piece and leaves its present kind alone. A sideways vector such as (1.2, 0) gives a
// horizontal stripe; equal sizes give a vertical one.
void Item::SetStrippedExtra(Vec3 direction) {
    moveDirection = {direction.x, direction.y};
    nextType = std::fabs(direction.x) > std::fabs(direction.y) ? ItemsTypes::HORIZONTAL_STRIPPED
                                                               : ItemsTypes::VERTICAL_STRIPPED;
}

// Moves of up to 0.1 units are ignored. Beyond that the longer axis decides: (0.5, 0.2) picks the
// left neighbour.
void Item::SwitchDirection(Vec3 delta) {
    deltaPos = delta;
    if (delta.xy().Length() <= 0.1f) return;
    Square* cell = square.get();
    if (!cell) return;
    const float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    Square* neighbour = nullptr;
    if (ax > ay && delta.x > 0) {
        switchDirection = {1, 0, 0};
        neighbour = cell->GetNeighborLeft();
    } else if (ax > ay && delta.x < 0) {
        switchDirection = {-1, 0, 0};
        neighbour = cell->GetNeighborRight();
    } else if (ax < ay && delta.y > 0) {
        switchDirection = {0, 1, 0};
        neighbour = cell->GetNeighborBottom();
    } else if (ax < ay && delta.y < 0) {
        switchDirection = {0, -1, 0};
        neighbour = cell->GetNeighborTop();
    } else {
        return;  // exactly diagonal: no direction yet
    }
    neighborSquare.Reset(neighbour);
    // With no neighbour, `switchItem` must still be empty from ResetDrag, as the next test relies
    // on it to avoid reading a null `neighbour`.
    if (neighbour) switchItem = neighbour->item;
    if (switchItem && neighbour->type != SquareTypes::WIREBLOCK) {
        StartRoutine(Switching());
        return;
    }
    ResetDrag();
}

// Puts both pieces in each other's cells, counts the lines that makes, slides them, and then
// either keeps the swap and fires its effects or restores the cells and slides back.
engine::Routine Item::Switching() {
    LevelManager& lm = level();
    Square* cellN = neighborSquare.get();
    Item* other = switchItem.get();
    Square* cellD = square.get();
    if (switchDirection == Vec3{} || !cellN || !other || !cellD) {
        ResetDrag();
        co_return;
    }
    bool backMove = false;
    lm.SetDragBlocked(true);
    // Copied because the member can be reset while the slide is awaited, and the trace needs it
    // afterwards.
    const Vec3 direction = switchDirection;
    const int fromCol = cellD->col, fromRow = cellD->row;

    // The pieces change cells for the probe; their own `square` follows only if the swap stands.
    cellN->item.Reset(this);
    cellD->item.Reset(other);
    // c1 counts the matches of the dragged piece in its new cell, c2 those of the neighbour in the
    // old one. Both cells must already hold their new pieces.
    const int c1 = static_cast<int>(cellN->FindMatchesAround(FindSeparating::NONE, 3).size());
    const int c2 = static_cast<int>(cellD->FindMatchesAround(FindSeparating::NONE, 3).size());
    const int matchesInThisItem = c1;
    const int matchesHereOneColor = c1;
    const int matchesInNeithborItem = c2;
    // True when the dragged piece alone earned a special piece: c1 = 4 with c2 = 3 is true, c1 = 4
    // with c2 = 4 is false.
    const bool thisItemHaveMatch = c2 < 4 && c1 > 3;
    int matchesHere = c1 + c2;
    const ItemsTypes t = currentType, s = other->currentType;
    // A pair of special pieces needs no line: a bomb and a plain piece give 0 + 1 = 1, enough for
    // the swap to stand.
    if ((t == ItemsTypes::BOMB && s != ItemsTypes::INGREDIENT) ||
        (s == ItemsTypes::BOMB && t != ItemsTypes::INGREDIENT))
        ++matchesHere;
    // Depends on the numeric order of ItemsTypes, so reordering the enum changes which pairs
    // count.
    if (static_cast<int>(t) >= 1 && static_cast<int>(s) >= 1) ++matchesHere;
    if (t == ItemsTypes::INGREDIENT && s == ItemsTypes::INGREDIENT) matchesHere = 0;

    // Held as references because running effects can destroy either piece during the slide.
    const engine::Ref<engine::GameObject> self(&gameObject());
    const engine::Ref<engine::GameObject> otherObj(&other->gameObject());
    const engine::Ref<Item> otherRef(other);
    const Vec3 startPos = self->position();
    const Vec3 cellNPos = cellN->gameObject().position();
    co_await Slide(world(), self, startPos, cellNPos + Vec3(0, 0, -0.3f), otherObj,
                   cellNPos + Vec3(0, 0, -0.2f), startPos);
    if (!otherRef) {
        // The other piece was destroyed by an effect still running: nothing to swap with.
        cellD->item.Reset(this);
        lm.dragBlocked = false;
        ResetDrag();
        co_return;
    }

    const bool handArmed = lm.isHandArmed && lm.isHandArmed();
    const bool anyIngredient = t == ItemsTypes::INGREDIENT || s == ItemsTypes::INGREDIENT;
    // An armed hand lets a swap without lines stand, but an ingredient still needs the count: c1 =
    // 3 and c2 = 0 gives 3 and passes, no lines at all gives 0 and is refused.
    const bool accepted =
        (matchesHere > 0 || c2 > 0 || handArmed) && (!anyIngredient || matchesHere + c2 >= 3);
    trace::Swap(fromCol, fromRow, DirectionName(direction), accepted);

    // Putting back the two cells is enough, since the pieces' own `square` has not been changed
    // yet.
    if (!accepted) {
        cellN->item.Reset(other);
        cellD->item.Reset(this);
        backMove = true;
        SoundBase::Play(SoundBase::Clips().wrongMatch);
    } else {
        // A swap made by the armed hand costs no move and leaves `moveID` as it was.
        if (!handArmed) {
            if (lm.limitType == LIMIT::MOVES) --lm.Limit;
            ++lm.moveID;
        } else if (lm.disarmHand) {
            lm.disarmHand();
        }
        // Must come before the effects below, which read `square` to find their row, column or
        // area.
        other->square.Reset(cellD);
        square.Reset(cellN);
        lm.lastDraggedItem.Reset(this);
        lm.lastSwitchedItem.Reset(other);

        const Vec3 v = startPos - cellNPos;
        // Exactly four earns a stripe along the swap's axis. With c1 = 4 and c2 = 4 both pieces
        // are marked, and the neighbour takes the role of the dragged one.
        if (matchesHereOneColor == 4 || matchesInNeithborItem == 4) {
            if (thisItemHaveMatch) {
                SetStrippedExtra(v);
            } else {
                lm.lastDraggedItem.Reset(other);
                lm.lastSwitchedItem.Reset(this);
                other->SetStrippedExtra(v);
                if (matchesInThisItem == 4) SetStrippedExtra(v);
            }
        }
        // Runs after the stripes so that a bomb replaces one: c1 = 4 and c2 = 5 leaves the dragged
        // piece striped and makes the neighbour a bomb. The sum is just a first filter; 3 + 3
        // passes it but earns no bomb.
        if (matchesHere >= 5) {
            if (thisItemHaveMatch) {
                if (matchesHereOneColor >= 5) nextType = ItemsTypes::BOMB;
            } else if (matchesInNeithborItem >= 5) {
                lm.lastDraggedItem.Reset(other);
                lm.lastSwitchedItem.Reset(this);
                other->nextType = ItemsTypes::BOMB;
                if (matchesInThisItem >= 5) nextType = ItemsTypes::BOMB;
            }
        }

        // Read before the effects change any kinds. For two bombs the mirrored call would fire the
        // double bomb twice.
        const bool bothBombs = IsBomb(this) && IsBomb(other);
        if (t != ItemsTypes::INGREDIENT) {
            if (s != ItemsTypes::INGREDIENT) {
                CheckChocoBomb(this, other);
                if (!bothBombs) CheckChocoBomb(other, this);
            }
            if (IsStriped(this) && IsStriped(other)) {
                // The neighbour is made plain first, otherwise it would clear a line of its own
                // when the cross from the dragged piece's cell hits it.
                other->nextType = other->debugType = ItemsTypes::NONE;
                other->SetCurrentType(ItemsTypes::NONE);
                DestroyHorizontal();
                DestroyVertical();
            }
        }
        // Each check expects its pieces in a fixed order, hence the mirrored calls. The first one
        // that fires turns its package plain, so its mirror returns at the guard.
        CheckPackageAndStripped(this, other);
        CheckPackageAndStripped(other, this);
        CheckPackageAndPackage(this, other);
        CheckPackageAndPackage(other, this);
        if (!bothBombs) lm.StartRoutine(lm.FallingDown());
    }

    if (backMove) {
        // Same paths with the ends exchanged; dragging is freed once the pieces are back.
        co_await Slide(world(), self, cellNPos + Vec3(0, 0, -0.3f), startPos, otherObj, startPos,
                       cellNPos + Vec3(0, 0, -0.2f));
        lm.dragBlocked = false;
    }
    ResetDrag();
}

}  // namespace gemfall
