// Benchmarks of the game core's hot paths on a busy 9 × 9 board: the group builder, the line
// search, one hint scan and one whole turn of the turn loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/headless_game.h"
#include "bench/bench_levels.h"
#include "engine/headless/headless.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/ai.h"
#include "game/board_setup.h"
#include "game/combine_manager.h"
#include "game/level_manager.h"

using namespace gemfall;

namespace {

// Lines, an L, a line of four and of five, and a striped piece among them.
const std::vector<std::string> kBusy = {
    "0 0 0 1 2 3 4 1 2", "1 2 3 1 2 3 4 1 2",  "2 3 4 1 4 4 4 4 0",
    "3 4 1 2 3 0 1 2 3", "4 1 2 3 4 0 2 3 4",  "0 1 2 3 4 0 0 0 1",
    "1 2 3 4 0 1 2 3 2", "2 2 2 2 2 3 0h 1 2", "3 4 0 1 2 3 4 0 1"};

struct Game {
    app::HeadlessGame game{7};
    engine::World& world = game.world();
    LevelManager* lm = &game.level();

    Game() {
        engine::log::SetQuiet(true);
        world.resources().Override("Levels/1", bench::kOpenLevel);
        game.SelectLevel(1);
        game.WaitForPlay();
        SetBusy();
    }
    void SetBusy() {
        std::string error;
        ReplaceBoard(*lm, kBusy, error);
    }
};

void BM_GetCombine(benchmark::State& state) {
    Game g;
    for (auto _ : state) benchmark::DoNotOptimize(g.lm->combineManager->GetCombine());
}
BENCHMARK(BM_GetCombine);

void BM_GetMatches(benchmark::State& state) {
    Game g;
    for (auto _ : state) benchmark::DoNotOptimize(g.lm->GetMatches(FindSeparating::NONE, 3).size());
}
BENCHMARK(BM_GetMatches);

void BM_HintScan(benchmark::State& state) {
    Game g;
    // A board without ready lines, so the scan has to look for a move.
    std::string error;
    ReplaceBoard(*g.lm,
                 {"0 1 2 3 4 0 1 2 3", "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0",
                  "3 4 0 1 2 3 4 0 1", "4 0 1 2 3 4 0 1 2", "0 1 2 3 4 0 1 2 3",
                  "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0", "3 4 0 1 2 3 4 0 2"},
                 error);
    for (auto _ : state) benchmark::DoNotOptimize(AI::THIS()->FindPossibleMove());
}
BENCHMARK(BM_HintScan);

// One turn on the busy board: every group destroyed, falls, refill, cascades, end of turn.
void BM_TurnOfABusyBoard(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        state.PauseTiming();
        g.SetBusy();
        state.ResumeTiming();
        g.lm->StartRoutine(g.lm->FallingDown());
        while (g.lm->turnRunning) g.world.Step(engine::HeadlessBackend::kFrame);
    }
}
BENCHMARK(BM_TurnOfABusyBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
