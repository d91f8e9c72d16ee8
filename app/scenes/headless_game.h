#pragma once
// A game running without a window: the real scene "game" on a world with virtual time, seeded,
// with the game's per-thread state reset. Scenarios, the simulator, tests and benchmarks start
// from it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/world.h"

namespace gemfall {
class LevelManager;
}

namespace gemfall::app {

class HeadlessGame {
public:
    using TraceSink = std::function<void(const std::string& line)>;
    explicit HeadlessGame(uint64_t seed, TraceSink trace = {}, bool drawing = false);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::World& world() { return world_; }
    LevelManager& level() { return *level_; }

    // Selects level `n` and starts it as the map does; false when its file did not load.
    bool SelectLevel(int n);
    // Runs until play can begin (state Playing, input unlocked); false if that takes longer.
    bool WaitForPlay(double maxSeconds = 30);

private:
    engine::World world_;
    engine::WorldScope scope_;
    LevelManager* level_ = nullptr;
};

}  // namespace gemfall::app
