/*
 * Turns a scenario text into checked data: the run writes one JSON object per line into a string,
 * which is then split into the "final" line and the events before it. MakeScenario builds such a
 * text for RunScenarioText to play.
 */
#include "support/scenario_run.h"

#include <sstream>

#include "app/scenario/scenario.h"

namespace gemfall::testing {

std::vector<nlohmann::json> ScenarioOutput::Named(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (auto& e : events)
        if (e.value("ev", "") == ev) out.push_back(e);
    return out;
}

ScenarioOutput RunScenarioText(const std::string& text) {
    std::ostringstream out;
    const app::ScenarioResult r = app::RunScenario(text, out);
    ScenarioOutput result;
    result.exitCode = r.exitCode;
    result.error = r.error;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        // A line that is not valid JSON throws here, which fails the calling test.
        auto j = nlohmann::json::parse(line);
        if (j.value("ev", "") == "final")
            result.final = j;
        else
            result.events.push_back(std::move(j));
    }
    return result;
}

// `levelLines` must end with a newline, because "end" is appended directly. An empty board leaves
// out the whole board section.
std::string MakeScenario(const std::string& levelLines, const std::vector<std::string>& board,
                         const std::vector<std::string>& actions, int seed) {
    std::string s = "level\n" + levelLines + "end\nseed " + std::to_string(seed) + "\n";
    if (!board.empty()) {
        s += "board\n";
        for (auto& r : board) s += r + "\n";
        s += "end\n";
    }
    for (auto& a : actions) s += a + "\n";
    return s;
}

}  // namespace gemfall::testing
