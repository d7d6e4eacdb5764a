#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tillwick {

// One command of a QA script, split into words ("quoted words" keep their spaces).
struct QaLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
};

// A parsed script, or the first line that could not be read.
struct QaScript {
    std::vector<QaLine> lines;
    std::optional<std::string> error;
};

// Splits a script into commands: one a line, `#` starts a comment outside quotes,
// `\"` and `\\` escape inside quotes.
QaScript ParseQaScript(std::string_view source);

}  // namespace tillwick
