#pragma once
// The level's popups in a plain form: the goal panel before a level, pause, the continue offer,
// win and loss. Each leads the game controller to its next state.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gemfall::app {

// Builds "PrePlay" under the level canvas.
void BuildLevelPanels(engine::World& w, engine::GameObject* levelCanvas);
// Builds "MenuPause", "PreFailed", "MenuComplete" and "MenuFailed" under the global canvas.
void BuildGlobalPopups(engine::World& w, engine::GameObject* canvasGlobal);

}  // namespace gemfall::app
