#pragma once
// Runs a scenario text in-process and hands back its trace and final line as JSON.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gemfall::testing {

struct ScenarioOutput {
    int exitCode = 0;
    std::string error;
    std::vector<nlohmann::json> events;  // every trace line but the last
    nlohmann::json final;                // the "final" line
    // Events named `ev`, in order.
    std::vector<nlohmann::json> Named(const std::string& ev) const;
};

ScenarioOutput RunScenarioText(const std::string& text);

// A scenario text from a level's lines, a board and actions.
std::string MakeScenario(const std::string& levelLines, const std::vector<std::string>& board,
                         const std::vector<std::string>& actions, int seed = 1);

}  // namespace gemfall::testing
