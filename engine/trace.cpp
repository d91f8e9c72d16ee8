/*
 * Builds trace lines as JSON text. A line opens its object on construction, each call appends one
 * field and returns the line for chaining, and the destructor closes the object and hands it to
 * the sink. With no sink set, each step returns without formatting.
 */
#include "engine/trace.h"

#include <cstdio>

namespace engine {

void Trace::AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative and be escaped as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

Trace::Line::Line(Trace& trace, double t, std::string_view ev) : trace_(trace) {
    if (!trace_.on()) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", t);
    text_ = "{\"t\":";
    text_ += buf;
    text_ += ",\"ev\":";
    AppendJsonString(text_, ev);
}

Trace::Line::~Line() {
    if (!trace_.on()) return;
    text_ += '}';
    // The sink receives the text without a line break.
    trace_.sink_(text_);
}

void Trace::Line::Key(std::string_view key) {
    // A comma is right even for the first added field, because "t" and "ev" already stand before
    // it.
    text_ += ',';
    AppendJsonString(text_, key);
    text_ += ':';
}

Trace::Line& Trace::Line::Int(std::string_view key, long long value) {
    if (trace_.on()) {
        Key(key);
        text_ += std::to_string(value);
    }
    return *this;
}

Trace::Line& Trace::Line::Num(std::string_view key, double value) {
    if (trace_.on()) {
        Key(key);
        char buf[32];
        // Keeps six significant digits, so 1234567 becomes 1.23457e+06; Int writes whole numbers
        // exactly.
        std::snprintf(buf, sizeof buf, "%.6g", value);
        text_ += buf;
    }
    return *this;
}

Trace::Line& Trace::Line::Str(std::string_view key, std::string_view value) {
    if (trace_.on()) {
        Key(key);
        AppendJsonString(text_, value);
    }
    return *this;
}

Trace::Line& Trace::Line::Bool(std::string_view key, bool value) {
    if (trace_.on()) {
        Key(key);
        text_ += value ? "true" : "false";
    }
    return *this;
}

Trace::Line& Trace::Line::Raw(std::string_view key, std::string_view json) {
    if (trace_.on()) {
        Key(key);
        // Appended unescaped, so the caller must pass a complete, valid JSON value.
        text_ += json;
    }
    return *this;
}

}  // namespace engine
