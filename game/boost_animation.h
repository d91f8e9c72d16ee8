#pragma once
// The effect object of the Bomb and Random_color tools ("Prefabs/Effects/bomb",
// "Prefabs/Effects/random_color_item"). Its animation calls ShowEffect and, at its end, the
// finishing event of its tool, which carries the tool out on `square` and starts the turn.
#include "engine/object.h"
#include "game/boost_type.h"

namespace gemfall {

class Square;

class BoostAnimation : public engine::Component {
public:
    engine::Ref<Square> square;  // the cell of the tapped piece

    // Animation event names: ShowEffect, and one finishing event per tool.
    static constexpr const char* kShowEffectEvent = "ShowEffect";
    static constexpr const char* kBombFinishedEvent = "OnFinishedBomb";
    static constexpr const char* kRandomColorFinishedEvent = "OnFinishedRandom_color";

    // A firework on the cell: white for the colour changer (with a ring), else the piece's colour.
    void ShowEffect();
    // Bomb: the piece goes without a score; Random_color: the plain pieces of the 3x3 area get new
    // colours. Then the turn loop starts 0.2 s later and the effect object goes.
    void OnFinished(BoostType boostType);

protected:
    void Awake() override;
};

}  // namespace gemfall
