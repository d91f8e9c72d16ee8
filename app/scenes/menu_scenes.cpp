// The start-up screen and the menu.
#include "app/scenes/board_prefabs.h"
#include "app/scenes/level_hud.h"
#include "app/scenes/scene_builders.h"
#include "app/scenes/scenes.h"
#include "app/scenes/ui_build.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace gemfall::app {

using engine::GameObject;
using engine::World;

namespace {
GameObject* MakeCameraWithBackground(World& w) {
    GameObject* camera = w.Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->localPosition = engine::Vec3(0, 0, -10);
    camera->AddComponent<engine::Camera>()->orthographicSize = 7;
    GameObject* bg = w.Create("Background");
    auto* r = bg->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprites::kBackground;
    r->size = {8.5f, 15.1f};
    r->sortingOrder = -10;
    return camera;
}

// Moves on to the menu after two seconds.
class Splash : public engine::Component {
protected:
    void Start() override { StartRoutine(Next()); }

private:
    engine::Routine Next() {
        co_await engine::WaitSeconds(2);
        world().LoadScene(1);
    }
};
}  // namespace

void BuildSplashScene(World& w) {
    MakeCameraWithBackground(w);
    GameObject* canvas = MakeCanvas(w, "Canvas", 0);
    MakeText(w, canvas, "Title", "Gemfall", {0.5f, 0.4f}, {0, 0}, {500, 120}, 84,
             {1.f, 0.93f, 0.55f, 1});
    canvas->AddComponent<Splash>();
}

void BuildMenuScene(World& w) {
    MakeCameraWithBackground(w);
    w.Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = MakeCanvas(w, "CanvasGlobal", 0);
    GameObject* menu = MakeRect(w, canvas, "MainMenu", {0.5f, 0.5f}, {0, 0}, {540, 960});
    MakeText(w, menu, "Title", "Gemfall", {0.5f, 0.3f}, {0, 0}, {500, 120}, 84,
             {1.f, 0.93f, 0.55f, 1});
    MakeButton(w, menu, "Play", "Play", {0.5f, 0.6f}, {0, 0}, {300, 96},
               [&w] { w.LoadScene(kGameScene); });
    MakeButton(w, menu, "Exit", "Exit", {0.5f, 0.6f}, {0, 120}, {300, 96},
               [&w] { w.RequestQuit(); });
}

void RegisterScenes(World& w) {
    RegisterBoardPrefabs(w);
    RegisterHudPrefabs(w);
    w.RegisterScene(kSplashScene, 0, BuildSplashScene);
    w.RegisterScene(kMenuScene, 1, BuildMenuScene);
    w.RegisterScene(kGameScene, 2, BuildGameScene);
}

}  // namespace gemfall::app
