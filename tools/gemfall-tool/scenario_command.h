#pragma once
// gemfall-tool scenario FILE: runs a scripted board headless and prints its trace.
#include <span>
#include <string_view>

namespace gemfall::tool {

int RunScenarioCommand(std::span<const std::string_view> args);

}  // namespace gemfall::tool
