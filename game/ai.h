#pragma once
// The hint searcher: finds a possible move on the board and shows it after the player has been
// idle for a while.
#include "engine/object.h"

namespace gemfall {

class AI : public engine::Component {
public:
    static AI*& THIS();
    bool allowShowTip = false;
    // The possible-move search, started by the controller whenever play starts or resumes.
    engine::Routine CheckPossibleCombines();
    int searches = 0;  // number of searches started in this game

protected:
    void Awake() override { THIS() = this; }
    void OnDestroy() override {
        if (THIS() == this) THIS() = nullptr;
    }
};

}  // namespace gemfall
