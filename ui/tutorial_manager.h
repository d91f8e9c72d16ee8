#pragma once
// The first level's tutorial: once the hint finder knows a move, an overlay darkens the board,
// the pieces of that move are drawn above it and a hand shows the swap. The first touch on the
// board removes it for the life of this component.
#include <vector>

#include "engine/object.h"

namespace gemfall {

class Item;

class TutorialManager : public engine::Component {
public:
    // Drawing orders that lift the taught pieces above the overlay, and bring them back.
    static constexpr int kShownOrder = 4;
    static constexpr int kRestOrder = 0;
    static constexpr int kPieceAboveCell = 2;

    std::vector<engine::Ref<Item>> items;      // pieces of the move being taught
    engine::Ref<engine::GameObject> tutorial;  // the overlay with the hand; inactive until shown
    bool showed = false;                       // dismissed once; not shown again

    void CheckNewTarget();
    void ShowStarsTutorial();
    void DisableTutorial();
    void ChangeLayerNum(int num);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine WaitForMove();
    int loadedId_ = 0;
    int startPlayId_ = 0;
    int mapId_ = 0;
};

}  // namespace gemfall
