#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Store;

// What an automatic 3D scale was measured on: a scale settled on one output size or GL device
// says little about another.
struct RenderScaleOwner {
    glm::ivec2 size{0, 0};
    std::string device;  // the GL version and renderer string
};

// The automatic 3D scale a device settled on, kept in the settings store so that the next
// window starts there instead of at full size, stepping down through its first seconds. The
// store holds numbers only, so the device is kept as a hash of its string.
class StoredRenderScale {
public:
    static constexpr const char* kScaleKey = "RenderScaleSettled";
    static constexpr const char* kWidthKey = "RenderScaleWidth";
    static constexpr const char* kHeightKey = "RenderScaleHeight";
    static constexpr const char* kDeviceKey = "RenderScaleDevice";
    static constexpr const char* kFormatKey = "RenderScaleFormat";
    // Bumped when what the scale means changes, so an older record is not taken for a newer one.
    static constexpr int32_t kFormat = 1;

    // The stored scale when it belongs to owner and lies within lowest..highest; nothing when
    // none was stored, when it was measured on another size or device (logged as information),
    // or when the record is damaged (a warning naming what is wrong; the window then starts at
    // full size and the record is rewritten once a scale settles).
    static std::optional<float> Load(const Store& store, const RenderScaleOwner& owner, float lowest, float highest);
    // Keeps scale as owner's, in place of any earlier record.
    static void Save(Store& store, const RenderScaleOwner& owner, float scale);
    // Whether key is one of the record's: a measurement of this device, not the player's progress.
    static bool IsRecordKey(std::string_view key);
    // A stable 32-bit hash of a device string (FNV-1a), the same in every build and run.
    static int32_t DeviceHash(std::string_view device);
};

}  // namespace engine
