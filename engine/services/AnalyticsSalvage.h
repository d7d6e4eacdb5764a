#pragma once
#include <cstddef>
#include <filesystem>

namespace engine {

class SqliteDatabase;

// Copies every event still readable in a damaged analytics file (already moved aside) into the
// fresh file open in `fresh`, with its time, name and readable parameters, in one transaction.
// Rows on both sides of a broken page are kept; the damaged file is only read. Returns how many
// events were kept (0 when none could be read or the copy could not be written).
size_t SalvageAnalyticsEvents(SqliteDatabase& fresh, const std::filesystem::path& damaged);

}  // namespace engine
