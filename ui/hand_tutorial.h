#pragma once
// The hand of the first level's tutorial: it slides from the hinted piece along the swap, over
// and over while the overlay is shown.
#include "engine/object.h"

namespace gemfall {

class TutorialManager;

class HandTutorial : public engine::Component {
public:
    static constexpr float kSpeed = 1;  // world units per second
    TutorialManager* tutorialManager = nullptr;

    void PrepareAnimateHand();

protected:
    void OnEnable() override { PrepareAnimateHand(); }

private:
    engine::Routine AnimateHand();
};

}  // namespace gemfall
