#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Entry points for fuzzing the loaders that read outside input. Each takes any bytes, must
// never crash, hang or leak, and returns 0 (libFuzzer's convention).
namespace tillwick::fuzz {

int FarmContent(const uint8_t* data, size_t size);
int AdSequence(const uint8_t* data, size_t size);
int TestAds(const uint8_t* data, size_t size);
int QaScript(const uint8_t* data, size_t size);
int Recording(const uint8_t* data, size_t size);

// What the recording target made of an input: "accepted", or the parser's refusal. Regression
// inputs pin it down (a NAME.expect file beside NAME), so a change that stops inputs from
// reaching the parser behind the checksum shows as a failure, not as a quiet loss of coverage.
std::string RecordingOutcome(const uint8_t* data, size_t size);

// One target by name, as the corpus and regression folders are named; outcome (where there is
// one) says what the target made of an input, for inputs with an expected outcome.
struct Target {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
    std::string (*outcome)(const uint8_t* data, size_t size) = nullptr;
};
inline constexpr Target kTargets[] = {
    {"farm_content", &FarmContent},
    {"ad_sequence", &AdSequence},
    {"test_ads", &TestAds},
    {"qa_script", &QaScript},
    {"recording", &Recording, &RecordingOutcome},
};

}  // namespace tillwick::fuzz
