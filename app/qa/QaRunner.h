#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/qa/QaScript.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tillwick {

// Runs a QA script against a headless engine at a fixed frame rate and reports every
// expectation; the last line printed is "N passed, M failed".
class QaRunner {
public:
    QaRunner(engine::Engine& engine, std::ostream& out, int fps);
    // 0 when every expectation held and no step failed.
    int Run(const QaScript& script);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    struct StepError {
        std::string message;
    };
    void Execute(const QaLine& line);
    void Frame();
    void Expect(const QaLine& line, const std::vector<std::string>& w);
    void Check(const QaLine& line, bool ok, const std::string& expected, const std::string& found);
    engine::GameObject& Object(const std::string& nameOrPath) const;
    void Call(const std::vector<std::string>& w);
    void Touch(const std::vector<std::string>& w);
    void Tap(const std::string& nameOrPath);

    engine::Engine& engine_;
    std::ostream& out_;
    int fps_;
    double clock_ = 0;     // unscaled seconds this script has run
    double timeout_ = -1;  // seconds, -1: none
    int passed_ = 0;
    int failed_ = 0;
    size_t logCursor_ = 0;
    size_t eventCursor_ = 0;
    size_t urlCursor_ = 0;
    std::map<int64_t, glm::vec2> fingers_;  // fingers the script holds down, where they are
};

}  // namespace tillwick
