#pragma once
// The goal panel shown before a level ("PrePlay" under "Canvas"): the level's goal as pictures
// and counts. It merges two equal collection goals into one, which is what the level then plays.
#include "engine/object.h"

namespace gemfall {

class LevelManager;

class PrePlay : public engine::Component {
public:
    // Local x of the two goal slots "Ingr1" and "Ingr2" side by side.
    static constexpr float kSlot1X = -74.37f;
    static constexpr float kSlot2X = 50.1f;
    // Seconds from showing the panel to building the board (entry animation and a hold).
    static constexpr double kShowSeconds = 1.2;

    engine::Ref<engine::GameObject> ingrObject;         // children "Ingr1", "Ingr2"
    engine::Ref<engine::GameObject> blocksObject;       // clear every block
    engine::Ref<engine::GameObject> scoreTargetObject;  // reach a score
    // The panel closes itself and lets the board be built after kShowSeconds; a popup controller
    // that runs this step itself clears it.
    bool closesItself = true;

    // Lays out the panel for the level in `lm` (merging equal goals in it).
    void Prepare(LevelManager& lm);

protected:
    void OnEnable() override;

private:
    engine::Routine CloseAfterShow();
};

}  // namespace gemfall
