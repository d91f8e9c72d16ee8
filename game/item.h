#pragma once
// One piece on the board: its colour number, what kind it is and will become, its cell, and its
// animation and drag state.
#include <array>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/level_types.h"

namespace engine {
class SpriteRenderer;
class Animator;
}  // namespace engine

namespace gemfall {

class Square;
class LevelManager;

// Colour numbers that are not one of the six piece colours.
constexpr int kBombColor = 555;
constexpr int kIngredientColorBase = 1000;
constexpr int kPieceColors = 6;

struct StripedItem {
    std::string horizontal;
    std::string vertical;
};

class Item : public engine::Component {
public:
    engine::Ref<Square> square;
    int COLOR = 0;
    ItemsTypes currentType = ItemsTypes::NONE;
    ItemsTypes nextType = ItemsTypes::NONE;
    ItemsTypes debugType = ItemsTypes::NONE;

    // Sprites (resource paths), indexed by colour number or goal slot.
    std::vector<std::string> items;
    std::vector<StripedItem> stripedItems;
    std::vector<std::string> packageItems;
    std::vector<std::string> bombItems;
    std::vector<std::string> ingredientItems;
    // Three idle-blink frames per colour.
    std::array<std::array<std::string, 3>, kPieceColors> blinkFrames;

    engine::SpriteRenderer* sprRenderer = nullptr;
    engine::Animator* anim = nullptr;
    float animSpeed = 0.1f;

    bool stopBlink = false;
    bool falling = false;
    bool justCreatedItem = false;
    bool appeared = false;
    bool destroying = false;
    bool animationFinished = false;
    bool boost = false;
    engine::Vec2 moveDirection;
    float xScale = 1, yScale = 1;

    // Drag state (board input).
    bool dragThis = false;
    engine::Vec3 mousePos;
    engine::Vec3 deltaPos;
    engine::Vec3 switchDirection;
    engine::Ref<Square> neighborSquare;
    engine::Ref<Item> switchItem;

    // The time-bonus marker of time levels, when this piece carries one.
    engine::Ref<engine::GameObject> timeBonus;

    int color() const { return COLOR; }
    void SetColorValue(int c) {
        COLOR = c;
        stopBlink = true;
    }
    int COLORView() const { return COLOR; }
    ItemsTypes NextType() const { return nextType; }
    void SetNextType(ItemsTypes t) { nextType = t; }

    // Stores the colour and shows its sprite when it is one of the piece colours.
    void SetColor(int col);
    // Chooses a colour for the piece (see the probes in the implementation).
    void GenColor(int exceptColor = -1, bool onlyNONEType = false);
    // Changes debugType; a difference from currentType turns the piece into it on the next frame.
    void SetDebugType(ItemsTypes t);

    // Moves the piece to its cell's rest position (a fall when far, a snap when close).
    void StartFalling();
    engine::Routine FallingCor(Square* target, bool animate);

    bool IsIngredient() const { return currentType == ItemsTypes::INGREDIENT; }

protected:
    void Start() override;

private:
    LevelManager& level() const;
    engine::Routine ApplyDebugTypeNextFrame();
};

}  // namespace gemfall
