// The libFuzzer entry of one target, chosen when it is compiled (TW_FUZZ_TARGET).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return tillwick::fuzz::TW_FUZZ_TARGET(data, size);
}
