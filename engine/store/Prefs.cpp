#include "engine/store/Prefs.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {
// Destroyed at normal exit, which flushes and closes the file even when Close was not called.
std::unique_ptr<Store>& CurrentRef() {
    // The log must outlive the store, which may report a failed last write while exiting.
    static const bool logFirst = (Log::Entries(), true);
    (void)logFirst;
    static std::unique_ptr<Store> store;
    return store;
}
}  // namespace

bool Prefs::Open(const std::filesystem::path& dataDir) {
    auto& store = CurrentRef();
    store.reset();  // the old file is flushed and closed before the new one opens
    store = std::make_unique<Store>();
    return store->Open(dataDir);
}

void Prefs::Close() {
    if (auto& store = CurrentRef()) store->Close();
}

void Prefs::UseMemory() {
    auto& store = CurrentRef();
    store.reset();
    store = std::make_unique<Store>();
}

Store& Prefs::Current() {
    auto& store = CurrentRef();
    if (!store) store = std::make_unique<Store>();
    return *store;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t fallback) { return Current().GetInt(key, fallback); }
void Prefs::SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
float Prefs::GetFloat(std::string_view key, float fallback) { return Current().GetFloat(key, fallback); }
void Prefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
void Prefs::Tick() { Current().Tick(); }
bool Prefs::Flush() { return Current().Flush(); }

std::optional<StoreNotice> Prefs::TakeNotice() { return Current().TakeNotice(); }

namespace {
// A fresh run starts with an empty store in memory.
[[maybe_unused]] const bool kPrefsReset = ResetRegistry::Register("Prefs", [] { Prefs::UseMemory(); });
}  // namespace

}  // namespace engine
