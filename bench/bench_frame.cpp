// The cost of one frame of the game's own update while the board is busy: striped pieces and
// packages firing, pieces falling and refilling, cascades, floating scores, the score bar, and a
// popup growing in on top. One benchmark iteration is one frame of 1/60 s of game time on the
// headless world (the same components and routines as the window, without SDL's drawing), so the
// reported time is the mean per frame over the busy period.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenes/board_prefabs.h"
#include "app/scenes/headless_game.h"
#include "app/scenes/ui_build.h"
#include "bench/bench_levels.h"
#include "engine/headless/headless.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/board_setup.h"
#include "game/level_manager.h"

using namespace gemfall;

namespace {

// Seven ready lines, five of them through a special piece: two packages, two horizontal and one
// vertical striped piece, so that the first pass fires them all and the falls cascade.
const std::vector<std::string> kBusy = {
    "0 0 0p 1 2 3 4 1 2", "1 2 3 4 0 1 2 3 4",  "2 3 4 1v 1 1 4 3 0",
    "3 4 1 2 3 0 1 2 3",  "4 1 2 2h 2 0 2 3 4", "0 1 2 3 4 0 0 0 1",
    "1 2 3 4 0 1 2 3 2",  "2 3 0 1 3p 3 3 1 2", "3 4 4h 4 4 3 0 4 1"};

constexpr int kPopupEvery = 30;  // frames between showings of the popup (its entry takes 15)

struct BusyGame {
    int destroyed = 0, specialsFired = 0;  // counted from the game's trace
    app::HeadlessGame game;
    engine::World& world = game.world();
    LevelManager* lm = &game.level();
    engine::GameObject* popup = nullptr;
    int frame = 0;

    explicit BusyGame(bool drawing)
        : game(
              7, [this](const std::string& line) { Count(line); }, drawing) {
        engine::log::SetQuiet(true);
        world.resources().Override("Levels/1", bench::kOpenLevel);
        if (!game.SelectLevel(1) || !game.WaitForPlay()) throw std::runtime_error("no level 1");
        engine::GameObject* canvas = world.Find("CanvasGlobal");
        if (!canvas) throw std::runtime_error("no CanvasGlobal");
        popup = app::MakePanel(world, canvas, "BenchPopup", {440, 420}, app::sprites::kPanel);
        app::MakeText(world, popup, "Title", "Level complete!", {0.5f, 0.f}, {0, 80}, {400, 70},
                      44);
        app::AddEntryAnimation(popup);
        popup->SetActive(false);
    }

    void Count(const std::string& line) {
        if (line.find("\"ev\":\"destroy\"") == std::string::npos) return;
        ++destroyed;
        if (line.find("\"type\":\"NONE\"") == std::string::npos) ++specialsFired;
    }

    void StartTurn() {
        std::string error;
        if (!ReplaceBoard(*lm, kBusy, error)) throw std::runtime_error("board: " + error);
        lm->StartRoutine(lm->FallingDown());
        frame = 0;
    }

    void Frame() {
        if (frame++ % kPopupEvery == 0) {
            popup->SetActive(false);
            popup->SetActive(true);
        }
        world.Step(engine::HeadlessBackend::kFrame);
    }
};

// Arg 1: with the looks that run only when something is drawn (blink, breathing, floating
// scores, effects, the scale and fade of clips), as in the window; 0: as the simulator runs.
void BM_FrameOfABusyBoard(benchmark::State& state) {
    BusyGame g(state.range(0) != 0);
    g.StartTurn();
    g.destroyed = g.specialsFired = 0;
    int64_t frames = 0, turns = 1;
    // Time by frame of the turn, so that the heaviest frame (the one where the specials fire)
    // shows on its own, averaged over the turns rather than one unlucky sample.
    std::vector<double> usByFrame, samplesByFrame;
    for (auto _ : state) {
        if (!g.lm->turnRunning) {
            state.PauseTiming();
            g.StartTurn();
            ++turns;
            state.ResumeTiming();
        }
        const auto index = static_cast<size_t>(g.frame);
        const auto start = std::chrono::steady_clock::now();
        g.Frame();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        if (usByFrame.size() <= index) {
            usByFrame.resize(index + 1);
            samplesByFrame.resize(index + 1);
        }
        usByFrame[index] += us;
        samplesByFrame[index] += 1;
        ++frames;
    }
    const auto perTurn = [&](double n) {
        return benchmark::Counter(n / static_cast<double>(turns));
    };
    state.counters["frames_per_turn"] = perTurn(static_cast<double>(frames));
    state.counters["destroyed_per_turn"] = perTurn(g.destroyed);
    state.counters["specials_per_turn"] = perTurn(g.specialsFired);
    double heaviest = 0;
    for (size_t i = 0; i < usByFrame.size(); ++i)
        heaviest = std::max(heaviest, usByFrame[i] / samplesByFrame[i]);
    state.counters["heaviest_frame_us"] = heaviest;
}
BENCHMARK(BM_FrameOfABusyBoard)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
