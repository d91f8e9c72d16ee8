#pragma once
// The level designer's simulator: plays levels headless on the game's own code with a bot that
// makes each move through the real input path, and sums up how the games went.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gemfall::app {

enum class Bot { Hint, Greedy, Random };
bool ParseBot(const std::string& name, Bot& out);

struct GameResult {
    int level = 0;
    bool won = false;
    int moves = 0;  // accepted moves (moveID)
    int score = 0;
    int stars = 0;
    double gameSeconds = 0;
    int continuesUsed = 0;
};

struct GameSetup {
    int level = 1;
    uint64_t seed = 1;
    Bot bot = Bot::Hint;
    int continues = 0;
    double maxGameSeconds = 1800;  // a game that runs longer is stopped and counted as lost
    bool cosmetics = false;  // run the purely visual work as a window would (changes no outcome)
    std::function<void(const std::string& line)> trace;  // game events, if wanted
};

GameResult PlayGame(const GameSetup& setup);

// The seed of game `index` of `level`: derived from the run's seed, so results do not depend on
// how games are spread over threads.
uint64_t GameSeed(uint64_t runSeed, int level, int index);

struct LevelStats {
    int level = 0;
    int games = 0, wins = 0;
    double winRate = 0;
    double movesMean = 0, movesMedian = 0, movesP90 = 0;
    double scoreMean = 0, scoreP10 = 0, scoreP50 = 0, scoreP90 = 0;
    int starsHistogram[4] = {0, 0, 0, 0};
    double gameSecondsMean = 0;
};
LevelStats Summarise(int level, const std::vector<GameResult>& games);

struct SimOptions {
    std::vector<int> levels;
    int games = 100;
    uint64_t seed = 1;
    int jobs = 1;
    int continues = 0;
    Bot bot = Bot::Hint;
    std::string traceDir;  // one file per game when set
};

struct SimReport {
    std::vector<LevelStats> levels;
    int games = 0;
    double wallSeconds = 0;
    double gameSeconds = 0;
};

SimReport RunSimulation(const SimOptions& options);
std::string FormatText(const SimReport& report);
std::string FormatJson(const SimReport& report);

}  // namespace gemfall::app
