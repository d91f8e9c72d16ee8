// The level canvas's panels: the goal panel shown before play and the reshuffle banner.
#include <string>

#include "app/scenes/board_prefabs.h"
#include "app/scenes/popups.h"
#include "app/scenes/ui_build.h"
#include "engine/world.h"
#include "game/level_manager.h"

namespace gemfall::app {

using engine::GameObject;
using engine::World;

namespace {

LevelManager* Controller() {
    return LevelManager::THIS();
}

const char* GoalSentence(Target t) {
    switch (t) {
        case Target::SCORE:
            return "Reach the score";
        case Target::COLLECT:
            return "Collect the pieces";
        case Target::INGREDIENT:
            return "Bring the ingredients down";
        case Target::BLOCKS:
            return "Clear every block";
    }
    return "";
}

// The goal panel: shows the level's number and goal, then closes itself and the board is built.
class PrePlayPanel : public engine::Component {
public:
    engine::UIText* title = nullptr;
    engine::UIText* goal = nullptr;

protected:
    void OnEnable() override {
        if (LevelManager* lm = Controller()) {
            title->text = "Level " + std::to_string(lm->currentLevel);
            std::string limit = lm->limitType == LIMIT::MOVES
                                    ? std::to_string(lm->Limit) + " moves"
                                    : std::to_string(lm->Limit) + " seconds";
            goal->text = std::string(GoalSentence(lm->target)) + "\n" + limit;
        }
        StartRoutine(CloseAfterEntry());
    }

private:
    engine::Routine CloseAfterEntry() {
        co_await engine::WaitSeconds(1.2);
        gameObject().SetActive(false);
        if (LevelManager* lm = Controller()) lm->SetGameStatus(GameState::WaitForPopup);
    }
};

}  // namespace

void BuildLevelPanels(World& w, GameObject* levelCanvas) {
    GameObject* p = MakePanel(w, levelCanvas, "PrePlay", {440, 320}, sprites::kPanel);
    p->SetActive(false);  // shown by the level preparation
    auto* panel = p->AddComponent<PrePlayPanel>();
    panel->title =
        MakeText(w, p, "Title", "", {0.5f, 0.f}, {0, 80}, {400, 70}, 46, {1.f, 0.93f, 0.55f, 1});
    panel->goal = MakeText(w, p, "Goal", "", {0.5f, 0.f}, {0, 200}, {400, 120}, 30);
    AddEntryAnimation(p);

    // The reshuffle's announcement; the reshuffle shows it and hides it when play resumes.
    GameObject* noMoves = MakePanel(w, levelCanvas, "NoMoreMatches", {440, 150}, sprites::kPanel);
    noMoves->SetActive(false);
    MakeText(w, noMoves, "Text", "No more moves!", {0.5f, 0.5f}, {0, -2}, {400, 90}, 44,
             {1.f, 0.93f, 0.55f, 1});
    AddEntryAnimation(noMoves);
}

}  // namespace gemfall::app
