// The level canvas's panels: the goal panel shown before play and the reshuffle banner.
#include <string>

#include "app/scenes/popups.h"
#include "app/scenes/ui_build.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "localisation/localisation.h"
#include "localisation/localised_ui_text.h"
#include "ui/animation_manager.h"
#include "ui/counter.h"
#include "ui/pre_play.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

constexpr const char* kFrame = "Sprites/Hud/preplay_frame.svg";
constexpr const char* kBanner = "Sprites/Hud/banner.svg";
constexpr const char* kRibbon = "Sprites/Hud/ribbon.svg";
constexpr const char* kGoalBlocks = "Sprites/Hud/goal_blocks.svg";
constexpr const char* kGoalScore = "Sprites/Hud/goal_score.svg";

// The panel's title and limit line, written when the panel is shown.
class PrePlayTexts : public engine::Component {
public:
    engine::UIText* title = nullptr;
    engine::UIText* limit = nullptr;

protected:
    void OnEnable() override {
        LevelManager* lm = LevelManager::THIS();
        if (!lm || !title || !limit) return;
        title->text = Localisation::GetFormatted("LevelNumber", lm->currentLevel);
        limit->text = Localisation::GetFormatted(
            lm->limitType == LIMIT::TIME ? "LimitTime" : "LimitMoves", lm->Limit);
    }
};

GameObject* Image(World& w, GameObject* parent, const char* name, const char* sprite, Vec2 offset,
                  Vec2 size) {
    GameObject* o = MakeRect(w, parent, name, {0.5f, 0.5f}, offset, size);
    o->AddComponent<engine::UIImage>()->sprite = sprite;
    return o;
}

engine::UIText* CounterText(World& w, GameObject* parent, const char* name, Vec2 offset, Vec2 size,
                            float fontSize) {
    engine::UIText* t =
        MakeText(w, parent, name, "", {0.5f, 0.5f}, offset, size, fontSize, kHudGold);
    t->outline = 2.5f;
    t->outlineColor = Counter_::kOutline;
    t->gameObject().AddComponent<Counter_>();
    return t;
}

// A goal of the panel: a big picture with its count under it.
GameObject* Goal(World& w, GameObject* parent, const char* name, const char* sprite,
                 const char* counter, Vec2 size) {
    GameObject* goal = MakeRect(w, parent, name, {0.5f, 0.5f}, {0, 0}, size);
    Image(w, goal, "Image", sprite, {0, -16}, {78, 78});
    CounterText(w, goal, counter, {0, 48}, {size.x, 40}, 32);
    return goal;
}

}  // namespace

void BuildLevelPanels(World& w, GameObject* levelCanvas) {
    GameObject* p = MakePanel(w, levelCanvas, "PrePlay", {460, 420}, kFrame);
    p->SetActive(false);  // shown by the level preparation
    auto* texts = p->AddComponent<PrePlayTexts>();
    GameObject* ribbon = MakeRect(w, p, "Ribbon", {0.5f, 0.f}, {0, 10}, {380, 95});
    ribbon->AddComponent<engine::UIImage>()->sprite = kRibbon;
    texts->title = MakeText(w, ribbon, "Title", "", {0.5f, 0.5f}, {0, -6}, {300, 56}, 38, kHudGold);
    texts->title->outline = 3;
    MakeText(w, p, "GoalCaption", "Goal", {0.5f, 0.f}, {0, 92}, {300, 34}, 24, kHudCaption)
        ->gameObject()
        .AddComponent<LocalisedUIText>();

    // The goal pictures; PrePlay shows the ones the level has.
    GameObject* goals = MakeRect(w, p, "Goals", {0.5f, 0.f}, {0, 190}, {420, 130});
    // The two slots sit at x -74.37 and 50.1; the group is shifted to centre the pair.
    GameObject* ingr = MakeRect(w, goals, "IngrObject", {0.5f, 0.5f}, {12, 0}, {300, 130});
    Goal(w, ingr, "Ingr1", "", "TargetIngr1", {110, 130});
    Goal(w, ingr, "Ingr2", "", "TargetIngr2", {110, 130});
    GameObject* blocks = Goal(w, goals, "BlocksObject", kGoalBlocks, "TargetBlocks", {200, 130});
    GameObject* score = Goal(w, goals, "ScoreTargetObject", kGoalScore, "TargetScore", {220, 130});

    CounterText(w, p, "TargetDescription1", {0, 104}, {400, 60}, 23)->color = {1, 1, 1, 1};
    texts->limit =
        MakeText(w, p, "LimitText", "", {0.5f, 0.5f}, {0, 164}, {400, 34}, 22, kHudCaption);

    auto* prePlay = p->AddComponent<PrePlay>();
    prePlay->ingrObject.Reset(ingr);
    prePlay->blocksObject.Reset(blocks);
    prePlay->scoreTargetObject.Reset(score);
    p->AddComponent<AnimationManager>();  // its entry sound, and the close that builds the board
    AddEntryAnimation(p);

    // The reshuffle's announcement; the reshuffle shows it and hides it when play resumes.
    GameObject* noMoves = MakePanel(w, levelCanvas, "NoMoreMatches", {460, 170}, kBanner);
    noMoves->SetActive(false);
    MakeText(w, noMoves, "Text", "NoMoreMatches", {0.5f, 0.5f}, {0, -2}, {420, 100}, 44, kHudGold)
        ->gameObject()
        .AddComponent<LocalisedUIText>();
    AddEntryAnimation(noMoves);
}

}  // namespace gemfall::app
