#pragma once
#include <string_view>

// The engine's log types as the mediation names them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The mediation's logger: at log level Full every line prints, at None only errors.
class Logs {
public:
    // Prints the message through the engine's log if the settings' log level lets it through.
    static void ShowLog(std::string_view message, LogType logType);
};
