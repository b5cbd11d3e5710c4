/*
 * Writes log lines to stderr, then passes them to the registered sinks. The sinks and console
 * settings live in one shared state, made on first use. LogCapture registers itself as a sink for
 * its lifetime and keeps the lines for later queries.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleMin = LogLevel::Info;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // The switch and minimum level govern stderr alone; sinks receive all levels.
    if (s.console && level >= s.consoleMin) {
        // The explicit length is needed because a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    // copy: a sink may add or remove sinks
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks)
        sink(level, text);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids count up from 1 and are not reused after removal, so a stale id cannot remove a newer
    // sink.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}
void Log::SetConsole(bool on) {
    State().console = on;
}
void Log::SetConsoleMinLevel(LogLevel level) {
    State().consoleMin = level;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the destructor has to remove it.
    id_ = Log::AddSink([this](LogLevel l, std::string_view t) {
        lines_.push_back({l, std::string(t)});
    });
}
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    // Compares whole lines: "disk" does not match "disk full".
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_)
        n += l.level == level;
    return n;
}

}  // namespace engine
