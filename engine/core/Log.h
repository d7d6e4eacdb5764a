#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line written to the log.
struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log: error, warning and information lines, echoed to stderr unless muted. Control
// characters are written as \xNN and a line longer than 2,000 bytes is cut, saying so.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Every line since the process started (or since Clear), for tests and QA scripts.
    static const std::vector<LogEntry>& Entries();
    static void Clear();
    // Whether lines are echoed to stderr (tests and scripts may turn this off).
    static void SetEcho(bool echo);
    static bool Echo();
    // The minimum level echoed to stderr.
    static void SetEchoLevel(LogLevel level);
};

// Captures log lines written while it lives; tests read them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Lines() const;
    // Whether any captured line of the level contains the text.
    bool Contains(LogLevel level, std::string_view part) const;
    int Count(LogLevel level) const;

private:
    size_t first_;
    bool oldEcho_;
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
