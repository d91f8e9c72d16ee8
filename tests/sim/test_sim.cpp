// The simulator: repeatable games whatever the threads, the same game with and without the
// visual work, and the figures it reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/sim.h"

using namespace gemfall::app;

namespace {

// The setup is taken by value, so the sink installed here, which refers to the local vector, never
// reaches the caller's copy. One setup can therefore be traced several times.
std::vector<std::string> TraceOf(GameSetup setup) {
    std::vector<std::string> lines;
    setup.trace = [&lines](const std::string& l) { lines.push_back(l); };
    PlayGame(setup);
    return lines;
}

// The report without its wall-clock figures.
std::string Outcomes(const SimReport& r) {
    // std::to_string gives a double six decimals, so the means of two reports match when they
    // agree to that precision. Two wins in four games of level 1 start the line "1:2/4 moves ".
    std::string s;
    for (const LevelStats& l : r.levels)
        s += std::to_string(l.level) + ":" + std::to_string(l.wins) + "/" +
             std::to_string(l.games) + " moves " + std::to_string(l.movesMean) + " score " +
             std::to_string(l.scoreMean) + " stars " + std::to_string(l.starsHistogram[0]) +
             std::to_string(l.starsHistogram[1]) + std::to_string(l.starsHistogram[2]) +
             std::to_string(l.starsHistogram[3]) + " secs " + std::to_string(l.gameSecondsMean) +
             "\n";
    return s + std::to_string(r.gameSeconds);
}

}  // namespace

// The run with one job is the reference for the run with four. Levels, games, seed and bot stay
// fixed, so only the thread count differs.
TEST(Simulator, ResultsDoNotDependOnTheNumberOfThreads) {
    SimOptions o;
    o.levels = {1, 3, 4};
    o.games = 4;
    o.seed = 11;
    o.bot = Bot::Greedy;
    o.jobs = 1;
    const std::string one = Outcomes(RunSimulation(o));
    o.jobs = 4;
    EXPECT_EQ(Outcomes(RunSimulation(o)), one);
    o.seed = 12;
    EXPECT_NE(Outcomes(RunSimulation(o)), one);  // the seed does matter
}

TEST(Simulator, AGameIsTheSameWithAndWithoutItsLooks) {
    for (Bot bot : {Bot::Greedy, Bot::Random}) {
        GameSetup setup;
        setup.level = 2;
        setup.seed = 5;
        setup.bot = bot;
        const auto plain = TraceOf(setup);
        setup.cosmetics = true;
        const auto drawn = TraceOf(setup);
        // Two empty traces would also be equal, so the games must first have written more than 20
        // lines.
        ASSERT_GT(plain.size(), 20u);
        EXPECT_EQ(plain, drawn);
    }
}

TEST(Simulator, SummaryPercentilesUseNearestRank) {
    std::vector<GameResult> games;
    // Game i is won when i is even, takes i moves, scores 100 * i, earns i % 4 stars and lasts 10
    // * i seconds. Ten games give 5 wins and a mean of 55 / 10 = 5.5 moves.
    for (int i = 1; i <= 10; ++i) games.push_back({1, i % 2 == 0, i, i * 100, i % 4, 10.0 * i, 0});
    const LevelStats s = Summarise(1, games);
    EXPECT_EQ(s.games, 10);
    EXPECT_EQ(s.wins, 5);
    EXPECT_DOUBLE_EQ(s.winRate, 0.5);
    EXPECT_DOUBLE_EQ(s.movesMean, 5.5);
    // Nearest rank picks a real sample and never averages two: 0.5 * 10 is rank 5, so the median
    // is 5 and not 5.5. P90 is rank 9 and P10 rank 1.
    EXPECT_DOUBLE_EQ(s.movesMedian, 5);
    EXPECT_DOUBLE_EQ(s.movesP90, 9);
    EXPECT_DOUBLE_EQ(s.scoreP10, 100);
    EXPECT_DOUBLE_EQ(s.scoreP90, 900);
    EXPECT_EQ(s.starsHistogram[0] + s.starsHistogram[1] + s.starsHistogram[2] + s.starsHistogram[3],
              10);
    EXPECT_EQ(s.starsHistogram[0], 2);  // games 4 and 8
    EXPECT_DOUBLE_EQ(s.gameSecondsMean, 55);
}
