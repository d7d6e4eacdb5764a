/*
 * Keeps one automatic 3D scale in the store, along with the window size and GL device it was
 * measured on and a format number. Saving writes the whole record. Loading first checks that the
 * record is whole, then that it belongs to the present size and device, and gives no scale if
 * either check fails. A damaged record logs a warning, one from another size or device only an
 * info line, and an absent one nothing.
 */
#include "engine/platform/StoredRenderScale.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

constexpr int32_t kNoInt = std::numeric_limits<int32_t>::min();

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Size(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }

void Damaged(const std::string& what) {
    Log::Warning("the stored automatic 3D scale is damaged (" + what + "); starting at full size");
}

}  // namespace

// Has to list every key that Save() writes, so a key added there belongs here too.
bool StoredRenderScale::IsRecordKey(std::string_view key) {
    for (const char* own : {kScaleKey, kWidthKey, kHeightKey, kDeviceKey, kFormatKey})
        if (key == own) return true;
    return false;
}

// Save() and Load() must get the same result across runs: changing a constant or the order of the
// steps disowns every stored scale. An empty name gives 2166136261, stored as -2128831035.
int32_t StoredRenderScale::DeviceHash(std::string_view device) {
    uint32_t h = 2166136261u;
    for (const char c : device) {
        // Without the cast, bytes above 127 would sign-extend where char is signed and hash
        // differently there.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

std::optional<float> StoredRenderScale::Load(const Store& store, const RenderScaleOwner& owner, float lowest,
                                             float highest) {
    if (!store.HasKey(kScaleKey)) return std::nullopt;
    // A key that holds the other type reads as the fallback: a sentinel tells it from a value.
    auto integer = [&store](const char* key) { return store.GetInt(key, kNoInt); };
    const int32_t format = integer(kFormatKey);
    if (format != kFormat) {
        if (format == kNoInt)
            Damaged(std::string(kFormatKey) + " is missing or not an integer");
        else
            Damaged(std::string(kFormatKey) + " is " + std::to_string(format) + ", this build reads " +
                    std::to_string(kFormat));
        return std::nullopt;
    }
    const float scale = store.GetFloat(kScaleKey, std::numeric_limits<float>::quiet_NaN());
    // Has to come before the range test: NaN compares false with both bounds and would pass it.
    if (!std::isfinite(scale)) {
        Damaged(std::string(kScaleKey) + " is not a number");
        return std::nullopt;
    }
    if (scale < lowest || scale > highest) {
        Damaged(std::string(kScaleKey) + " is " + Number(scale) + ", outside " + Number(lowest) + " to " +
                Number(highest));
        return std::nullopt;
    }
    const glm::ivec2 size{integer(kWidthKey), integer(kHeightKey)};
    // A missing side reads as kNoInt, which is negative, so this catches it too.
    if (size.x <= 0 || size.y <= 0) {
        Damaged("the size it was measured at is missing or not a size");
        return std::nullopt;
    }
    // A hash may be negative or zero, so only the sentinel marks a bad value.
    if (!store.HasKey(kDeviceKey) || integer(kDeviceKey) == kNoInt) {
        Damaged(std::string(kDeviceKey) + " is missing or not an integer");
        return std::nullopt;
    }
    if (size != owner.size) {
        Log::Info("the automatic 3D scale " + Number(scale) + " was measured at " + Size(size) +
                  ", not this window's " + Size(owner.size) + "; starting at full size");
        return std::nullopt;
    }
    if (integer(kDeviceKey) != DeviceHash(owner.device)) {
        Log::Info("the automatic 3D scale " + Number(scale) +
                  " was measured on another GL device; starting at full size");
        return std::nullopt;
    }
    return scale;
}

void StoredRenderScale::Save(Store& store, const RenderScaleOwner& owner, float scale) {
    store.SetInt(kFormatKey, kFormat);
    store.SetFloat(kScaleKey, scale);
    store.SetInt(kWidthKey, owner.size.x);
    store.SetInt(kHeightKey, owner.size.y);
    store.SetInt(kDeviceKey, DeviceHash(owner.device));
}

}  // namespace engine
