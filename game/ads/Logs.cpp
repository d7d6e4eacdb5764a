/*
 * Passes mediation messages to the engine's log, letting errors through at either level and
 * warnings and plain messages only at Full.
 */
#include "game/ads/Logs.h"

#include "engine/core/Log.h"
#include "game/ads/AdSequence.h"

void Logs::ShowLog(std::string_view message, LogType logType) {
    const AdSequence* settings = AdSequence::Instance();
    // Without settings the level counts as not Full, so errors still print.
    const bool full = settings && settings->logType == NetworkType::LogLevel::Full;
    switch (logType) {
        case LogType::Error: engine::Log::Error(message); break;
        case LogType::Warning:
            if (full) engine::Log::Warning(message);
            break;
        case LogType::Log:
            if (full) engine::Log::Info(message);
            break;
        default: break;  // other types print nothing at either level
    }
}
