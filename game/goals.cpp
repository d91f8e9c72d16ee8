// Score, stars, goal progress, the time limit and the win and loss test. Every point the player
// earns goes through PopupScore, every goal piece through CheckCollectedTarget.
#include <cstdio>

#include "engine/prefs.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/game_trace.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/progress_bar.h"
#include "game/square.h"
#include "ui/sound_base.h"

namespace gemfall {

using engine::GameObject;

// Pads the number to three digits, so level 7 gives "Level.007.StarsCount"; longer numbers are not
// cut. The longest int still fits the 40 characters.
std::string LevelManager::LevelStarsKey(int level) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", level);
    return buf;
}

// Score() yields a reference, so the addition changes the stored total and the trace gets the
// total after it: 60 earned on top of 120 logs value 60, total 180. Bar and stars are brought up
// to date before the drawing test, so a world that isn't drawn reaches the same stars.
void LevelManager::PopupScore(int value, engine::Vec3 pos, int color) {
    Score() += value;
    trace::Score(value, Score());
    UpdateBar();
    CheckStars();
    if (!showPopupScores || !world().drawing) return;  // floating scores are only a look
    GameObject* canvas = world().Find("CanvasScore");
    engine::Camera* cam = engine::MainCamera(world());
    if (!canvas || !cam) return;
    GameObject* text = world().Instantiate(popupScore, canvas);
    if (!text) return;
    text->SetParent(canvas, false);
    auto* t = text->GetComponent<engine::UIText>();
    auto* r = text->GetComponent<engine::UIRect>();
    if (t) {
        t->text = std::to_string(value);
        // A colour number outside the table keeps the text's own colours. The outline table is
        // read with the same index, so it must be at least as long as scoresColors.
        if (color >= 0 && color < static_cast<int>(scoresColors.size())) {
            t->color = scoresColors[color];
            t->outlineColor = scoresColorsOutline[color];
        }
    }
    if (r) {
        const auto* c = canvas->GetComponent<engine::Canvas>();
        // Offsets are in canvas units, so screen pixels are divided by the canvas scale: at scale
        // 2, pixel 300 becomes offset 150.
        const float scale = c ? c->Scale() : 1.f;
        const engine::Vec2 screen = cam->WorldToScreenPoint(pos);
        r->anchor = {0, 0};
        r->offset = {screen.x / scale, screen.y / scale};
    }
    text->localScale = engine::Vec3(1 / 1.5f, 1 / 1.5f, 1);
    world().Destroy(text, 0.3);
}

// The bar gets the score as a share of the third star's threshold, 0.5 for 1500 of 3000. A
// threshold of zero gives 0 instead of a division by zero, and a score past the threshold gives
// more than 1.
void LevelManager::UpdateBar() {
    if (ProgressBarScript* bar = ProgressBarScript::Instance())
        bar->UpdateDisplay(star3 > 0 ? static_cast<float>(Score()) / static_cast<float>(star3)
                                     : 0.f);
}

// The three tests run in rising order and only ever raise stars, so one big gain can pass several:
// with thresholds 100, 500 and 900, a score of 1000 takes stars from 0 to 3 in a single call.
void LevelManager::CheckStars() {
    const int score = Score();
    if (score >= star1 && stars < 1) stars = 1;
    if (score >= star2 && stars < 2) stars = 2;
    if (score >= star3 && stars < 3) stars = 3;
    const int thresholds[3] = {star1, star2, star3};
    engine::Ref<GameObject>* marks[3] = {&star1Anim, &star2Anim, &star3Anim};
    for (int k = 0; k < 3; ++k) {
        if (score < thresholds[k] || !*marks[k]) continue;
        GameObject& mark = **marks[k];
        // The mark's active state records whether its star was already announced, so it must be
        // read before SetActive or the sound would never play.
        if (!mark.activeSelf()) SoundBase::Play(SoundBase::Clips().getStarIngr);
        mark.SetActive(true);
    }
}

// An object with an Item is matched against the goal slots; one without is taken for a block
// layer. What flies is a half-size copy, so the flight doesn't depend on the collected object
// staying alive.
void LevelManager::CheckCollectedTarget(GameObject* obj) {
    if (!obj) return;
    auto fly = [&](GameObject& from, const std::string& sprite, int slot) {
        GameObject* copy = world().Create("collected");
        copy->SetPosition(from.position());
        const engine::Vec3 s = from.lossyScale();
        copy->localScale = engine::Vec3(s.x * 0.5f, s.y * 0.5f, 1);
        auto* r = copy->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        if (auto* fromSprite = from.GetComponent<engine::SpriteRenderer>())
            r->size = fromSprite->size;
        r->sortingOrder = 20;  // above the board, like the interface
        StartRoutine(StartAnimateIngredient(engine::Ref<GameObject>(copy), slot));
    };
    if (Item* piece = obj->GetComponent<Item>()) {
        for (int i = 0; i < kGoalSlots; ++i) {
            if (ingrCountTarget[i] <= 0) continue;
            // Only plain pieces count towards a colour goal, not striped or other special ones.
            // Goal values are one above the colour numbers, so value 3 matches colour 2.
            const bool plainOfColour = piece->currentType == ItemsTypes::NONE &&
                                       piece->color() == static_cast<int>(collectItems[i]) - 1;
            // Ingredients carry colour numbers from 1000 up: goal value 2 matches colour 1002.
            const bool ingredient =
                piece->currentType == ItemsTypes::INGREDIENT &&
                piece->color() == static_cast<int>(ingrTarget[i]) + kIngredientColorBase;
            if (!plainOfColour && !ingredient) continue;
            std::string sprite;
            if (ingredient && piece->sprRenderer)
                sprite = piece->sprRenderer->sprite;
            else if (piece->color() >= 0 && piece->color() < static_cast<int>(piece->items.size()))
                sprite = piece->items[piece->color()];
            // The loop goes on after a match, so a piece wanted by both slots would fly twice.
            // InitTargets prevents that by merging equal goals.
            fly(*obj, sprite, i);
        }
    }
    if (TargetBlocks() > 0 && !obj->GetComponent<Item>()) {
        // A block layer of a cell: its picture flies to the blocks display.
        auto* r = obj->GetComponent<engine::SpriteRenderer>();
        fly(*obj, r ? r->sprite : std::string(), 0);
    }
}

// While some limit is left, this can only end the level with a win; once it is used up, the level
// ends either way. Meeting the goal isn't enough without the first star: with all goals collected,
// a score of 900 and star1 at 1000, play continues at Limit 3 but fails at Limit 0.
void LevelManager::CheckWinLose() {
    bool goalMet = true;
    switch (target) {
        case Target::BLOCKS:
            goalMet = TargetBlocks() <= 0;
            break;
        case Target::COLLECT:
        case Target::INGREDIENT:
            goalMet = ingrCountTarget[0] <= 0 && ingrCountTarget[1] <= 0;
            break;
        case Target::SCORE:
            goalMet = true;
            break;
    }
    const bool passed = goalMet && Score() >= star1;
    if (Limit > 0) {
        // A score level always plays its whole limit.
        if (target != Target::SCORE && passed) SetGameStatus(GameState::PreWinAnimations);
        return;
    }
    // The clock keeps counting while pieces fall, so Limit may be below zero here. Resetting it
    // lets ContinueAfterLoss grant its full extra amount.
    Limit = 0;
    SetGameStatus(passed ? GameState::PreWinAnimations : GameState::PreFailed);
}

// Counts only while a timed level is being played; in other states it idles, so the countdown
// resumes by itself when play does. Only the Map state ends it, noticed at the next one-second
// wake-up.
engine::Routine LevelManager::TimeTick() {
    for (;;) {
        co_await engine::WaitSeconds(1);
        if (GameStatus == GameState::Map) co_return;
        if (GameStatus == GameState::Playing && limitType == LIMIT::TIME) {
            --Limit;
            // With pieces still falling the test is skipped, and the next tick tries again.
            if (IsAllItemsFallDown()) CheckWinLose();
        }
    }
}

// Besides arranging the goal displays, this rewrites the goal data when both slots ask for the
// same thing. Running it again is harmless to the counts, since the second one is then zero.
void LevelManager::InitTargets() {
    for (auto* o : {&ingrObject, &blocksObject, &scoreTargetObject})
        if (*o) (*o)->SetActive(false);
    GameObject* slot1 = ingrObject ? ingrObject->Find("Ingr1") : nullptr;
    GameObject* slot2 = ingrObject ? ingrObject->Find("Ingr2") : nullptr;
    auto place = [](GameObject* slot, float x) {
        if (!slot) return;
        slot->SetActive(true);
        if (auto* r = slot->GetComponent<engine::UIRect>()) r->offset.x = x;
    };
    place(slot1, -105.2f);
    place(slot2, 33.5f);
    if (ingrCountTarget[0] != 0 || ingrCountTarget[1] != 0) {
        if (ingrObject) ingrObject->SetActive(true);
        if (blocksObject) blocksObject->SetActive(false);
        auto icon = [&](GameObject* slot, size_t index) {
            GameObject* image = slot ? slot->Find("Image") : nullptr;
            auto* img = image ? image->GetComponent<engine::UIImage>() : nullptr;
            if (img && index < ingrediendSprites.size()) img->sprite = ingrediendSprites[index];
        };
        const bool both = ingrCountTarget[0] > 0 && ingrCountTarget[1] > 0;
        if (target == Target::COLLECT) {
            // Two goals for the same colour become one: counts of 10 and 15 turn into 25 and 0,
            // and the second slot is hidden below.
            if (both && collectItems[0] == collectItems[1]) {
                ingrCountTarget[0] += ingrCountTarget[1];
                ingrCountTarget[1] = 0;
                collectItems[1] = CollectItems::None;
            }
            // Both goal kinds share one sprite list. Colour goals start two entries further on, so
            // value 1 reads entry 3 here but entry 1 for an ingredient.
            icon(slot1, static_cast<size_t>(collectItems[0]) + 2);
            icon(slot2, static_cast<size_t>(collectItems[1]) + 2);
        } else if (target == Target::INGREDIENT) {
            if (both && ingrTarget[0] == ingrTarget[1]) {
                ingrCountTarget[0] += ingrCountTarget[1];
                ingrCountTarget[1] = 0;
                ingrTarget[1] = Ingredients::None;
            }
            icon(slot1, static_cast<size_t>(ingrTarget[0]));
            icon(slot2, static_cast<size_t>(ingrTarget[1]));
        }
        // A lone goal moves to the middle of the display, and the slot with nothing to collect is
        // hidden.
        if (ingrCountTarget[0] == 0 && ingrCountTarget[1] > 0) {
            if (slot1) slot1->SetActive(false);
            place(slot2, 0);
        } else if (ingrCountTarget[1] == 0 && ingrCountTarget[0] > 0) {
            if (slot2) slot2->SetActive(false);
            place(slot1, 0);
        }
    }
    // Comes after the goal slots are set up because that step hides the blocks display; a level
    // with both kinds of goal shows both.
    if (TargetBlocks() > 0 && blocksObject) blocksObject->SetActive(true);
    if (TargetBlocks() == 0 && ingrCountTarget[0] == 0 && ingrCountTarget[1] == 0 &&
        scoreTargetObject)
        scoreTargetObject->SetActive(true);
}

// The limit is raised before play resumes, so the level doesn't restart with nothing left.
void LevelManager::ContinueAfterLoss() {
    Limit += limitType == LIMIT::MOVES ? ExtraFailedMoves : ExtraFailedSecs;
    SetGameStatus(GameState::Playing);
}

}  // namespace gemfall
