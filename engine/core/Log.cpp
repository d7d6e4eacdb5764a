#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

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
// Longer lines are cut: a data file may hold a line of many megabytes.
constexpr size_t kMaxLineBytes = 2000;

// Control characters (C0, DEL and the two-byte C1 range, where terminal escapes live) become
// visible \xNN escapes, so text from a file can neither move the cursor nor forge a log line.
std::string Cleaned(std::string_view text) {
    std::string out;
    out.reserve(std::min(text.size(), kMaxLineBytes) + 48);
    size_t i = 0;
    for (; i < text.size() && out.size() < kMaxLineBytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (c < 0x20 || c == 0x7f || c1) {
            const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : c;
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[code >> 4];
            out += hex[code & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (i < text.size()) {
        // Never leave half a UTF-8 sequence at the cut.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xc0) == 0x80) out.pop_back();
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xc0) out.pop_back();
        out += " [cut: " + std::to_string(text.size()) + " bytes in all]";
    }
    return out;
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
    // A long soak must not grow without bound: keep the newest lines.
    if (s.entries.size() >= 200000) s.entries.erase(s.entries.begin(), s.entries.begin() + 100000);
    s.entries.push_back({level, Cleaned(text)});
    const std::string& line = s.entries.back().text;
    if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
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
