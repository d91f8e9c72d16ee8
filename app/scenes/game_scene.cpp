// The scene "game": the level map and the board of the level being played.
#include "app/scenes/board_prefabs.h"
#include "app/scenes/boost_ui.h"
#include "app/scenes/cover_camera.h"
#include "app/scenes/level_hud.h"
#include "app/scenes/levels_map.h"
#include "app/scenes/popups.h"
#include "app/scenes/scene_builders.h"
#include "app/scenes/tutorial_build.h"
#include "app/scenes/ui_build.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/ai.h"
#include "game/events_listener.h"
#include "game/level_manager.h"
#include "player/init_script.h"
#include "ui/background.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec3;
using engine::World;

void BuildGameScene(World& w) {
    GameObject* camera = w.Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->localPosition = Vec3(0, 0, -10);
    // Half the height of the view: 7 shows 14 world units from top to bottom.
    camera->AddComponent<engine::Camera>()->orthographicSize = 7;

    GameObject* background = w.Create("Background");
    auto* bg = background->AddComponent<engine::SpriteRenderer>();
    bg->sprite = sprites::kBackground;
    bg->sortingOrder = -10;
    // A starting size of roughly 9:16. When the world draws, CoverCamera replaces it as soon as it
    // updates with a main camera present.
    bg->size = {8.5f, 15.1f};
    background->AddComponent<CoverCamera>();
    background->AddComponent<Background>()->pictures = {"Sprites/Backgrounds/meadow.svg",
                                                        "Sprites/Backgrounds/dusk.svg",
                                                        "Sprites/Backgrounds/crystal_cave.svg"};

    w.Create("EventSystem")->AddComponent<engine::EventSystem>();
    w.Create("InitScript")->AddComponent<InitScript>();
    AI* ai = w.Create("AI")->AddComponent<AI>();
    w.Create("EventsListener")->AddComponent<EventsListener>();

    GameObject* levelsMap = w.Create("LevelsMap");
    auto* map = levelsMap->AddComponent<ScrollingLevelMap>();

    GameObject* level = w.Create("Level");
    GameObject* field = w.Create("GameField", level);
    // Scales everything placed under the field: a child at local x 10 lands 6.8 units from the
    // field's origin.
    field->localScale = Vec3(0.68f, 0.68f, 1);
    GameObject* levelCanvas = MakeCanvas(w, "Canvas", 1);
    // Puts the HUD, the boost row and the level panels in the level's subtree, so they are
    // switched on and off with it.
    levelCanvas->SetParent(level, false);

    MakeCanvas(w, "CanvasScore", 5);
    GameObject* canvasGlobal = MakeCanvas(w, "CanvasGlobal", 10);
    // Tagged as well as named: the map asks for it by its tag whenever it is tapped or dragged.
    canvasGlobal->SetTag("CanvasGlobal");
    BuildGlobalPopups(w, canvasGlobal, levelCanvas);

    GameObject* controller = w.Create("LevelManager");
    GameObject* ownCamera = w.Create("Camera", controller);
    // A second camera under the controller, left without the MainCamera tag that the first one
    // carries.
    ownCamera->AddComponent<engine::Camera>()->depth = 1;
    auto* lm = controller->AddComponent<LevelManager>();
    // These references have to be in place before the controller starts, which happens in the
    // frames after the scene is built; HeadlessGame steps two frames for that.
    lm->Level.Reset(level);
    lm->LevelsMap.Reset(levelsMap);
    lm->GameField.Reset(field);
    lm->ownCamera = ownCamera->GetComponent<engine::Camera>();
    lm->levelMap = map;
    lm->ai = ai;
    lm->assets.squareSprite1 = sprites::kCellAlt;
    lm->assets.doubleBlock = sprites::kBlockDouble;
    lm->assets.outline1 = sprites::kOutlineEdge;
    lm->assets.outline2 = sprites::kOutlineOuter;
    lm->assets.outline3 = sprites::kOutlineInner;
    // The HUD and the boosts take the controller because they write into it: goal objects, star
    // marks and the board's screen area here, boost slots in the next call. The board area looks
    // the "Boosts" bar up by name each time it is asked, so the HUD can be built before that bar.
    BuildLevelHud(w, levelCanvas, *lm);
    BuildInGameBoosts(w, levelCanvas, *lm);
    BuildLevelPanels(w, levelCanvas);
    BuildTutorialOverlay(w, *lm);
}

}  // namespace gemfall::app
