#pragma once
// Small labels that show stored progress on the map: the number of a level marker, the best
// score of the selected level, and the older per-level button with its lock and stars.
#include "engine/object.h"

namespace engine {
class UIText;
}

namespace gemfall {

// Shows the number of the level marker it belongs to: its grandparent is named "Level" and the
// number ("Level12" shows 12). Sits on a text object.
class MapLevelNumber : public engine::Component {
protected:
    void Start() override;
};

// Shows the best score of the level in "OpenLevel" in the text "Slot/Score" while it is enabled.
class Offlineleadboard : public engine::Component {
public:
    engine::Ref<engine::UIText> label;  // "Slot/Score", found when first enabled

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The older map button of one level: open once the level before it has a score, with its stored
// stars shown by the children "Star1" to "Star3".
class Level : public engine::Component {
public:
    int number = 0;
    engine::Ref<engine::UIText> label;
    engine::Ref<engine::GameObject> lockimage;

protected:
    void Start() override;
};

}  // namespace gemfall
