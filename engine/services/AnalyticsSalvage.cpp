/*
 * Rescues events from a damaged analytics database by reading what it can into memory and then
 * writing that to the fresh one. ReadEvents fills a map keyed by the old event id, first with the
 * events and then with their parameters, since a parameter is kept only if its event was found.
 * The copy runs in old id order within one transaction, and the fresh database hands out new ids
 * that link the parameters to their events.
 */
#include "engine/services/AnalyticsSalvage.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

#include "engine/store/DatabaseFile.h"
#include "engine/store/SqliteDatabase.h"

namespace engine {
namespace {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

struct Event {
    std::int64_t timeMs = 0;
    std::string name;
    std::map<std::string, std::pair<std::int64_t, Value>> params;  // key -> (type, value)
};

// Follows the storage class of the cell itself, not the type column beside it; a blob lands in the
// default case and is carried on as text.
Value ColumnValue(const SqliteStatement& rows, int column) {
    switch (rows.ColumnType(column)) {
        case SQLITE_INTEGER: return rows.ColumnInt64(column);
        case SQLITE_FLOAT: return rows.ColumnDouble(column);
        case SQLITE_NULL: return std::monostate{};
        default: return rows.ColumnText(column);
    }
}

void BindValue(SqliteStatement& stmt, int index, const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        stmt.Bind(index, *i);
    else if (const auto* d = std::get_if<double>(&value))
        stmt.Bind(index, *d);
    else if (const auto* t = std::get_if<std::string>(&value))
        stmt.Bind(index, std::string_view(*t));
    else
        stmt.BindNull(index);
}

// Forwards until the damage, then backwards from the far end until the damage again.
void ReadEvents(SqliteDatabase& db, std::map<std::int64_t, Event>& events) {
    // A scan ends at the first step that yields no row, be it the end or an error. With ids 1 to
    // 100 and 40 to 50 unreadable, ascending gives 1 to 39 and descending 100 to 51; a row met
    // twice just overwrites its own map entry.
    for (const char* order : {"ASC", "DESC"}) {
        auto rows = db.Prepare(std::string("SELECT id, time_ms, name FROM events ORDER BY id ") + order);
        if (!rows.Ok()) return;
        while (rows.Step() == SQLITE_ROW) {
            if (rows.ColumnType(2) == SQLITE_NULL) continue;
            Event& e = events[rows.ColumnInt64(0)];
            e.timeMs = rows.ColumnInt64(1);
            e.name = rows.ColumnText(2);
        }
    }
    for (const char* order : {"ASC", "DESC"}) {
        auto rows = db.Prepare(std::string("SELECT event_id, key, type, value FROM event_params ORDER BY event_id ") +
                               order + ", key " + order);
        if (!rows.Ok()) return;
        while (rows.Step() == SQLITE_ROW) {
            const auto it = events.find(rows.ColumnInt64(0));
            if (it == events.end() || rows.ColumnType(1) == SQLITE_NULL) continue;  // its event is lost
            it->second.params[rows.ColumnText(1)] = {rows.ColumnInt64(2), ColumnValue(rows, 3)};
        }
    }
}

}  // namespace

size_t SalvageAnalyticsEvents(SqliteDatabase& fresh, const std::filesystem::path& damaged) {
    std::map<std::int64_t, Event> events;
    DatabaseFile::ReadDamaged(damaged, {}, [&events](SqliteDatabase& db) {
        ReadEvents(db, events);
        return !events.empty();
    });
    if (events.empty()) return 0;
    auto insertEvent = fresh.Prepare("INSERT INTO events (time_ms, name) VALUES (?1, ?2)");
    auto insertParam = fresh.Prepare("INSERT INTO event_params (event_id, key, type, value) VALUES (?1, ?2, ?3, ?4)");
    if (!insertEvent.Ok() || !insertParam.Ok() || !fresh.Begin()) return 0;
    bool written = true;
    for (auto it = events.begin(); written && it != events.end(); ++it) {
        const Event& e = it->second;
        insertEvent.Bind(1, e.timeMs);
        insertEvent.Bind(2, std::string_view(e.name));
        written = fresh.Check(insertEvent.Step(), "keeping event " + e.name);
        // SQLite refuses new bindings on a stepped statement until it is reset.
        insertEvent.Reset();
        // Taken before the parameter inserts, which can change the last rowid. The old id is no
        // substitute: with events lost before it, old 51 may be 40 here.
        const std::int64_t id = sqlite3_last_insert_rowid(fresh.Handle());
        for (auto p = e.params.begin(); written && p != e.params.end(); ++p) {
            insertParam.Bind(1, id);
            insertParam.Bind(2, std::string_view(p->first));
            insertParam.Bind(3, p->second.first);
            BindValue(insertParam, 4, p->second.second);
            written = fresh.Check(insertParam.Step(), "keeping parameter " + p->first + " of event " + e.name);
            insertParam.Reset();
        }
    }
    if (written && fresh.Commit()) return events.size();
    // Reached after a failed insert or a failed commit, so the fresh file gets all the events or
    // none.
    fresh.Rollback();
    return 0;
}

}  // namespace engine
