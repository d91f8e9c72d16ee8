#pragma once
// One level of the mini map: its number, stars, lock and goal picture. A tap on an open level
// asks the map to select it.
#include <span>
#include <string>

#include "engine/object.h"
#include "game/level_types.h"

namespace engine {
class Resources;
class UIImage;
class UIText;
}  // namespace engine

namespace gemfall {

// Reads the goal kind ("MODE") and the limit kind ("LIMIT", first number before "/") from the
// level file "Levels/<level>". A missing file, or a line whose number does not read, leaves the
// value as it was; false when the file is missing.
bool ReadLevelGoal(const engine::Resources& resources, int level, Target& tar, LIMIT& limitType);

// The goal picture for a goal kind: pictures[4] for a time limit, else pictures[tar]; empty when
// there is no such picture.
std::string GoalPicture(std::span<const std::string> pictures, Target tar, LIMIT limitType);

class LevelButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> Locked;
    // Goal pictures by goal kind (score, collect, ingredient, blocks), then one for a time limit:
    // a table that outlives the button (the tiles share the map's one rather than copy it each).
    std::span<const std::string> Targets;
    engine::Ref<engine::GameObject> Star1, Star2, Star3;
    engine::Ref<engine::UIText> NumberText;
    engine::Ref<engine::UIImage> ButtonImage, TargetImage;

    int number = 0;
    Target tar = Target::SCORE;
    LIMIT limitType = LIMIT::MOVES;
    int stars = 0;

    void UpdateLevelState(int stars, bool isLocked, int number);
    void SetTargetImage();
    void LoadLevel(int n);
    void OnButtonClick();

protected:
    void Start() override;

private:
    bool bound_ = false;
};

}  // namespace gemfall
