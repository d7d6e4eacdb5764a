#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace tillwick {

// The engine with every platform service plugged in, in frame order.
class Runtime {
public:
    explicit Runtime(bool headless, uint64_t seed);
    ~Runtime();
    engine::Engine& engine() { return *engine_; }
    bool headless() const { return headless_; }

private:
    bool headless_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::unique_ptr<engine::Subsystem>> owned_;
};

}  // namespace tillwick
