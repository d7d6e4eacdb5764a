#pragma once
#include <string>

namespace engine {

// One thing wrong in a component's configuration: the field ("btn_pause", "POS[3]") and what
// is wrong with it ("is not set", "has 3 entries, 5 are needed").
struct FieldProblem {
    std::string field;
    std::string problem;
};

}  // namespace engine
