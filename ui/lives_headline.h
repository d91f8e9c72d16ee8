#pragma once
// The headline of the life shop: "no lives left" only when the player really has none; with
// some lives left (the shop opened from the map's plus) it names the lives instead.
#include "engine/object.h"

namespace gemfall {

class LivesHeadline : public engine::Component {
public:
    // The key the headline shows for the current number of lives.
    static const char* KeyFor(int lives);
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace gemfall
