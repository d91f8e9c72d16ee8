#pragma once
// The goal picture beside a level marker of the map. It sits on a child of the marker, whose
// object is named "Level" followed by the level number.
#include <span>
#include <string>

#include "engine/object.h"
#include "game/level_types.h"

namespace gemfall {

class MapTargetIcon : public engine::Component {
public:
    int num = 0;
    // Goal pictures by goal kind (score, collect, ingredient, blocks), then one for a time limit:
    // a table that outlives the icon (the map's markers share one rather than copy it each).
    std::span<const std::string> targetSprite;
    Target tar = Target::SCORE;
    LIMIT limitType = LIMIT::MOVES;

    // The level number in a marker name ("Level12" gives 12); false when it is not one.
    static bool LevelFromName(const std::string& name, int& level);

protected:
    void OnEnable() override;

private:
    engine::Routine ShowGoal();
};

}  // namespace gemfall
