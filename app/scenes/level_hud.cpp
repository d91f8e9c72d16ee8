#include "app/scenes/level_hud.h"

#include <string>

#include "app/scenes/board_prefabs.h"
#include "app/scenes/ui_build.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "game/progress_bar.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

constexpr engine::Color kGold{1.f, 0.93f, 0.55f, 1};

// Keeps the labels in step with the level; only worth doing when something is drawn.
class HudLabels : public engine::Component {
public:
    engine::UIText* score = nullptr;
    engine::UIText* limit = nullptr;
    engine::UIText* limitCaption = nullptr;
    engine::UIText* slotCount[2] = {nullptr, nullptr};
    engine::UIText* blocks = nullptr;
    engine::UIText* scoreTarget = nullptr;

protected:
    void Awake() override { SetWantsUpdate(world().drawing); }
    void Update() override {
        LevelManager* lm = LevelManager::THIS();
        if (!lm) return;
        score->text = std::to_string(LevelManager::Score());
        limit->text = std::to_string(lm->Limit);
        limitCaption->text = lm->limitType == LIMIT::MOVES ? "Moves" : "Seconds";
        for (int i = 0; i < 2; ++i)
            slotCount[i]->text = std::to_string(std::max(0, lm->ingrCountTarget[i]));
        blocks->text = std::to_string(lm->TargetBlocks());
        scoreTarget->text = "Reach " + std::to_string(lm->star1);
    }
};

GameObject* Icon(World& w, GameObject* parent, const char* name, Vec2 offset, float size) {
    GameObject* o = MakeRect(w, parent, name, {0.5f, 0.5f}, offset, {size, size});
    o->AddComponent<engine::UIImage>();
    return o;
}

}  // namespace

void RegisterHudPrefabs(World& w) {
    w.RegisterPrefab("Prefabs/PopupScore", [](World& world, GameObject* parent) {
        GameObject* o = MakeRect(world, parent, "PopupScore", {0, 0}, {0, 0}, {120, 50});
        auto* t = o->AddComponent<engine::UIText>();
        t->fontSize = 40;
        t->outline = 2;
        return o;
    });
}

void BuildLevelHud(World& w, GameObject* levelCanvas, LevelManager& lm) {
    auto* labels = levelCanvas->AddComponent<HudLabels>();

    // Top bar: moves or seconds on the left, the score and its bar on the right.
    GameObject* top = MakePanel(w, levelCanvas, "TopBar", {520, 140}, sprites::kPanel);
    top->GetComponent<engine::UIRect>()->anchor = {0.5f, 0.f};
    top->GetComponent<engine::UIRect>()->offset = {0, 78};
    labels->limitCaption =
        MakeText(w, top, "LimitCaption", "Moves", {0.f, 0.f}, {75, 35}, {130, 30}, 22);
    labels->limit = MakeText(w, top, "Limit", "0", {0.f, 0.f}, {75, 85}, {130, 60}, 52, kGold);
    labels->score = MakeText(w, top, "Score", "0", {0.f, 0.f}, {330, 40}, {300, 44}, 34);

    GameObject* barBack = MakeRect(w, top, "Bar", {0.f, 0.f}, {330, 100}, {300, 22});
    barBack->AddComponent<engine::UIImage>()->color = {0.08f, 0.06f, 0.2f, 0.9f};
    GameObject* fill = MakeRect(w, barBack, "Fill", {0.f, 0.5f}, {0, 0}, {0, 22});
    fill->GetComponent<engine::UIRect>()->pivot = {0.f, 0.5f};
    fill->AddComponent<engine::UIImage>()->color = {1.f, 0.75f, 0.2f, 1};
    auto* bar = barBack->AddComponent<ProgressBarScript>();
    bar->slider = fill->GetComponent<engine::UIRect>();
    bar->fullWidth = 300;
    const char* markNames[3] = {"Star1", "Star2", "Star3"};
    engine::Ref<GameObject>* earned[3] = {&lm.star1Anim, &lm.star2Anim, &lm.star3Anim};
    for (int k = 0; k < 3; ++k) {
        GameObject* mark =
            MakeRect(w, barBack, markNames[k], {0.5f, 0.5f}, {k == 2 ? 150.f : 0.f, 0}, {34, 34});
        mark->AddComponent<engine::UIImage>()->sprite = "Sprites/UI/star_empty.svg";
        GameObject* on = MakeRect(w, mark, "Earned", {0.5f, 0.5f}, {0, 0}, {34, 34});
        on->AddComponent<engine::UIImage>()->sprite = "Sprites/UI/star.svg";
        bar->stars[k].Reset(mark);
        earned[k]->Reset(on);
        on->SetActive(false);
    }

    // Goal displays, below the board.
    GameObject* goals = MakePanel(w, levelCanvas, "Goals", {300, 96}, sprites::kPanel);
    goals->GetComponent<engine::UIRect>()->anchor = {0.5f, 1.f};
    goals->GetComponent<engine::UIRect>()->offset = {0, -90};
    GameObject* ingr = MakeRect(w, goals, "IngrObject", {0.5f, 0.5f}, {0, 0}, {300, 96});
    for (int i = 0; i < 2; ++i) {
        GameObject* slot =
            MakeRect(w, ingr, i == 0 ? "Ingr1" : "Ingr2", {0.5f, 0.5f}, {0, 0}, {120, 80});
        Icon(w, slot, "Image", {-28, 0}, 56);
        labels->slotCount[i] =
            MakeText(w, slot, "Count", "0", {0.5f, 0.5f}, {32, 0}, {60, 50}, 34, kGold);
    }
    GameObject* blocks = MakeRect(w, goals, "BlocksObject", {0.5f, 0.5f}, {0, 0}, {200, 80});
    Icon(w, blocks, "Image", {-40, 0}, 56)->GetComponent<engine::UIImage>()->sprite =
        sprites::kBlock;
    labels->blocks = MakeText(w, blocks, "Count", "0", {0.5f, 0.5f}, {30, 0}, {80, 50}, 34, kGold);
    GameObject* scoreTarget =
        MakeRect(w, goals, "ScoreTargetObject", {0.5f, 0.5f}, {0, 0}, {280, 80});
    labels->scoreTarget =
        MakeText(w, scoreTarget, "Text", "", {0.5f, 0.5f}, {0, 0}, {280, 60}, 30, kGold);
    lm.ingrObject.Reset(ingr);
    lm.blocksObject.Reset(blocks);
    lm.scoreTargetObject.Reset(scoreTarget);
    lm.ingrediendSprites = {"", "Sprites/Items/ingredient1.svg", "Sprites/Items/ingredient2.svg"};
    for (int c = 0; c <= 6; ++c)
        lm.ingrediendSprites.push_back(
            c == 0 ? "" : "Sprites/Items/item" + std::to_string(c - 1) + ".svg");

    // Labels of the pre-win phase.
    MakeText(w, levelCanvas, "CompleteLabel", "Level complete!", {0.5f, 0.82f}, {0, 0}, {500, 80},
             52, kGold)
        ->gameObject()
        .SetActive(false);
    GameObject* banner =
        MakePanel(w, levelCanvas, "PreCompleteBanner", {480, 160}, sprites::kPanel);
    MakeText(w, banner, "Text", "Sweet!", {0.5f, 0.5f}, {0, 0}, {440, 110}, 72, kGold);
    banner->SetActive(false);
}

}  // namespace gemfall::app
