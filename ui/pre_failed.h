#pragma once
// The continue offer after running out of moves or time ("PreFailed" under "CanvasGlobal"):
// the gem price, the buy picture for the kind of limit and which goals are already met.
#include <array>
#include <string>

#include "engine/object.h"

namespace engine {
class UIImage;
}

namespace gemfall {

class LevelManager;

class PreFailed : public engine::Component {
public:
    // Buy pictures: [0] more moves, [1] more seconds.
    std::array<std::string, 2> buyButtons{"Sprites/Hud/buy_moves.svg", "Sprites/Hud/buy_time.svg"};
    engine::UIImage* buyButton = nullptr;  // the picture of the buy button
    int FailedCost = 0;                    // gems for a continue, from the level

    // Fills the offer for the level in `lm`.
    void Prepare(LevelManager& lm);

protected:
    void OnEnable() override;
};

}  // namespace gemfall
