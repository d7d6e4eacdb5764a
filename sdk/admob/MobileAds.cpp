#include "sdk/admob/MobileAds.h"

#include "sdk/common/Runtime.h"

namespace sdk::admob {
namespace {
int& Count() {
    static int count = 0;
    static const bool registered = [] {
        Runtime::Get().OnReset([] { count = 0; });
        return true;
    }();
    (void)registered;
    return count;
}
}  // namespace

void MobileAds::Initialize(const std::function<void()>& onComplete) {
    ++Count();
    // The completion runs whether the start succeeded or not; loads made meanwhile wait for it.
    Runtime::Get().Initialise(kNetwork, [onComplete](bool, const std::string&) {
        if (onComplete) onComplete();
    });
}

int MobileAds::InitializeCount() { return Count(); }

bool MobileAds::StartFailed() { return Runtime::Get().Initialisation(kNetwork) == Runtime::InitState::Failed; }

}  // namespace sdk::admob
