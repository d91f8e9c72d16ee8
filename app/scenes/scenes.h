#pragma once
// The game's three scenes: start-up (build index 0), the menu (1) and "game" (map and board).
namespace engine {
class World;
}

namespace gemfall::app {

// Registers every scene and template with the world.
void RegisterScenes(engine::World& world);

// Scene names.
inline constexpr const char* kSplashScene = "splash";
inline constexpr const char* kMenuScene = "menu";
inline constexpr const char* kGameScene = "game";

}  // namespace gemfall::app
