#pragma once
// `gemfall-tool level FILE`: checks one level file and prints its level record as JSON.
#include <ostream>
#include <span>
#include <string_view>

namespace gemfall::tool {

// The arguments after the command name. Returns the process exit code: 0 when the level loads,
// 1 when the file has an error, 2 for a usage error or an unreadable file.
int RunLevelCommand(std::span<const std::string_view> args);
void PrintLevelHelp(std::ostream& out);

}  // namespace gemfall::tool
