/*
 * Gives SQLite a file layer held in memory that can lose power at a chosen operation. Writes and
 * truncations change what reads see and are queued as unsynced; a sync makes the current contents
 * durable. Once the counted operation is reached, these three calls fail until PowerBack, which
 * returns each file to its durable contents plus, if asked, a random part of the queue. The state
 * is shared by the whole process, and Reset must run before the first open because it registers
 * the layer.
 */
#include "engine/store/PowerCutVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct Op {
    bool truncate = false;
    sqlite3_int64 offset = 0;  // write offset, or the truncated size
    std::string bytes;
};

struct Node {
    std::string current;  // what reads see
    std::string durable;  // what survives a power cut
    // Kept in the order issued, since PowerBack replays them and later writes may overlap earlier
    // ones.
    std::vector<Op> unsynced;
    std::vector<std::unique_ptr<char[]>> shm;  // WAL index regions: memory only, lost on a cut
};

struct State {
    std::map<std::string, Node> files;
    std::uint64_t operations = 0;
    // An absolute operation count, not a distance; 0 means no cut is planned.
    std::uint64_t cutAt = 0;
    bool cut = false;
    int tempNames = 0;
};

State& S() {
    static State state;
    return state;
}

// SQLite allocates this block and passes it as sqlite3_file*, so base must come first. No
// constructor runs on it, which is why name is a plain pointer, made in Open and freed in Close.
struct File {
    sqlite3_file base;
    std::string* name;  // key in State::files
    bool deleteOnClose;
};

// Looked up by name on each call, so a handle whose file was deleted gets null and not a dangling
// node.
Node* NodeOf(sqlite3_file* f) {
    auto it = S().files.find(*reinterpret_cast<File*>(f)->name);
    return it == S().files.end() ? nullptr : &it->second;
}

// Counts one mutating operation; false once the power is gone.
bool PowerOn() {
    State& s = S();
    if (s.cut) return false;
    ++s.operations;
    // The operation that reaches the count is itself refused: with cutAt 3, two succeed and the
    // third changes nothing.
    if (s.cutAt != 0 && s.operations >= s.cutAt) {
        s.cut = true;
        return false;
    }
    return true;
}

void Apply(std::string& data, const Op& op) {
    if (op.truncate) {
        data.resize(static_cast<size_t>(op.offset));
        return;
    }
    const size_t end = static_cast<size_t>(op.offset) + op.bytes.size();
    // A write past the end leaves zeros in the gap: 2 bytes at offset 6 of a 4-byte file make it 8
    // long, with bytes 4 and 5 zero.
    if (data.size() < end) data.resize(end, '\0');
    std::memcpy(data.data() + op.offset, op.bytes.data(), op.bytes.size());
}

int Close(sqlite3_file* f) {
    auto* file = reinterpret_cast<File*>(f);
    if (file->deleteOnClose) S().files.erase(*file->name);
    delete file->name;
    return SQLITE_OK;
}

int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    Node* n = NodeOf(f);
    const std::string& data = n ? n->current : std::string();
    const auto size = static_cast<sqlite3_int64>(data.size());
    // With 100 bytes stored, a read of 50 at offset 80 gets 20; at offset 200 the difference is
    // negative and clamps to 0.
    const sqlite3_int64 got = std::clamp<sqlite3_int64>(size - offset, 0, amount);
    if (got > 0) std::memcpy(out, data.data() + offset, static_cast<size_t>(got));
    if (got < amount) {
        // SQLite expects the unread rest of the buffer to be zeroed when a short read is reported.
        std::memset(static_cast<char*>(out) + got, 0, static_cast<size_t>(amount - got));
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

int Write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    if (!PowerOn()) return SQLITE_IOERR_WRITE;
    Node* n = NodeOf(f);
    if (!n) return SQLITE_IOERR_WRITE;
    Op op{false, offset, std::string(static_cast<const char*>(in), static_cast<size_t>(amount))};
    // Applied before the move below, which takes the bytes out of op.
    Apply(n->current, op);
    n->unsynced.push_back(std::move(op));
    return SQLITE_OK;
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!PowerOn()) return SQLITE_IOERR_TRUNCATE;
    Node* n = NodeOf(f);
    if (!n) return SQLITE_IOERR_TRUNCATE;
    Op op{true, size, {}};
    Apply(n->current, op);
    n->unsynced.push_back(std::move(op));
    return SQLITE_OK;
}

int Sync(sqlite3_file* f, int) {
    if (!PowerOn()) return SQLITE_IOERR_FSYNC;
    Node* n = NodeOf(f);
    if (!n) return SQLITE_IOERR_FSYNC;
    n->durable = n->current;
    n->unsynced.clear();
    return SQLITE_OK;
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    Node* n = NodeOf(f);
    *size = n ? static_cast<sqlite3_int64>(n->current.size()) : 0;
    return SQLITE_OK;
}

// Every lock is granted at once, so connections to the same file must not be used concurrently.
int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int Unlock(sqlite3_file*, int) { return SQLITE_OK; }
int CheckReservedLock(sqlite3_file*, int* out) {
    *out = 0;
    return SQLITE_OK;
}
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file*) { return 512; }
int DeviceCharacteristics(sqlite3_file*) { return 0; }  // promise nothing: SQLite takes every care

int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    Node* n = NodeOf(f);
    *out = nullptr;
    if (!n) return SQLITE_IOERR_SHMMAP;
    if (static_cast<int>(n->shm.size()) <= region) {
        // Success with a null pointer tells SQLite that the region does not exist yet.
        if (!extend) return SQLITE_OK;
        while (static_cast<int>(n->shm.size()) <= region) {
            // Each region has its own allocation, so growing the vector leaves addresses already
            // handed out valid.
            n->shm.push_back(std::make_unique<char[]>(static_cast<size_t>(size)));
            std::memset(n->shm.back().get(), 0, static_cast<size_t>(size));
        }
    }
    *out = n->shm[static_cast<size_t>(region)].get();
    return SQLITE_OK;
}
int ShmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; }
void ShmBarrier(sqlite3_file*) {}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    if (Node* n = NodeOf(f); n && deleteFlag) n->shm.clear();
    return SQLITE_OK;
}

// Version 2 brings in the shared-memory methods that WAL needs; the two null entries at the end
// belong to version 3.
const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    State& s = S();
    auto* file = reinterpret_cast<File*>(f);
    // Null methods tell SQLite not to call Close if this open fails.
    file->base.pMethods = nullptr;
    const std::string key = name ? name : "temp-" + std::to_string(++s.tempNames);
    auto it = s.files.find(key);
    if (it == s.files.end()) {
        if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
        it = s.files.emplace(key, Node{}).first;  // a new file's name is kept even without a sync
    }
    file->name = new std::string(key);
    file->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
    file->base.pMethods = &kMethods;
    if (outFlags) *outFlags = flags;
    return SQLITE_OK;
}

// Takes effect at once and is not counted as an operation; PowerBack does not bring the file back.
int Delete(sqlite3_vfs*, const char* name, int) {
    S().files.erase(name);
    return SQLITE_OK;
}

int Access(sqlite3_vfs*, const char* name, int, int* out) {
    // An empty file counts as missing, so one that was created but has no contents after a cut is
    // not found here.
    const auto it = S().files.find(name);
    *out = it != S().files.end() && !it->second.current.empty();
    return SQLITE_OK;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

sqlite3_vfs* Default() { return sqlite3_vfs_find(nullptr); }
int Randomness(sqlite3_vfs*, int n, char* out) { return Default()->xRandomness(Default(), n, out); }
int Sleep(sqlite3_vfs*, int micros) { return micros; }  // nothing else holds a lock: never wait
int CurrentTime(sqlite3_vfs*, double* out) { return Default()->xCurrentTime(Default(), out); }
int GetLastError(sqlite3_vfs*, int, char*) { return 0; }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Default()->xCurrentTimeInt64(Default(), out); }

// Static because SQLite keeps the pointer after registration; sizeof(File) tells it how much to
// allocate for each handle.
sqlite3_vfs& Vfs() {
    static sqlite3_vfs vfs = {
        2,       sizeof(File), 512,          nullptr,          PowerCutVfs::kName,
        nullptr, Open,         Delete,       Access,           FullPathname,
        nullptr, nullptr,      nullptr,      nullptr,          Randomness,
        Sleep,   CurrentTime,  GetLastError, CurrentTimeInt64, nullptr,
        nullptr, nullptr,
    };
    return vfs;
}

}  // namespace

void PowerCutVfs::Reset() {
    // Registered once, and not as the default, so only connections that name this layer use it.
    static const bool registered = (sqlite3_vfs_register(&Vfs(), 0), true);
    (void)registered;
    State& s = S();
    s.files.clear();
    s.operations = 0;
    s.cutAt = 0;
    s.cut = false;
}

// Counts from now: after 40 operations, CutAt(5) lets four more through and refuses the 45th.
void PowerCutVfs::CutAt(std::uint64_t n) { S().cutAt = n == 0 ? 0 : S().operations + n; }
bool PowerCutVfs::IsCut() { return S().cut; }
std::uint64_t PowerCutVfs::Operations() { return S().operations; }

void PowerCutVfs::PowerBack(std::mt19937_64* rng) {
    State& s = S();
    for (auto& [name, node] : s.files) {
        node.current = node.durable;
        if (rng)
            for (const Op& op : node.unsynced)
                if ((*rng)() & 1) Apply(node.current, op);
        // What came back is now on disk, so a second cut cannot undo it.
        node.durable = node.current;
        node.unsynced.clear();
        node.shm.clear();
    }
    s.cut = false;
    s.cutAt = 0;
}

}  // namespace engine
