#include "app/scenes/popups.h"

#include <string>

#include "app/scenes/board_prefabs.h"
#include "app/scenes/ui_build.h"
#include "engine/animator.h"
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

// A popup grows in when it is shown.
void AddEntryAnimation(GameObject* popup) {
    static const auto clip = [] {
        auto c = std::make_shared<engine::Clip>();
        c->name = "show";
        c->length = 0.25f;
        c->curves.push_back(
            engine::MakeCurve(engine::Channel::ScaleX, {{0, 0.6f}, {0.18f, 1.05f}, {0.25f, 1}}));
        c->curves.push_back(
            engine::MakeCurve(engine::Channel::ScaleY, {{0, 0.6f}, {0.18f, 1.05f}, {0.25f, 1}}));
        c->curves.push_back(engine::MakeCurve(engine::Channel::Alpha, {{0, 0}, {0.15f, 1}}));
        return std::shared_ptr<const engine::Clip>(c);
    }();
    struct PlayOnShow : engine::Component {
        std::shared_ptr<const engine::Clip> clip;
        void OnEnable() override {
            if (auto* a = gameObject().GetComponent<engine::Animator>()) a->PlayClip(clip);
        }
    };
    popup->AddComponent<engine::Animator>();
    popup->AddComponent<PlayOnShow>()->clip = clip;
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

// The pause popup puts the game on hold once it has appeared during play.
class PausePopup : public engine::Component {
protected:
    void OnEnable() override {
        if (LevelManager* lm = Controller(); lm && lm->gameStatus() == GameState::Playing)
            lm->SetGameStatus(GameState::Pause);
    }
};

GameObject* MakePopup(World& w, GameObject* canvas, const char* name, const char* title) {
    GameObject* p = MakePanel(w, canvas, name, {440, 420}, sprites::kPanel);
    MakeText(w, p, "Title", title, {0.5f, 0.f}, {0, 80}, {400, 70}, 44, {1.f, 0.93f, 0.55f, 1});
    AddEntryAnimation(p);
    p->SetActive(false);
    return p;
}

void AddButton(World& w, GameObject* popup, const char* name, const char* label, float y,
               GameState next) {
    MakeButton(w, popup, name, label, {0.5f, 0.f}, {0, y}, {300, 86}, [popup, next] {
        popup->SetActive(false);
        if (LevelManager* lm = Controller()) lm->SetGameStatus(next);
    });
}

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

void BuildGlobalPopups(World& w, GameObject* canvasGlobal) {
    GameObject* pause = MakePopup(w, canvasGlobal, "MenuPause", "Paused");
    pause->AddComponent<PausePopup>();
    AddButton(w, pause, "Play", "Resume", 210, GameState::Playing);
    AddButton(w, pause, "Quit", "Give up", 320, GameState::GameOver);

    GameObject* preFailed = MakePopup(w, canvasGlobal, "PreFailed", "Out of moves");
    AddButton(w, preFailed, "Close", "Give up", 260, GameState::GameOver);

    GameObject* complete = MakePopup(w, canvasGlobal, "MenuComplete", "Level complete!");
    AddButton(w, complete, "Next", "Continue", 260, GameState::Map);

    GameObject* failed = MakePopup(w, canvasGlobal, "MenuFailed", "Level failed");
    AddButton(w, failed, "Close", "Back to map", 260, GameState::Map);
}

}  // namespace gemfall::app
