/*
 * Plays a level by choosing swaps and feeding them in as pointer input. MoveDriver::BeforeFrame is
 * a small state machine run once per frame: when idle it waits for a board that takes a move and
 * presses on the chosen piece, the next frame drags, and the one after releases. Bot::Hint takes
 * the move AI offers; otherwise the choice comes from LegalMoves.
 */
#include "app/sim/bots.h"

#include <algorithm>

#include "app/sim/move_finder.h"
#include "engine/world.h"
#include "game/ai.h"
#include "game/level_manager.h"

namespace gemfall::app {

MoveDriver::MoveDriver(engine::World& world, LevelManager& level, Bot bot, uint64_t seed)
    : world_(world), level_(level), bot_(bot), random_(seed) {}

bool MoveDriver::Choose(ChosenMove& move) {
    if (bot_ == Bot::Hint) {
        AI* ai = AI::THIS();
        int col, row;
        engine::Vec2 dir;
        if (!ai || !ai->HintedMove(col, row, dir)) return false;
        move = {col, row, dir};
        return true;
    }
    const auto moves = LegalMoves(level_);
    if (moves.empty()) return false;
    // Drawn for Greedy too, which then replaces the pick.
    const CandidateMove* pick =
        &moves[static_cast<size_t>(random_.Range(0, static_cast<int>(moves.size())))];
    if (bot_ == Bot::Greedy) {
        // The best value; ties go to the first found, which keeps runs repeatable.
        pick = &*std::max_element(
            moves.begin(), moves.end(),
            [](const CandidateMove& a, const CandidateMove& b) { return a.Value() < b.Value(); });
    }
    move = {pick->col, pick->row, pick->dir == "right" ? engine::Vec2{1, 0} : engine::Vec2{0, 1}};
    return true;
}

void MoveDriver::BeforeFrame() {
    if (step_ == 0) {
        // Asked every frame; most frames the board is busy or the hint is not ready yet.
        if (level_.gameStatus() != GameState::Playing || level_.dragBlocked || level_.turnRunning)
            return;
        // If no move is found, step_ stays 0 and the next frame asks again.
        StartMove();
        return;
    }
    engine::Input& in = world_.input();
    if (step_ == 1) {
        in.MovePointer(to_);
        step_ = 2;
        return;
    }
    in.ReleasePointer(to_);
    step_ = 0;
}

void MoveDriver::StartMove() {
    ChosenMove m;
    if (!Choose(m)) return;
    from_ = level_.CellScreenPoint(static_cast<float>(m.col), static_cast<float>(m.row));
    // Half a cell towards the neighbour: column 3, row 4 going right ends at 3.5, 4.
    to_ = level_.CellScreenPoint(m.col + m.dir.x * 0.5f, m.row + m.dir.y * 0.5f);
    world_.input().PressPointer(from_);
    step_ = 1;
}

}  // namespace gemfall::app
