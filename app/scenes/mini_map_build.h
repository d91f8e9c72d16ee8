#pragma once
// The mini map popup "MiniMap" under the popup canvas: ten level buttons of one group of the
// map, with lock, stars, number and goal picture, and a close button.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gemfall::app {

void BuildMiniMap(engine::World& world, engine::GameObject* canvasGlobal);

// Goal pictures of the map by goal kind (score, collect, ingredient, blocks), then time limit.
const std::vector<std::string>& MapGoalPictures();

}  // namespace gemfall::app
