/*
 * Stores configuration problems, keeping only the first for each field name.
 */
#include "engine/core/FieldCheck.h"

#include <algorithm>

namespace engine {

FieldCheck& FieldCheck::Add(std::string_view field, std::string problem) {
    // Names match exactly, so "POS" and "POS[3]" are separate fields.
    const bool reported = std::any_of(problems_.begin(), problems_.end(),
                                      [&](const FieldProblem& p) { return p.field == field; });
    if (!reported) problems_.push_back({std::string(field), std::move(problem)});
    return *this;
}

}  // namespace engine
