/*
 * Sends messages to the calling thread's sink or, without one, to standard error; sink and quiet
 * flag are per thread, so setting them leaves other threads alone.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine::log {
namespace {
thread_local Sink t_sink;
thread_local bool t_quiet = false;

void Write(Level level, std::string_view message) {
    // A sink gets Info lines even when quiet is set.
    if (t_sink) {
        t_sink(level, message);
        return;
    }
    if (t_quiet && level == Level::Info) return;
    const char* prefix = level == Level::Error     ? "error: "
                         : level == Level::Warning ? "warning: "
                                                   : "";
    // The precision is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Info(std::string_view message) {
    Write(Level::Info, message);
}
void Warning(std::string_view message) {
    Write(Level::Warning, message);
}
void Error(std::string_view message) {
    Write(Level::Error, message);
}
void SetSink(Sink sink) {
    t_sink = std::move(sink);
}
void SetQuiet(bool quiet) {
    t_quiet = quiet;
}

}  // namespace engine::log
