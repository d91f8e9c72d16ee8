#pragma once
// The level's plain display: score and its bar with three star marks, moves or seconds left,
// the goal counters, and the labels of the pre-win phase.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gemfall {
class LevelManager;
}

namespace gemfall::app {

void BuildLevelHud(engine::World& w, engine::GameObject* levelCanvas, LevelManager& lm);
// Templates of the display (the floating score).
void RegisterHudPrefabs(engine::World& w);

}  // namespace gemfall::app
