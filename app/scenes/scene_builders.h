#pragma once
// Builders of each scene's objects.
namespace engine {
class World;
}

namespace gemfall::app {

void BuildSplashScene(engine::World& w);
void BuildMenuScene(engine::World& w);
void BuildGameScene(engine::World& w);

}  // namespace gemfall::app
