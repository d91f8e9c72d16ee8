#pragma once
// The start-up screen: counts the launch, sets the sound settings of a first run and moves on to
// the next scene after two seconds.
#include "engine/object.h"

namespace gemfall {

class Splash : public engine::Component {
public:
    static constexpr double kShowSeconds = 2;

    // A developer's shortcut, called by nothing: every level up to 250 with three stars and
    // 1111 gems.
    void Cheet();

protected:
    void Start() override;

private:
    engine::Routine LoadNextScene();
};

}  // namespace gemfall
