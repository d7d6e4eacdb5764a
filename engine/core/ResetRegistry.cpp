/*
 * Keeps a process-wide list of named reset functions and runs them in the order they were
 * registered, provided no engine exists.
 */
#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {
struct Piece {
    std::string name;
    std::function<void()> reset;
};
// Built on first use: pieces register during static initialisation, in any order.
std::vector<Piece>& Pieces() {
    static std::vector<Piece> pieces;
    return pieces;
}
}  // namespace

bool ResetRegistry::Register(std::string name, std::function<void()> reset) {
    // Calling an empty std::function throws, so one is refused here rather than failing later in
    // ResetAll.
    if (!reset) return false;
    auto& pieces = Pieces();
    if (std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.name == name; })) return false;
    pieces.push_back({std::move(name), std::move(reset)});
    return true;
}

void ResetRegistry::ResetAll() {
    // Tested before the loop, so a refused call leaves every piece untouched.
    if (Engine::Instance()) throw EngineError("process state cannot be reset while an engine runs");
    for (const Piece& p : Pieces()) p.reset();
}

std::vector<std::string> ResetRegistry::Names() {
    std::vector<std::string> out;
    for (const Piece& p : Pieces()) out.push_back(p.name);
    return out;
}

}  // namespace engine
