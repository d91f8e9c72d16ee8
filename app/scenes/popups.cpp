// Every popup of the game scene, under the global canvas, and the game-over screen under the
// level canvas. Each carries the popup controller, which acts by the popup's name.
#include "app/scenes/popups.h"

#include "app/scenes/boost_ui.h"
#include "app/scenes/mini_map_build.h"
#include "app/scenes/popup_level.h"
#include "app/scenes/tutorial_build.h"
#include "engine/world.h"
#include "ui/animation_manager.h"

namespace gemfall::app {

using engine::GameObject;
using engine::World;

void BuildGlobalPopups(World& w, GameObject* canvasGlobal, GameObject* levelCanvas) {
    EnsureAudioPlayers(w);
    BuildLevelPopups(w, canvasGlobal);
    BuildShopPopups(w, canvasGlobal);
    BuildSettingsPopup(w, canvasGlobal);
    BuildBoostShop(w, canvasGlobal);
    BuildTutorialPopup(w, canvasGlobal);
    BuildMiniMap(w, canvasGlobal);
    BuildTopPopups(w, canvasGlobal);
    if (levelCanvas) BuildMenuGameOver(w, levelCanvas);
}

}  // namespace gemfall::app
