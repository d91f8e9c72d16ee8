#pragma once
// One piece on the board: its colour number, what kind it is and will become, its cell, and its
// animation and drag state.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

    // Sprites (resource paths), indexed by colour number or goal slot. They point into a table
    // that every piece of the game shares.
    std::span<const std::string> items;
    std::span<const StripedItem> stripedItems;
    std::span<const std::string> packageItems;
    std::span<const std::string> bombItems;
    std::span<const std::string> ingredientItems;
    // Three idle-blink frames per colour.
    std::span<const std::array<std::string, 3>> blinkFrames;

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

    // Scratch marks of the board searches (see piece_marks.h).
    struct Mark {
        uint32_t stamp = 0;
        void* value = nullptr;
    };
    mutable Mark marks[2];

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
    // Puts the piece at the rest position of `cell` (the end of a turn).
    void SnapToRest(Square& cell);
    // Held around a sweep that asks every piece to fall or snap, during which nothing moves the
    // board's objects above the pieces: their transforms are then compared once for the
    // sweep instead of once per piece. The pieces see exactly what they would see without it.
    class SteadyParents {
    public:
        SteadyParents();
        ~SteadyParents();
        SteadyParents(const SteadyParents&) = delete;
        SteadyParents& operator=(const SteadyParents&) = delete;
    };
    // Where a fall starts and ends, when the caller has just worked both out.
    struct FallEnds {
        engine::Vec3 from, rest;
        bool known;  // false: the routine works them out
    };
    engine::Routine FallingCor(Square* target, bool animate, FallEnds ends = {});
    // Whether a piece at `from` falls to `rest` rather than snapping there.
    static bool FallsFar(engine::Vec3 from, engine::Vec3 rest);

    bool IsIngredient() const { return currentType == ItemsTypes::INGREDIENT; }

    // ---- Swap input (item_swap.cpp) ----
    // The pointer's position in the world, through the main camera.
    engine::Vec3 GetMousePosition() const;
    // Decides the swap direction from a drag and starts the swap.
    void SwitchDirection(engine::Vec3 delta);
    engine::Routine Switching();
    void ResetDrag();
    // Marks the piece to become striped along the swap axis.
    void SetStrippedExtra(engine::Vec3 direction);
    // Per frame while the piece is dragged: follows the pointer.
    void FollowPointer();

    // ---- Destruction and special pieces (item_destroy.cpp, item_specials.cpp) ----
    // The one way a piece leaves the board during play; later calls do nothing.
    void DestroyItem(bool showScore = true, bool explEffect = false);
    void DestroyHorizontal();
    void DestroyVertical();
    void DestroyPackage();
    void DestroyColor(int p);
    void CheckChocoBomb(Item* item1, Item* item2);
    void CheckPackageAndStripped(Item* item1, Item* item2);
    void CheckPackageAndPackage(Item* item1, Item* item2);
    // Turns the piece into NextType (visual and kind).
    void ChangeType();
    // Changes the kind now (traced); a difference from debugType is turned back on the next frame.
    void SetCurrentType(ItemsTypes t);
    // Quiet removal (reshuffle): leaves its cell, plays "disAppear", removed after 1 s.
    void SmoothDestroy();
    void PlayDestroyAnimation(std::string_view animName);
    void SetAnimationDestroyingFinished();
    // The end of the appear animation: marks the piece appeared and starts its breathing.
    void SetAppeared();

    // ---- Blink and breathing (blink.cpp, breathing.cpp): looks only, run while drawn ----
    // Plays the blink frames one after the other, then the resting picture.
    engine::Routine BlinkAnimation(std::array<std::string, 3> frames);
    // The blink with the piece's own colour's frames, when it may blink.
    void StartBlinkAnimation();
    bool CanBlink() const;
    // The slow squash and stretch of a piece at rest, until it is destroyed.
    engine::Routine AnimIdleStart();
    void StartIdleAnim();
    engine::RoutineHandle breathing;

    // ---- Falling (board_fall.cpp) ----
    // Moves the piece's cell reference (a logical move; the fall animation shows it later).
    void CheckNeedToFall(Square* target);
    // Tries one diagonal slide into an empty cell below; true when the piece slid.
    bool GetNearEmptySquares();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    LevelManager& level() const;
    engine::Routine ApplyDebugTypeNextFrame();
    engine::Routine DestroySequence(bool showScore, bool explEffect);
    engine::Routine ChangeTypeCor();
    void QueueKindCheck();
    void LeaveSpecialPiece();
    bool kindCheckQueued_ = false;

    // A snap to a cell's rest position that left the piece where it was, with what it was
    // computed from: the same inputs give the same result again (see StartFalling).
    struct RestSnap {
        engine::Vec3 cellLocal;  // the cell's localPosition
        engine::Vec3 local;      // the piece's localPosition, before and after the snap
        uint64_t parents = 0;    // the parents' transforms (0: nothing remembered)
    };
    RestSnap restSnap_;
    bool SnapWouldKeep(const Square& cell) const;
    void RememberSnap(const Square& cell, engine::Vec3 before);
};

}  // namespace gemfall
