#pragma once
// The tutorials' scene objects: the picture tutorial popup and the first level's overlay.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gemfall {
class LevelManager;
}

namespace gemfall::app {

// The "Tutorial" popup under the global canvas: pages showing how to swap, the special pieces,
// the goals and the boosts, with next, back and close buttons.
void BuildTutorialPopup(engine::World& w, engine::GameObject* canvasGlobal);
// The first level's overlay with the hand, and the TutorialManager that shows it.
void BuildTutorialOverlay(engine::World& w, LevelManager& lm);

}  // namespace gemfall::app
