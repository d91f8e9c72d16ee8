#include "app/scenes/popups.h"

#include <string>

#include "app/scenes/board_prefabs.h"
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
