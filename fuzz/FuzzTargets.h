#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Entry points for fuzzing the loaders that read outside input. Each takes any bytes, must
// never crash, hang or leak, and returns 0 (libFuzzer's convention).
namespace tillwick::fuzz {

int FarmContent(const uint8_t* data, size_t size);
int AdSequence(const uint8_t* data, size_t size);
int TestAds(const uint8_t* data, size_t size);
int QaScript(const uint8_t* data, size_t size);
int Recording(const uint8_t* data, size_t size);

// One target by name, as the corpus and regression folders are named.
struct Target {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};
inline constexpr Target kTargets[] = {
    {"farm_content", &FarmContent}, {"ad_sequence", &AdSequence}, {"test_ads", &TestAds},
    {"qa_script", &QaScript},       {"recording", &Recording},
};

}  // namespace tillwick::fuzz
