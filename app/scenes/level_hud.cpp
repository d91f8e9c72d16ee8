#include "app/scenes/level_hud.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/ui_build.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "game/progress_bar.h"
#include "localisation/localised_ui_text.h"
#include "ui/counter.h"
#include "ui/gui_events.h"
#include "ui/moves_label.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

namespace art {
constexpr const char* kLimitPanel = "Sprites/Hud/panel_limit.svg";
constexpr const char* kLevelPanel = "Sprites/Hud/panel_level.svg";
constexpr const char* kGoalPanel = "Sprites/Hud/panel_goal.svg";
constexpr const char* kScorePanel = "Sprites/Hud/panel_score.svg";
constexpr const char* kBarBack = "Sprites/Hud/bar_back.svg";
constexpr const char* kBarFill = "Sprites/Hud/bar_fill.svg";
constexpr const char* kGoalBlocks = "Sprites/Hud/goal_blocks.svg";
constexpr const char* kGoalScore = "Sprites/Hud/goal_score.svg";
constexpr const char* kIconMoves = "Sprites/Hud/icon_moves.svg";
constexpr const char* kIconTime = "Sprites/Hud/icon_time.svg";
constexpr const char* kRibbon = "Sprites/Hud/ribbon.svg";
constexpr const char* kPause = "Sprites/Popups/round_pause.svg";
constexpr const char* kStar = "Sprites/UI/star.svg";
constexpr const char* kStarEmpty = "Sprites/UI/star_empty.svg";
}  // namespace art

// The bar's width in reference pixels (the star marks are placed along it).
constexpr float kBarWidth = 300;

// Where a panel sits on a tall screen and on a wide one.
struct Placement {
    Vec2 anchor;
    Vec2 offset;
};
struct Placed {
    engine::UIRect* rect;
    Placement portrait;
    Placement landscape;
    Vec2 landscapeSize{};  // when set, the size on a wide screen (else the built size)
    Vec2 portraitSize{};
};

// A top bar on a tall screen; two columns beside the board on a wide one.
class HudLayout : public engine::Component {
public:
    std::vector<Placed> panels;
    engine::UIImage* limitIcon = nullptr;

    void Apply(bool landscape) {
        for (Placed& p : panels) {
            const Placement& at = landscape ? p.landscape : p.portrait;
            p.rect->anchor = at.anchor;
            p.rect->offset = at.offset;
            if (p.portraitSize.x <= 0) p.portraitSize = p.rect->size;
            p.rect->size = landscape && p.landscapeSize.x > 0 ? p.landscapeSize : p.portraitSize;
        }
    }

protected:
    void Awake() override { SetWantsUpdate(world().drawing); }
    void Start() override { Apply(false); }
    void Update() override {
        Apply(world().screenWidth > world().screenHeight);
        if (LevelManager* lm = LevelManager::THIS(); lm && limitIcon)
            limitIcon->sprite = lm->limitType == LIMIT::TIME ? art::kIconTime : art::kIconMoves;
    }
};

// The star marks go to their thresholds one frame after the bar is shown, when the level
// that is starting has been read.
class PlaceStarMarks : public engine::Component {
protected:
    void OnEnable() override { StartRoutine(Place()); }

private:
    engine::Routine Place() {
        co_await engine::NextFrame();
        auto* bar = gameObject().GetComponent<ProgressBarScript>();
        LevelManager* lm = LevelManager::THIS();
        if (!bar || !lm) co_return;
        bar->maxWidth = 1;
        bar->PlaceStars(lm->star1, lm->star2, lm->star3);
        lm->UpdateBar();
    }
};

GameObject* Image(World& w, GameObject* parent, const char* name, const char* sprite, Vec2 offset,
                  Vec2 size) {
    GameObject* o = MakeRect(w, parent, name, {0.5f, 0.5f}, offset, size);
    o->AddComponent<engine::UIImage>()->sprite = sprite;
    return o;
}

engine::UIText* CounterText(World& w, GameObject* parent, const char* name, Vec2 offset, Vec2 size,
                            float fontSize, engine::Color color = {}) {
    engine::UIText* t = MakeText(w, parent, name, "", {0.5f, 0.5f}, offset, size, fontSize, color);
    t->outline = 2.5f;
    t->outlineColor = Counter_::kOutline;
    t->gameObject().AddComponent<Counter_>();
    return t;
}

engine::UIText* Caption(World& w, GameObject* parent, const char* name, const char* key,
                        Vec2 offset, Vec2 size, float fontSize, engine::Color color = kHudCaption) {
    engine::UIText* t = MakeText(w, parent, name, key, {0.5f, 0.5f}, offset, size, fontSize, color);
    t->gameObject().AddComponent<LocalisedUIText>();
    return t;
}

GameObject* Panel(World& w, GameObject* parent, const char* name, const char* sprite, Vec2 size) {
    GameObject* p = MakeRect(w, parent, name, {0.5f, 0.f}, {0, 0}, size);
    p->AddComponent<engine::UIImage>()->sprite = sprite;
    return p;
}

// A goal slot: its picture and the count still to go beside it.
GameObject* GoalSlot(World& w, GameObject* parent, const char* name, const char* counter) {
    GameObject* slot = MakeRect(w, parent, name, {0.5f, 0.5f}, {0, 0}, {110, 70});
    Image(w, slot, "Image", "", {-18, 0}, {54, 54});
    CounterText(w, slot, counter, {30, 2}, {56, 44}, 30, kHudGold)->align =
        engine::UIText::Align::Left;
    return slot;
}

void BuildScorePanel(World& w, GameObject* panel, LevelManager& lm) {
    CounterText(w, panel, "Score", {-160, 0}, {110, 44}, 30);
    GameObject* barBack = Image(w, panel, "Bar", art::kBarBack, {55, 2}, {kBarWidth, 22});
    GameObject* fill = MakeRect(w, barBack, "Fill", {0.f, 0.5f}, {0, 0}, {0, 22});
    fill->GetComponent<engine::UIRect>()->pivot = {0.f, 0.5f};
    fill->AddComponent<engine::UIImage>()->sprite = art::kBarFill;
    auto* bar = barBack->AddComponent<ProgressBarScript>();
    bar->slider = fill->GetComponent<engine::UIRect>();
    bar->fullWidth = kBarWidth;
    barBack->AddComponent<PlaceStarMarks>();
    const char* markNames[3] = {"Star1", "Star2", "Star3"};
    engine::Ref<GameObject>* earned[3] = {&lm.star1Anim, &lm.star2Anim, &lm.star3Anim};
    for (int k = 0; k < 3; ++k) {
        const float x = k == 2 ? kBarWidth / 2 : 0.f;
        GameObject* mark = Image(w, barBack, markNames[k], art::kStarEmpty, {x, -2}, {38, 38});
        GameObject* on = Image(w, mark, "Earned", art::kStar, {0, 0}, {38, 38});
        bar->stars[k].Reset(mark);
        earned[k]->Reset(on);
        on->SetActive(false);
    }
}

void BuildGoalPanel(World& w, GameObject* panel, LevelManager& lm) {
    Caption(w, panel, "GoalCaption", "Goal", {0, -36}, {200, 28}, 20);
    // The two slots sit at x -105.2 and 33.5; the group is shifted so both layouts look centred.
    GameObject* ingr = MakeRect(w, panel, "IngrObject", {0.5f, 0.5f}, {22, 12}, {260, 80});
    GoalSlot(w, ingr, "Ingr1", "TargetIngr1");
    GoalSlot(w, ingr, "Ingr2", "TargetIngr2");
    GameObject* blocks = MakeRect(w, panel, "BlocksObject", {0.5f, 0.5f}, {0, 12}, {200, 80});
    Image(w, blocks, "Image", art::kGoalBlocks, {-30, 0}, {56, 56});
    CounterText(w, blocks, "TargetBlocks", {34, 2}, {80, 44}, 32, kHudGold);
    GameObject* score = MakeRect(w, panel, "ScoreTargetObject", {0.5f, 0.5f}, {0, 12}, {240, 80});
    Image(w, score, "Image", art::kGoalScore, {-62, 0}, {52, 52});
    CounterText(w, score, "TargetScore", {28, 2}, {130, 44}, 30, kHudGold);
    lm.ingrObject.Reset(ingr);
    lm.blocksObject.Reset(blocks);
    lm.scoreTargetObject.Reset(score);
    for (GameObject* o : {ingr, blocks, score}) o->SetActive(false);
    // 1 and 2 the ingredients, then k + 2 the colour Item k (piece colour k - 1).
    lm.ingrediendSprites = {"", "Sprites/Items/ingredient1.svg", "Sprites/Items/ingredient2.svg"};
    for (int colour = 0; colour < 6; ++colour)
        lm.ingrediendSprites.push_back("Sprites/Items/item" + std::to_string(colour) + ".svg");
}

// The pause button: it opens the pause popup while the level is being played.
GameObject* BuildPauseButton(World& w, GameObject* hud) {
    GameObject* o = MakeRect(w, hud, "Pause", {0.5f, 0.f}, {0, 0}, {50, 50});
    o->AddComponent<engine::UIImage>()->sprite = art::kPause;
    auto* events = o->AddComponent<GUIEvents>();
    o->AddComponent<engine::UIButton>()->AddListener([events] { events->Pause(); });
    return o;
}

// The part of the screen the bars leave for the board: below the top bar and above the boost
// bar on a tall screen, between the two columns and above the boost bar on a wide one.
engine::Rect FreeBoardArea(World& w, HudLayout& layout, GameObject* levelCanvas) {
    const bool landscape = w.screenWidth > w.screenHeight;
    layout.Apply(landscape);
    const float screenW = static_cast<float>(w.screenWidth);
    float left = 0, top = 0, right = screenW, bottom = static_cast<float>(w.screenHeight);
    for (const Placed& p : layout.panels) {
        const engine::Rect r = p.rect->ScreenRect();
        if (!landscape)
            top = std::max(top, r.y + r.h);
        else if (r.x + r.w / 2 < screenW / 2)
            left = std::max(left, r.x + r.w);
        else
            right = std::min(right, r.x);
    }
    if (GameObject* bar = levelCanvas->Find("Boosts"))
        if (auto* r = bar->GetComponent<engine::UIRect>())
            bottom = std::min(bottom, r->ScreenRect().y);
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

}  // namespace

void RegisterHudPrefabs(World& w) {
    w.RegisterPrefab("Prefabs/PopupScore", [](World& world, GameObject* parent) {
        GameObject* o = MakeRect(world, parent, "PopupScore", {0, 0}, {0, 0}, {120, 50});
        auto* t = o->AddComponent<engine::UIText>();
        t->fontSize = 40;
        t->outline = 2.5f;
        return o;
    });
}

void BuildLevelHud(World& w, GameObject* levelCanvas, LevelManager& lm) {
    GameObject* hud = MakeRect(w, levelCanvas, "Hud", {0.5f, 0.5f}, {0, 0}, {0, 0});
    hud->GetComponent<engine::UIRect>()->stretch = true;
    auto* layout = hud->AddComponent<HudLayout>();

    GameObject* limit = Panel(w, hud, "LimitPanel", art::kLimitPanel, {130, 120});
    layout->limitIcon = Image(w, limit, "Icon", art::kIconMoves, {-38, -32}, {28, 28})
                            ->GetComponent<engine::UIImage>();
    MakeText(w, limit, "MovesLabel", "", {0.5f, 0.5f}, {14, -32}, {84, 30}, 20, kHudCaption)
        ->gameObject()
        .AddComponent<MovesLabel>();
    CounterText(w, limit, "Limit", {0, 14}, {124, 66}, 54);

    GameObject* level = Panel(w, hud, "LevelPanel", art::kLevelPanel, {124, 120});
    Caption(w, level, "LevelCaption", "Level", {0, -32}, {110, 30}, 20);
    CounterText(w, level, "Level", {0, 14}, {110, 60}, 48, kHudGold);

    GameObject* goal = Panel(w, hud, "GoalPanel", art::kGoalPanel, {260, 120});
    BuildGoalPanel(w, goal, lm);

    GameObject* score = Panel(w, hud, "ScorePanel", art::kScorePanel, {440, 62});
    BuildScorePanel(w, score, lm);

    GameObject* pause = BuildPauseButton(w, hud);

    // Portrait: one row of three across the top and the score below it. Landscape: the limit,
    // level and score to the left of the board, the goal to its right.
    auto rect = [](GameObject* o) { return o->GetComponent<engine::UIRect>(); };
    for (GameObject* o : {limit, level, goal, score, pause}) rect(o)->pivot = {0.5f, 0.5f};
    layout->panels = {
        {rect(limit), {{0.5f, 0.f}, {-199, 66}}, {{0.f, 0.5f}, {162, -150}}},
        {rect(level), {{0.5f, 0.f}, {-66, 66}}, {{0.f, 0.5f}, {298, -150}}},
        {rect(goal), {{0.5f, 0.f}, {132, 66}}, {{1.f, 0.5f}, {-250, -150}}},
        {rect(score), {{0.5f, 0.f}, {0, 162}}, {{0.f, 0.5f}, {230, -24}}},
        // Beside the score bar; under the goal on a wide screen.
        {rect(pause), {{0.5f, 0.f}, {245, 162}}, {{1.f, 0.5f}, {-250, -30}}, {76, 76}},
    };
    layout->Apply(false);
    lm.boardScreenArea = [&w, layout, levelCanvas] {
        return FreeBoardArea(w, *layout, levelCanvas);
    };

    // Labels of the pre-win phase.
    GameObject* complete =
        MakeRect(w, levelCanvas, "CompleteLabel", {0.5f, 0.8f}, {0, 0}, {460, 90});
    complete->AddComponent<engine::UIImage>()->sprite = art::kRibbon;
    Caption(w, complete, "Text", "LevelComplete", {0, -6}, {360, 60}, 36, kHudGold)->outline = 3;
    complete->SetActive(false);
    GameObject* banner =
        MakePanel(w, levelCanvas, "PreCompleteBanner", {460, 170}, "Sprites/Hud/banner.svg");
    Caption(w, banner, "Text", "GoalReached", {0, 0}, {420, 110}, 56, kHudGold)->outline = 3;
    AddEntryAnimation(banner);
    banner->SetActive(false);
}

}  // namespace gemfall::app
