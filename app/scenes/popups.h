#pragma once
// The game scene's popups: the pre-game panel, pause, the continue offer, win and loss, the
// shops, settings, the mini map, the boost shop and the tutorial; and the goal panel before a
// level (built with the level's panels).
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gemfall::app {

// Builds "PrePlay" under the level canvas.
void BuildLevelPanels(engine::World& w, engine::GameObject* levelCanvas);
// Builds every popup under the global canvas (hidden), "MenuGameOver" under the level canvas
// "Canvas" (made before; none without it), and the audio players when the game has none yet.
void BuildGlobalPopups(engine::World& w, engine::GameObject* canvasGlobal,
                       engine::GameObject* levelCanvas);

}  // namespace gemfall::app
