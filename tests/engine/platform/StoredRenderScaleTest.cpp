/*
 * Checks how a measured render scale is stored with the window size and device it belongs to, and
 * when it is taken up again. The first test saves a sound record in a local Store, alters it, and
 * looks at both the value Load returns and what it logs. The second opens offscreen platforms one
 * after another over the same in-memory Prefs, so the record one run leaves is what the next one
 * finds.
 */
#include "engine/platform/StoredRenderScale.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"

using namespace engine;

namespace {

const RenderScaleOwner kOwner{{1280, 720}, "4.5 (Core Profile) Mesa 22.3.6 on llvmpipe (LLVM 15.0.6, 256 bits)"};

// The level must match exactly, while the text only has to contain the given part.
bool Logged(LogLevel level, const std::string& part) {
    for (const LogEntry& e : Log::Entries())
        if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// A record reads back only for its own size and device, and only when whole: a damaged one
// warns naming what is wrong, another window's or device's is noted, and both read as nothing.
TEST(StoredRenderScale, AStoredScaleReadsBackOnlyWhenWholeAndMeasuredOnThisWindowAndDevice) {
    struct Case {
        const char* what;
        std::function<void(Store&)> change;  // applied to a sound record of 0.4
        std::optional<float> read;
        LogLevel level;
        const char* logged;  // nullptr: nothing logged
    };
    // Past the first two rows, each changes a single key and leaves the rest sound, so the refusal
    // can come only from that key. With the width set to 1024, for example, the height still
    // matches and the message reads 1024x720.
    const Case cases[] = {
        {"a sound record", [](Store&) {}, 0.4f, LogLevel::Info, nullptr},
        {"none stored", [](Store& s) { s.DeleteAll(); }, std::nullopt, LogLevel::Info, nullptr},
        {"another size", [](Store& s) { s.SetInt(StoredRenderScale::kWidthKey, 1024); }, std::nullopt, LogLevel::Info,
         "measured at 1024x720, not this window's 1280x720"},
        {"another device",
         [](Store& s) { s.SetInt(StoredRenderScale::kDeviceKey, StoredRenderScale::DeviceHash("llvmpipe 2")); },
         std::nullopt, LogLevel::Info, "another GL device"},
        {"out of range", [](Store& s) { s.SetFloat(StoredRenderScale::kScaleKey, 1.5f); }, std::nullopt,
         LogLevel::Warning, "RenderScaleSettled is 1.5, outside 0.25 to 1"},
        {"not a number",
         [](Store& s) { s.SetFloat(StoredRenderScale::kScaleKey, std::numeric_limits<float>::quiet_NaN()); },
         std::nullopt, LogLevel::Warning, "RenderScaleSettled is not a number"},
        {"the wrong type", [](Store& s) { s.SetInt(StoredRenderScale::kScaleKey, 1); }, std::nullopt, LogLevel::Warning,
         "RenderScaleSettled is not a number"},
        {"a later format", [](Store& s) { s.SetInt(StoredRenderScale::kFormatKey, 2); }, std::nullopt,
         LogLevel::Warning, "RenderScaleFormat is 2, this build reads 1"},
        {"no size", [](Store& s) { s.DeleteKey(StoredRenderScale::kHeightKey); }, std::nullopt, LogLevel::Warning,
         "the size it was measured at is missing"},
        {"no device", [](Store& s) { s.SetFloat(StoredRenderScale::kDeviceKey, 3.0f); }, std::nullopt,
         LogLevel::Warning, "RenderScaleDevice is missing or not an integer"},
    };
    for (const Case& c : cases) {
        Store store;
        StoredRenderScale::Save(store, kOwner, 0.4f);
        c.change(store);
        // Cleared after saving and altering the record, so the entries checked below come from
        // Load alone.
        Log::Clear();
        // The last two arguments are the lowest and highest scale accepted; 1.5 falls outside them
        // and reads as nothing.
        EXPECT_EQ(StoredRenderScale::Load(store, kOwner, 0.25f, 1), c.read) << c.what;
        if (c.logged) {
            EXPECT_TRUE(Logged(c.level, c.logged)) << c.what;
        } else {
            EXPECT_TRUE(Log::Entries().empty()) << c.what;
        }
    }
    EXPECT_NE(StoredRenderScale::DeviceHash(kOwner.device), StoredRenderScale::DeviceHash(kOwner.device + " "));
    // The top bit is set, so the stored integer is negative (-468965076). A different hash
    // function would make records already stored look like another device's.
    EXPECT_EQ(StoredRenderScale::DeviceHash("a"), static_cast<int32_t>(0xe40c292cu)) << "FNV-1a, stable across builds";
}

// A window with the automatic scale starts at the scale stored for its size and device; a
// fixed scale ignores the record.
TEST(StoredRenderScale, AWindowStartsAtTheScaleStoredForItsSizeAndDevice) {
    Prefs::UseMemory();
    Log::SetEcho(false);
    // Runs a whole engine and platform once and returns the scale it started with, or nothing if
    // it could not open. A renderScale of 0 asks for the automatic scale.
    auto open = [](float renderScale) -> std::optional<float> {
        Engine engine(Engine::Options{.headless = false});
        PlatformOptions options;
        options.mode = PlatformMode::Offscreen;
        options.size = {320, 180};
        options.vsync = false;
        options.renderScale = renderScale;
        Platform platform(engine, options);
        if (!platform.Open()) return std::nullopt;
        // Read before the save below, so the result is what Open chose and not the 0.35 written
        // for the next run.
        const float scale = platform.renderer().Scale().Value();
        // A fixed-scale run writes no record here, so the one left by the automatic runs stays as
        // it was.
        if (renderScale == 0)
            StoredRenderScale::Save(Prefs::Current(), {platform.ScreenSize(), platform.renderer().Describe()}, 0.35f);
        platform.Close();
        return scale;
    };
    const std::optional<float> first = open(0);
    // Echo goes back on before the possible skip, so both ways out leave it on.
    Log::SetEcho(true);
    if (!first) GTEST_SKIP() << "the offscreen driver cannot render here";
    EXPECT_FLOAT_EQ(*first, 1) << "nothing stored: full size";
    EXPECT_EQ(open(0), 0.35f);
    EXPECT_EQ(open(0.5f), 0.5f);
    // The runs are 320 wide, so a width of 640 makes the record another window's and its 0.35 is
    // passed over.
    Prefs::SetInt(StoredRenderScale::kWidthKey, 640);
    EXPECT_EQ(open(0), 1.0f) << "measured on another size";
    Prefs::UseMemory();
}
