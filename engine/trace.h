#pragma once
// The trace of game events: one JSON object per line, each with the game clock "t" and the event
// name "ev". Tests, scenarios and the simulator read it; nothing is formatted while it is off.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    bool on() const { return static_cast<bool>(sink_); }

    // Builds one line: Trace::Line(trace, t, "swap").Int("col", 3).Bool("accepted", true);
    // the line is written when the builder goes out of scope.
    class Line {
    public:
        Line(Trace& trace, double t, std::string_view ev);
        ~Line();
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        Line& Int(std::string_view key, long long value);
        Line& Num(std::string_view key, double value);
        Line& Str(std::string_view key, std::string_view value);
        Line& Bool(std::string_view key, bool value);
        Line& Raw(std::string_view key, std::string_view json);

    private:
        void Key(std::string_view key);
        Trace& trace_;
        std::string text_;
    };

    static void AppendJsonString(std::string& out, std::string_view s);

private:
    Sink sink_;
};

}  // namespace engine
