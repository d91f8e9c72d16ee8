// The start-up screen and the menu (its controls are built in popup_menu.cpp).
#include <algorithm>

#include "app/scenes/board_prefabs.h"
#include "app/scenes/cover_camera.h"
#include "app/scenes/level_hud.h"
#include "app/scenes/popup_level.h"
#include "app/scenes/scene_builders.h"
#include "app/scenes/scenes.h"
#include "app/scenes/ui_build.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "player/splash.h"

namespace gemfall::app {

using engine::GameObject;
using engine::World;

namespace {

// Shared by the splash and menu scenes, neither of which uses the returned camera. Sorting order
// -10 keeps the picture behind sprites of a higher order.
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
    bg->AddComponent<CoverCamera>();
    return camera;
}
}  // namespace

// Makes neither the audio players nor the event system that the menu has; Splash goes on last,
// when the canvas already holds its title.
void BuildSplashScene(World& w) {
    MakeCameraWithBackground(w);
    GameObject* canvas = MakeCanvas(w, "Canvas", 0);
    MakeText(w, canvas, "Title", "Gemfall", {0.5f, 0.4f}, {0, 0}, {500, 120}, 84,
             {1.f, 0.93f, 0.55f, 1});
    canvas->AddComponent<Splash>();
}

void BuildMenuScene(World& w) {
    MakeCameraWithBackground(w);
    EnsureAudioPlayers(w);
    w.Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = MakeCanvas(w, "CanvasGlobal", 0);
    BuildMainMenu(w, canvas);
}

// Has to run before a scene is loaded, since the prefabs and the scene indices come from here. The
// indices are also used as bare numbers: the map's bar loads 1 for the menu.
void RegisterScenes(World& w) {
    RegisterBoardPrefabs(w);
    RegisterHudPrefabs(w);
    RegisterPopupPrefabs(w);
    w.RegisterScene(kSplashScene, 0, BuildSplashScene);
    w.RegisterScene(kMenuScene, 1, BuildMenuScene);
    w.RegisterScene(kGameScene, 2, BuildGameScene);
}

}  // namespace gemfall::app
