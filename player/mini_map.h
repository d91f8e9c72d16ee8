#pragma once
// The popup that lists the ten levels of one group of the map; there is one in a scene.
#include <vector>

#include "engine/object.h"
#include "player/map_level_button.h"

namespace engine {
class UIText;
}

namespace gemfall {

class LevelButton;

class MiniMap : public engine::Component {
public:
    // The first mini map that wakes; a later one removes its own object.
    static MiniMap*& Instance();
    // The group shown last.
    static int& LaspOpenNumber();

    // Button i shows level 10·group + i + 1.
    std::vector<engine::Ref<LevelButton>> LevelButtons;
    engine::Ref<engine::UIText> Number;  // the group number, from 1
    MapProgressManager mapProgressManager;

    void ShowMiniMap(int number);
    void CloseMiniMap();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace gemfall
