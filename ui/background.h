#pragma once
// The game screen's background: its picture follows the level being played.
#include <string>
#include <vector>

#include "engine/object.h"

namespace gemfall {

class Background : public engine::Component {
public:
    // At least three pictures: levels 1-59, 60-119 and from 210, 120-209.
    std::vector<std::string> pictures;

    // The index into `pictures` for a level.
    static int PictureIndex(int level);
    // Shows the picture of the level being played; nothing without a level manager.
    void ShowLevelPicture();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int enterGameId_ = 0;
};

}  // namespace gemfall
