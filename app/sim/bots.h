#pragma once
// Drives one game's moves through the real input path: as soon as play is possible the bot picks
// a swap and presses, drags half a cell and releases over three frames.
#include <cstdint>
#include <vector>

#include "app/sim/sim.h"
#include "engine/math.h"
#include "engine/random.h"

namespace engine {
class World;
}
namespace gemfall {
class LevelManager;
}

namespace gemfall::app {

struct ChosenMove {
    int col, row;
    engine::Vec2 dir;  // in cells: (1,0) right, (0,1) down, ...
};

class MoveDriver {
public:
    MoveDriver(engine::World& world, LevelManager& level, Bot bot, uint64_t seed);
    // Feeds this frame's input, if any.
    void BeforeFrame();

private:
    // Picks a move and presses on its piece, when there is one to make.
    void StartMove();
    bool Choose(ChosenMove& move);
    engine::World& world_;
    LevelManager& level_;
    Bot bot_;
    engine::Random random_;
    int step_ = 0;  // 0 idle, 1..3 the frames of a swap in progress
    engine::Vec2 from_, to_;
};

}  // namespace gemfall::app
