/*
 * Gives scene code one call that takes the world in which the board's templates are registered,
 * and a shared set of picture paths. The paths are inline constants, so the sources that include
 * them share a single definition. World is only forward declared, which is enough because the
 * function takes it by reference.
 */
#pragma once
// Templates for what the board is made of: cells, pieces, layers, effects.
namespace engine {
class World;
}

namespace gemfall::app {

void RegisterBoardPrefabs(engine::World& world);

// Sprite paths of the board's pictures.
namespace sprites {
inline constexpr const char* kCell = "Sprites/Board/cell.svg";
inline constexpr const char* kCellAlt = "Sprites/Board/cell_alt.svg";
inline constexpr const char* kBlock = "Sprites/Board/block.svg";
inline constexpr const char* kBlockDouble = "Sprites/Board/block_double.svg";
inline constexpr const char* kWire = "Sprites/Board/wire.svg";
inline constexpr const char* kSolid = "Sprites/Board/solid.svg";
inline constexpr const char* kUndestroyable = "Sprites/Board/undestroyable.svg";
inline constexpr const char* kThriving = "Sprites/Board/thriving.svg";
// BuildGameScene hands these three to the controller as outline1, outline2 and outline3, in this
// order: edge, outer corner, inner corner.
inline constexpr const char* kOutlineEdge = "Sprites/Board/outline_edge.svg";
inline constexpr const char* kOutlineOuter = "Sprites/Board/outline_corner_outer.svg";
inline constexpr const char* kOutlineInner = "Sprites/Board/outline_corner_inner.svg";
inline constexpr const char* kArrow = "Sprites/Board/arrow_ingredients.svg";
inline constexpr const char* kExplosion = "Sprites/Effects/explosion.svg";
inline constexpr const char* kTimeBonus = "Sprites/Items/5sec.svg";
inline constexpr const char* kBackground = "Sprites/Backgrounds/background1.svg";
inline constexpr const char* kButton = "Sprites/UI/button.svg";
inline constexpr const char* kPanel = "Sprites/UI/panel.svg";
}  // namespace sprites

}  // namespace gemfall::app
