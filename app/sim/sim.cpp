/*
 * Plays many independent headless games with a bot and turns their results into per-level
 * statistics, printed as a table or as JSON. RunSimulation lists one job per level and game, and
 * worker threads draw jobs from a shared counter. Each job gets its own seed from GameSeed and
 * runs in PlayGame, which builds a fresh game and steps it frame by frame. Once the threads have
 * joined, Summarise condenses the results of each level, and FormatText or FormatJson writes out
 * the finished report.
 */
#include "app/sim/sim.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/scenes/headless_game.h"
#include "app/sim/bots.h"
#include "engine/headless/headless.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/level_manager.h"

namespace gemfall::app {

// The match is exact and in lower case; on an unknown name `out` keeps its old value.
bool ParseBot(const std::string& name, Bot& out) {
    if (name == "hint")
        out = Bot::Hint;
    else if (name == "greedy")
        out = Bot::Greedy;
    else if (name == "random")
        out = Bot::Random;
    else
        return false;
    return true;
}

uint64_t GameSeed(uint64_t runSeed, int level, int index) {
    // Unsigned arithmetic wraps on overflow, which is well defined and wanted here.
    uint64_t x = runSeed * 0x9E3779B97F4A7C15ull +
                 static_cast<uint64_t>(level) * 0xBF58476D1CE4E5B9ull +
                 static_cast<uint64_t>(index) * 0x94D049BB133111EBull;
    // Neighbouring games differ by a fixed step in x, and these rounds scatter such steps over all
    // bits. Each round can be undone (the multiplier is odd), so two different sums never end in
    // the same seed.
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x;
}

GameResult PlayGame(const GameSetup& setup) {
    HeadlessGame game(setup.seed, setup.trace, setup.cosmetics);
    engine::World& w = game.world();
    LevelManager& lm = game.level();
    GameResult result;
    result.level = setup.level;
    // A level that cannot be selected gives a result with no win and zeros, which Summarise counts
    // as a lost game.
    if (!game.SelectLevel(setup.level)) return result;

    // The bot gets a seed different from the game's, yet derived from it, so one setup seed fixes
    // both.
    MoveDriver driver(w, lm, setup.bot, setup.seed ^ 0xb07b07ull);
    int continuesLeft = setup.continues;
    // The limit is in game time, so the speed of the machine does not decide when a game is cut
    // off. Running out leaves `won` false.
    while (w.time().time < setup.maxGameSeconds) {
        const GameState state = lm.gameStatus();
        if (state == GameState::Win) {
            result.won = true;
            break;
        }
        if (state == GameState::GameOver) break;
        if (state == GameState::PreFailed) {
            // Nobody is there to answer the popup, so it is hidden and the choice is made here: go
            // on while continues are left, else end the game.
            if (engine::GameObject* popup = w.Find("CanvasGlobal/PreFailed"))
                popup->SetActive(false);
            if (continuesLeft > 0) {
                --continuesLeft;
                ++result.continuesUsed;
                lm.ContinueAfterLoss();
            } else {
                lm.SetGameStatus(GameState::GameOver);
                break;
            }
        }
        // The bot acts before the step, so its input is in place when the frame runs. A game just
        // continued gets here in the same pass.
        driver.BeforeFrame();
        w.Step(engine::HeadlessBackend::kFrame);
    }
    // Read after the loop, so lost and cut-off games report their moves, score and stars too.
    result.moves = lm.moveID;
    result.score = LevelManager::Score();
    result.stars = lm.stars;
    result.gameSeconds = w.time().time;
    return result;
}

namespace {
// Takes its own copy of the values because it sorts them; the caller's order stays as it was.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank.
    const size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    // Ranks count from 1, indices from 0: for five values and p = 50, ceil(2.5) = 3 picks v[2],
    // the third smallest. The clamp turns the rank 0 of p = 0 into the first value.
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}
double Mean(const std::vector<double>& v) {
    if (v.empty()) return 0;
    double s = 0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
}
}  // namespace

// The means and percentiles cover won and lost games alike. With no games, all figures are 0
// rather than a division by zero.
LevelStats Summarise(int level, const std::vector<GameResult>& games) {
    LevelStats s;
    s.level = level;
    s.games = static_cast<int>(games.size());
    std::vector<double> moves, scores, seconds;
    for (const GameResult& g : games) {
        s.wins += g.won ? 1 : 0;
        moves.push_back(g.moves);
        scores.push_back(g.score);
        seconds.push_back(g.gameSeconds);
        // The clamp keeps the index inside the four bins; a count above 3 lands in the last one.
        ++s.starsHistogram[std::clamp(g.stars, 0, 3)];
    }
    s.winRate = s.games ? static_cast<double>(s.wins) / s.games : 0;
    s.movesMean = Mean(moves);
    s.movesMedian = Percentile(moves, 50);
    s.movesP90 = Percentile(moves, 90);
    s.scoreMean = Mean(scores);
    s.scoreP10 = Percentile(scores, 10);
    s.scoreP50 = Percentile(scores, 50);
    s.scoreP90 = Percentile(scores, 90);
    s.gameSecondsMean = Mean(seconds);
    return s;
}

SimReport RunSimulation(const SimOptions& o) {
    struct Job {
        int level, index;
    };
    std::vector<Job> jobs;
    for (int level : o.levels)
        for (int i = 0; i < o.games; ++i) jobs.push_back({level, i});
    // Sized before the threads start: each worker writes only the slots of the jobs it drew, so no
    // lock is needed and the order does not depend on who finishes first.
    std::vector<GameResult> results(jobs.size());
    std::atomic<size_t> next{0};
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&] {
        engine::log::SetQuiet(true);
        // fetch_add returns the old value, so no index is handed out twice. A worker stops at the
        // first index past the end.
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            GameSetup setup;
            setup.level = jobs[i].level;
            setup.seed = GameSeed(o.seed, jobs[i].level, jobs[i].index);
            setup.bot = o.bot;
            setup.continues = o.continues;
            // The trace callback holds a reference to this stream, so it has to live until
            // PlayGame returns. It closes at the end of the pass, one file per game; the directory
            // must already exist.
            std::ofstream traceFile;
            if (!o.traceDir.empty()) {
                traceFile.open(o.traceDir + "/level" + std::to_string(setup.level) + "-game" +
                               std::to_string(jobs[i].index) + ".jsonl");
                setup.trace = [&traceFile](const std::string& line) { traceFile << line << '\n'; };
            }
            results[i] = PlayGame(setup);
        }
    };
    // Never more threads than jobs and never fewer than one: 8 asked for and 3 games gives 3, two
    // in the pool plus the calling thread, which works as well.
    const int threads = std::max(1, std::min<int>(o.jobs, static_cast<int>(jobs.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // Must come before results are read, and before the locals that the workers hold by reference
    // go away.
    for (auto& t : pool) t.join();

    SimReport report;
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Rows come out in the order the levels were asked for.
    for (int level : o.levels) {
        std::vector<GameResult> mine;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].level == level) mine.push_back(results[i]);
        report.levels.push_back(Summarise(level, mine));
    }
    report.games = static_cast<int>(jobs.size());
    // Summed over all threads, so this can be far more than the wall time.
    for (auto& r : results) report.gameSeconds += r.gameSeconds;
    return report;
}

std::string FormatText(const SimReport& r) {
    std::ostringstream out;
    char line[256];
    // The widths here must match those of the row format below, or the columns drift apart.
    std::snprintf(line, sizeof line, "%5s %6s %5s %7s %7s %7s %7s %8s %8s %8s %8s  %-15s %8s\n",
                  "level", "games", "wins", "win%", "moves", "median", "p90", "score", "p10", "p50",
                  "p90", "stars 0/1/2/3", "secs");
    out << line;
    for (const LevelStats& s : r.levels) {
        char stars[32];
        std::snprintf(stars, sizeof stars, "%d/%d/%d/%d", s.starsHistogram[0], s.starsHistogram[1],
                      s.starsHistogram[2], s.starsHistogram[3]);
        // "%6.1f%%" fills the seven columns of "win%": six for the number and one for the sign.
        // winRate is a fraction, hence the factor of 100.
        std::snprintf(
            line, sizeof line,
            "%5d %6d %5d %6.1f%% %7.1f %7.0f %7.0f %8.0f %8.0f %8.0f %8.0f  %-15s %8.1f\n", s.level,
            s.games, s.wins, s.winRate * 100, s.movesMean, s.movesMedian, s.movesP90, s.scoreMean,
            s.scoreP10, s.scoreP50, s.scoreP90, stars, s.gameSecondsMean);
        out << line;
    }
    // The rates fall back to 0 when no wall time was measured. The int 0 becomes a double through
    // the other branch, as %f requires.
    std::snprintf(line, sizeof line,
                  "total: %d games in %.2f s wall (%.1f games/s), %.0f game seconds (%.0f game s "
                  "per wall s)\n",
                  r.games, r.wallSeconds, r.wallSeconds > 0 ? r.games / r.wallSeconds : 0,
                  r.gameSeconds, r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0);
    out << line;
    return out.str();
}

// Written by hand without escaping, which works because every value is a number.
std::string FormatJson(const SimReport& r) {
    std::ostringstream out;
    out << "{\"levels\":[";
    for (size_t i = 0; i < r.levels.size(); ++i) {
        const LevelStats& s = r.levels[i];
        char buf[640];
        // The comma goes before each level but the first. Unlike the table, winRate stays a
        // fraction from 0 to 1. A new field must still fit into buf, since snprintf cuts what does
        // not and the JSON would no longer parse.
        std::snprintf(
            buf, sizeof buf,
            "%s{\"level\":%d,\"games\":%d,\"wins\":%d,\"winRate\":%.4f,\"moves\":{\"mean\":%.2f,"
            "\"median\":%.0f,\"p90\":%.0f},\"score\":{\"mean\":%.1f,\"p10\":%.0f,\"p50\":%.0f,"
            "\"p90\":%.0f},"
            "\"stars\":[%d,%d,%d,%d],\"gameSecondsMean\":%.2f}",
            i ? "," : "", s.level, s.games, s.wins, s.winRate, s.movesMean, s.movesMedian,
            s.movesP90, s.scoreMean, s.scoreP10, s.scoreP50, s.scoreP90, s.starsHistogram[0],
            s.starsHistogram[1], s.starsHistogram[2], s.starsHistogram[3], s.gameSecondsMean);
        out << buf;
    }
    char tail[256];
    // Closes the levels array that the first line opened, then the outer object.
    std::snprintf(tail, sizeof tail,
                  "],\"total\":{\"games\":%d,\"wallSeconds\":%.3f,\"gamesPerSecond\":%.2f,"
                  "\"gameSeconds\":%.1f,"
                  "\"gameSecondsPerWallSecond\":%.1f}}\n",
                  r.games, r.wallSeconds, r.wallSeconds > 0 ? r.games / r.wallSeconds : 0,
                  r.gameSeconds, r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0);
    out << tail;
    return out.str();
}

}  // namespace gemfall::app
