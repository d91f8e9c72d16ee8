#pragma once
// The debug log. Lines go to standard error unless a sink is installed (tests capture them).
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// Replaces the output of this thread's log; an empty function restores standard error.
using Sink = std::function<void(Level, std::string_view)>;
void SetSink(Sink sink);
// Hides Info lines (the simulator and tools keep standard error for real problems).
void SetQuiet(bool quiet);

}  // namespace engine::log
