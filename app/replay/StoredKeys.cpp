/*
 * Copies the settings store to and from a list of typed keys. Reading takes the key names and
 * types from the database file but the values from the live store, so the file must first be
 * brought up to date.
 */
#include "app/replay/StoredKeys.h"

#include <sqlite3.h>

#include "engine/platform/StoredRenderScale.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteDatabase.h"

namespace tillwick {

std::optional<std::vector<StoredKey>> ReadStoredKeys(std::string& error) {
    engine::Store& store = engine::Prefs::Current();
    if (!store.IsPersistent()) {
        error = "the settings store has no file";
        return std::nullopt;
    }
    // The query below sees the file and not the store's memory, so a key not yet written would be
    // missed without this flush.
    if (!store.Flush()) {
        error = "the settings store could not be written";
        return std::nullopt;
    }
    engine::SqliteDatabase db;
    // Read-only is enough, as this second connection only lists the keys.
    if (!db.Open(store.FilePath(), engine::SqliteDatabase::Mode::ReadOnly)) {
        error = "cannot read " + store.FilePath().string() + ": " + db.LastError();
        return std::nullopt;
    }
    engine::SqliteStatement rows = db.Prepare("SELECT key, type, value FROM settings ORDER BY key");
    if (!rows.Ok()) {
        error = "cannot read the settings of " + store.FilePath().string() + ": " + db.LastError();
        return std::nullopt;
    }
    std::vector<StoredKey> keys;
    while (rows.Step() == SQLITE_ROW) {
        StoredKey k;
        k.key = rows.ColumnText(0);
        // The 3D scale a window settled on follows the machine's timing, which no replay repeats.
        if (engine::StoredRenderScale::IsRecordKey(k.key)) continue;
        // A nonzero type column marks a float; zero marks an integer.
        k.isFloat = rows.ColumnInt64(1) != 0;
        // Read back through the store, so the value is exactly what the game reads.
        if (k.isFloat)
            k.floatValue = store.GetFloat(k.key);
        else
            k.intValue = store.GetInt(k.key);
        keys.push_back(std::move(k));
    }
    return keys;
}

// Each value is written with the setter of its own type. Keys already in the store but not in the
// list are left alone.
void WriteStoredKeys(const std::vector<StoredKey>& keys) {
    for (const StoredKey& k : keys) {
        if (k.isFloat)
            engine::Prefs::SetFloat(k.key, k.floatValue);
        else
            engine::Prefs::SetInt(k.key, k.intValue);
    }
}

}  // namespace tillwick
