#pragma once
// The boosts on screen: boost icons, the in-game icons of the level screen, the boost shop popup
// and the templates of the tools' effects.
#include "engine/math.h"
#include "game/boost_type.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gemfall {
class LevelManager;
}

namespace gemfall::app {

// A boost button with its lock, stock badge, chosen mark and plus badge (children "Lock",
// "Indicator", "Indicator/Image/Check", "Indicator/Image/Count", "Indicator/Plus").
engine::GameObject* MakeBoostIcon(engine::World& w, engine::GameObject* parent, const char* name,
                                  BoostType type, engine::Vec2 anchor, engine::Vec2 offset);
// The "BoostShop" popup under the global canvas, hidden.
void BuildBoostShop(engine::World& w, engine::GameObject* canvasGlobal);
// The in-game icons of the level screen (extra moves or time, bomb, colour changer, free swap),
// the controller's placeholder icon, and the templates of the tools' effects.
void BuildInGameBoosts(engine::World& w, engine::GameObject* levelCanvas, LevelManager& lm);

// Sprite paths of the boosts' pictures.
namespace boost_sprites {
inline constexpr const char* kExtraMoves = "Sprites/Boosts/extra_moves.svg";
inline constexpr const char* kExtraTime = "Sprites/Boosts/extra_time.svg";
inline constexpr const char* kBomb = "Sprites/Boosts/bomb.svg";
inline constexpr const char* kRandomColor = "Sprites/Boosts/random_color.svg";
inline constexpr const char* kHand = "Sprites/Boosts/hand.svg";
inline constexpr const char* kPackages = "Sprites/Boosts/packages.svg";
inline constexpr const char* kStripes = "Sprites/Boosts/stripes.svg";
inline constexpr const char* kColorfulBomb = "Sprites/Boosts/colorful_bomb.svg";
inline constexpr const char* kLock = "Sprites/Boosts/lock.svg";
inline constexpr const char* kPlus = "Sprites/Boosts/plus.svg";
inline constexpr const char* kCheck = "Sprites/Boosts/check.svg";
inline constexpr const char* kBadge = "Sprites/Boosts/badge.svg";
inline constexpr const char* kGem = "Sprites/Boosts/gem.svg";
inline constexpr const char* kBombDrop = "Sprites/Boosts/bomb_drop.svg";
inline constexpr const char* kBombBlast = "Sprites/Boosts/bomb_blast.svg";
inline constexpr const char* kColorSwirl = "Sprites/Boosts/color_swirl.svg";
inline constexpr const char* kCircle = "Sprites/Boosts/circle_expl.svg";
inline constexpr const char* kBar = "Sprites/Boosts/boost_bar.svg";
inline constexpr const char* kOffer = "Sprites/Boosts/offer.svg";
inline constexpr const char* kCloseButton = "Sprites/Boosts/close.svg";
// The picture of a boost kind (empty for None).
const char* Icon(BoostType type);
}  // namespace boost_sprites

}  // namespace gemfall::app
