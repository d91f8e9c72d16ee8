#pragma once
// The caption next to the "Limit" counter: "Moves" or "Timer" (localised) by the level's limit.
#include "engine/object.h"

namespace gemfall {

class MovesLabel : public engine::Component {
protected:
    void OnEnable() override;

private:
    engine::Routine SetCaption();
};

}  // namespace gemfall
