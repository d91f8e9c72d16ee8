/*
 * Lays out the goal panel from the level's remaining counts, choosing between collection slots,
 * blocks and score, and then closes it on a timer. Prepare works on the level's own data, so
 * merging equal goals changes what the rest of the game reads. After the wait, the routine hides
 * the panel and moves the game status on to WaitForPopup.
 */
#include "ui/pre_play.h"

#include <string>

#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"

namespace gemfall {

using engine::GameObject;

namespace {

void SetActive(const engine::Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

void PlaceSlot(GameObject* slot, float x) {
    if (!slot) return;
    if (auto* r = slot->GetComponent<engine::UIRect>()) r->offset.x = x;
}

// A slot shows its goal's picture in its child "Image".
void SetSlotPicture(GameObject* slot, const std::vector<std::string>& pictures, size_t index) {
    GameObject* image = slot ? slot->Find("Image") : nullptr;
    auto* img = image ? image->GetComponent<engine::UIImage>() : nullptr;
    // An index beyond the list leaves the slot's picture as it is.
    if (img && index < pictures.size()) img->sprite = pictures[index];
}

}  // namespace

void PrePlay::OnEnable() {
    if (LevelManager* lm = LevelManager::THIS()) Prepare(*lm);
    if (closesItself) StartRoutine(CloseAfterShow());
}

void PrePlay::Prepare(LevelManager& lm) {
    // All three groups start hidden, so a group shown for an earlier level cannot remain; the
    // branches below switch on what applies.
    SetActive(blocksObject, false);
    SetActive(ingrObject, false);
    SetActive(scoreTargetObject, false);
    GameObject* slot1 = ingrObject ? ingrObject->Find("Ingr1") : nullptr;
    GameObject* slot2 = ingrObject ? ingrObject->Find("Ingr2") : nullptr;
    for (GameObject* slot : {slot1, slot2})
        if (slot) slot->SetActive(true);
    // Both slots go back to their side-by-side places first, because an earlier call may have
    // hidden one and centred the other.
    PlaceSlot(slot1, kSlot1X);
    PlaceSlot(slot2, kSlot2X);

    // A reference, not a copy: the merge below has to reach the level itself.
    auto& count = lm.ingrCountTarget;
    if (count[0] != 0 || count[1] != 0) {
        SetActive(blocksObject, false);
        SetActive(ingrObject, true);
        const bool both = count[0] > 0 && count[1] > 0;
        if (lm.target == Target::INGREDIENT) {
            // Two slots asking for the same ingredient are one goal.
            if (both && lm.ingrTarget[0] == lm.ingrTarget[1]) {
                // Counts of 3 and 2 for one ingredient become 5 and 0. The zero then makes the
                // code below hide the second slot and centre the first.
                count[0] += count[1];
                count[1] = 0;
                lm.ingrTarget[1] = Ingredients::None;
            }
            SetSlotPicture(slot1, lm.ingrediendSprites, static_cast<size_t>(lm.ingrTarget[0]));
            SetSlotPicture(slot2, lm.ingrediendSprites, static_cast<size_t>(lm.ingrTarget[1]));
        } else if (lm.target == Target::COLLECT) {
            if (both && lm.collectItems[0] == lm.collectItems[1]) {
                count[0] += count[1];
                count[1] = 0;
                lm.collectItems[1] = CollectItems::None;
            }
            // Collect pictures sit two places further on in the shared list than the item's value:
            // value 1 uses index 3.
            SetSlotPicture(slot1, lm.ingrediendSprites,
                           static_cast<size_t>(lm.collectItems[0]) + 2);
            SetSlotPicture(slot2, lm.ingrediendSprites,
                           static_cast<size_t>(lm.collectItems[1]) + 2);
        }
        // A single remaining goal is centred at x 0 and the empty slot is hidden.
        if (count[0] == 0 && count[1] > 0) {
            if (slot1) slot1->SetActive(false);
            PlaceSlot(slot2, 0);
        } else if (count[0] > 0 && count[1] == 0) {
            if (slot2) slot2->SetActive(false);
            PlaceSlot(slot1, 0);
        }
    }
    // Blocks are shown in addition to any collection slots; the score goal appears only when there
    // are neither blocks nor counts.
    if (lm.TargetBlocks() > 0) {
        SetActive(blocksObject, true);
    } else if (count[0] == 0 && count[1] == 0) {
        SetActive(ingrObject, false);
        SetActive(blocksObject, false);
        SetActive(scoreTargetObject, true);
    }
}

engine::Routine PrePlay::CloseAfterShow() {
    // Also without a window: the time to the board being built is part of the game clock.
    co_await engine::WaitSeconds(kShowSeconds);
    // Hiding the panel does not cut this step short: there is no further wait, so the status is
    // still set in the same run.
    gameObject().SetActive(false);
    if (LevelManager* lm = LevelManager::THIS()) lm->SetGameStatus(GameState::WaitForPopup);
}

}  // namespace gemfall
