#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/AnalyticsEvent.h"

namespace engine {

// Custom analytics events: kept in memory since the process started (for QA scripts) and,
// once opened, written behind in batches to the local table in <dataDir>/analytics.db.
class Analytics {
public:
    // The file's name inside the data folder.
    static constexpr const char* kFileName = "analytics.db";
    // How long after the first unwritten event Tick writes the batch.
    static constexpr std::chrono::milliseconds kFlushDelay{250};
    // While the file cannot be written (a full disk) unwritten events wait in memory, this many
    // at most: beyond it the oldest half is dropped, with a logged error saying how many.
    static constexpr size_t kUnwrittenLimit = 4096;

    // Opens (or creates) <dataDir>/analytics.db. A file shown to be damaged is moved aside
    // (logged) and every event still readable in it kept in a fresh one; a sound file that
    // cannot be used now is left as it is. False when no file can be used (events are then kept
    // in memory only).
    static bool Open(const std::filesystem::path& dataDir);
    // Writes the unwritten events and closes the file.
    static void Close();
    // Closes any file and forgets every event (tests, headless tools).
    static void UseMemory();
    // Whether a file receives the events.
    static bool IsPersistent();

    // Records an event; an empty event or parameter name is refused with a logged error.
    static void CustomEvent(std::string_view name, AnalyticsParams params = {});
    // The newest events since the process started (or since UseMemory), oldest first; a long
    // session keeps the newest 512 to 1024.
    static const std::vector<AnalyticsEvent>& Events();
    // Whether some event has the name and all the listed parameters (QA `expect event NAME [P=V]`).
    static bool HasEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& params = {});

    // Called by the frame loop every frame: writes the batch once kFlushDelay has passed.
    static void Tick();
    // Writes unwritten events now in one transaction; false when the write failed (they stay queued).
    static bool Flush();
};

// Prints, per level (the "level" parameter), how often LevelStart and LevelComplete were
// recorded in <dataDir>/analytics.db. Returns 0 when a funnel was printed, 1 (with a message
// saying why) when there is no readable analytics file.
int PrintAnalyticsFunnel(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace engine
