// gemfall-sim: plays levels headless with a bot and reports how hard each level is.
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/sim/sim.h"
#include "engine/parse.h"
#include "engine/resources.h"

namespace {

// The defaults named here are only text. The parser leaves a field of SimOptions alone unless its
// option is given, so a changed default has to be changed in both places.
constexpr const char* kHelp = R"(usage: gemfall-sim [options]

Plays levels headless on the game's own code (frames of 1/60 s, fixed steps of 0.02 s; only
drawing and sound are off). A bot makes every move through the real input path.

  --level N        play level N (repeatable)
  --levels A-B     play levels A to B
  --all            play every level that ships
  --games K        games per level (default 100)
  --bot NAME       hint (the move the hint shows), greedy (the swap that makes the most at
                   once), random (any legal swap); default hint
  --seed S         seed of the run (default 1); each game's seed comes from it and the game's
                   index, so results are the same for any --jobs
  --jobs J         games spread over J threads, one engine per game (default 1)
  --continues C    continues bought per game before it counts as lost (default 0)
  --json           print the report as JSON
  --trace DIR      write each game's trace of game events to DIR
  --help           show this help

Per level: games, wins, win rate, moves used (mean, median, 90th percentile), score (mean,
10th, 50th, 90th percentile), stars histogram, mean game-clock seconds per game; in total:
games, wall seconds, games per second, game seconds per wall second.
)";

using engine::ParseInt;

// Returns the exit status so that a caller can report and leave in one statement. Messages go to
// standard error, which keeps standard output free for the report.
int Usage(const std::string& message) {
    std::cerr << "gemfall-sim: " << message << " (see --help)\n";
    return 2;
}

}  // namespace

// Options are read first, then --all is expanded, then every chosen level is checked, and only
// then does the simulation run. A mistake on the command line therefore costs no playing time.
int main(int argc, char** argv) {
    gemfall::app::SimOptions o;
    bool json = false, all = false;
    // Arguments are handled from left to right. A repeated single-value option keeps its last
    // value, level options add up, and --help answers only if nothing before it was rejected.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. It takes whatever comes next: in "--level --json" the value is "--json", which
        // then fails as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--all") {
            all = true;
        } else if (a == "--level") {
            if (!value(v) || !ParseInt(v, n) || n < 1) return Usage("--level wants a level number");
            o.levels.push_back(static_cast<int>(n));
        } else if (a == "--levels") {
            long long from = 0, to = 0;
            // A missing value is turned into "no dash found", so one test covers both mistakes.
            // "3-12" splits into 3 and 12, "5-5" is a single level, and "12-3" is refused because
            // the end lies before the start.
            const size_t dash = value(v) ? v.find('-') : std::string::npos;
            if (dash == std::string::npos || !ParseInt(v.substr(0, dash), from) ||
                !ParseInt(v.substr(dash + 1), to) || from < 1 || to < from)
                return Usage("--levels wants A-B, e.g. 1-12");
            // Levels are appended without removing duplicates: "--level 3 --levels 1-4" gives 3,
            // 1, 2, 3, 4.
            for (long long l = from; l <= to; ++l) o.levels.push_back(static_cast<int>(l));
        } else if (a == "--games") {
            if (!value(v) || !ParseInt(v, n) || n < 1)
                return Usage("--games wants a positive number");
            o.games = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v) || !ParseInt(v, n) || n < 0) return Usage("--seed wants a number");
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--jobs") {
            if (!value(v) || !ParseInt(v, n) || n < 1)
                return Usage("--jobs wants a positive number");
            o.jobs = static_cast<int>(n);
        } else if (a == "--continues") {
            if (!value(v) || !ParseInt(v, n) || n < 0) return Usage("--continues wants a number");
            o.continues = static_cast<int>(n);
        } else if (a == "--bot") {
            if (!value(v) || !gemfall::app::ParseBot(v, o.bot))
                return Usage("--bot is hint, greedy or random");
        } else if (a == "--trace") {
            if (!value(o.traceDir)) return Usage("--trace wants a folder");
            std::error_code ec;
            std::filesystem::create_directories(o.traceDir, ec);
            // The error code is tested and not the return value, because create_directories also
            // returns false when the folder already exists, which is fine here.
            if (ec) return Usage("cannot create " + o.traceDir + ": " + ec.message());
        } else {
            return Usage("unknown option " + a);
        }
    }
    const engine::Resources resources;
    // Counts up from 1 and stops at the first number that has no level, so a gap in the numbering
    // hides the levels after it. Levels named by other options stay in the list as well.
    if (all)
        for (int l = 1; resources.Exists("Levels/" + std::to_string(l)); ++l) o.levels.push_back(l);
    if (o.levels.empty()) return Usage("choose levels with --level, --levels or --all");
    // Covers numbers typed by the user; those added by --all have just been found to exist.
    for (int l : o.levels)
        if (!resources.Exists("Levels/" + std::to_string(l)))
            return Usage("there is no level " + std::to_string(l));
    const gemfall::app::SimReport report = gemfall::app::RunSimulation(o);
    std::cout << (json ? gemfall::app::FormatJson(report) : gemfall::app::FormatText(report));
    // Status 0 means that the simulation ran. How often the bot won is told only by the report.
    return 0;
}
