#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::vector<LogEntry> entries;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    s.entries.push_back({level, std::string(text)});
    // A long soak must not grow without bound: keep the newest lines.
    if (s.entries.size() > 200000) s.entries.erase(s.entries.begin(), s.entries.begin() + 100000);
    if (s.echo && level >= s.echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

const std::vector<LogEntry>& Log::Entries() { return State().entries; }
void Log::Clear() { State().entries.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }
bool Log::Echo() { return State().echo; }
void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }

LogCapture::LogCapture() : first_(Log::Entries().size()), oldEcho_(Log::Echo()) { Log::SetEcho(false); }
LogCapture::~LogCapture() { Log::SetEcho(oldEcho_); }

std::vector<LogEntry> LogCapture::Lines() const {
    const auto& all = Log::Entries();
    if (first_ >= all.size()) return {};
    return {all.begin() + static_cast<long>(first_), all.end()};
}

bool LogCapture::Contains(LogLevel level, std::string_view part) const {
    for (const auto& e : Lines())
        if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : Lines()) n += e.level == level;
    return n;
}

}  // namespace engine
