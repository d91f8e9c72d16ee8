#pragma once
// The controller of every popup; its behaviour depends on the popup object's name.
#include "engine/object.h"

namespace gemfall {

class AnimationManager : public engine::Component {
public:
    // Set when a back press was used to close a popup, so the same press does not also leave the map.
    static bool& PopupClosedByEscape();
};

}  // namespace gemfall
