#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Process-wide state (statics, singletons, the stores) that a fresh run starts without. Each
// piece registers, once and where it is defined, how to put itself back as a new process has
// it; ResetAll puts every piece back, so tests and runs that share a process never see what
// an earlier one left. A piece registers with a namespace-scope constant named after it (the
// build compiles files in batches, so two files' private names must differ):
//     [[maybe_unused]] const bool kInputReset = ResetRegistry::Register("Input", [] { Input::Reset(); });
class ResetRegistry {
public:
    // False, keeping the first, when a piece of that name is registered already, or when the
    // reset is empty.
    static bool Register(std::string name, std::function<void()> reset);
    // Puts every registered piece back, in the order they registered. Throws EngineError while
    // an engine runs: a running game's state is never pulled from under it.
    static void ResetAll();
    // The names of the registered pieces, in registration order.
    static std::vector<std::string> Names();
};

}  // namespace engine
