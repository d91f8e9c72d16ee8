/*
 * Fills the price and the buy picture from the level, then sets two goal marks each time the offer
 * is enabled. Mark 2 stands for the score in every level, while mark 1 follows the level's own
 * goal.
 */
#include "ui/pre_failed.h"

#include <string>

#include "engine/ui.h"
#include "game/level_manager.h"

namespace gemfall {

using engine::GameObject;

namespace {

// Shows "TargetCheck<n>" and hides "TargetUnCheck<n>" when done, the reverse when not.
void ShowMark(GameObject* targets, int n, bool done) {
    if (!targets) return;
    if (GameObject* check = targets->Find("TargetCheck" + std::to_string(n)))
        check->SetActive(done);
    if (GameObject* uncheck = targets->Find("TargetUnCheck" + std::to_string(n)))
        uncheck->SetActive(!done);
}

}  // namespace

void PreFailed::OnEnable() {
    if (LevelManager* lm = LevelManager::THIS()) Prepare(*lm);
}

void PreFailed::Prepare(LevelManager& lm) {
    FailedCost = lm.FailedCost;
    if (GameObject* price = gameObject().Find("Buy/Price"))
        if (auto* text = price->GetComponent<engine::UIText>())
            text->text = std::to_string(FailedCost);
    if (buyButton) buyButton->sprite = buyButtons[lm.limitType == LIMIT::TIME ? 1 : 0];

    GameObject* targets = gameObject().Find("Banner/Targets");
    // Reaching star1 exactly counts as met: with star1 at 1000, a score of 1000 shows the check.
    const bool scoreReached = LevelManager::Score() >= lm.star1;
    ShowMark(targets, 2, scoreReached);
    switch (lm.target) {
        case Target::BLOCKS:
            ShowMark(targets, 1, lm.TargetBlocks() < 1);
            break;
        case Target::INGREDIENT:
        case Target::COLLECT:
            // The counts are what is still to be collected, so 0 and 2 leave the goal open; both
            // must be down to zero.
            ShowMark(targets, 1, lm.ingrCountTarget[0] <= 0 && lm.ingrCountTarget[1] <= 0);
            break;
        case Target::SCORE:
            // In a score level both marks show the same result.
            ShowMark(targets, 1, scoreReached);
            break;
    }
}

}  // namespace gemfall
