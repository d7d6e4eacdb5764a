/*
 * Plays short QA scripts against a small scene and checks the exit code, the printed report and
 * the effect on the objects. The fixture builds the scene, and Run parses a script, hands it to a
 * new runner and collects the report in out. Scripts reach the Counter by clicking its button, by
 * tapping a key or by calling its methods by name. A failed expectation is counted and the script
 * goes on, while a step that cannot be carried out ends it; either way the exit code is 1.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/qa/QaRunner.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Gives scripts something to observe. Click leaves a count, an analytics event and a log line,
// whereas Add and the space key change the count silently.
class Counter : public Behaviour {
public:
    TW_COMPONENT(Counter)
    TW_METHODS
    int clicks = 0;
    void Click() {
        ++clicks;
        // Sent after the increment, so the first click reports count=1, as the passing script
        // expects.
        Analytics::CustomEvent("Clicked", {{"count", clicks}});
        Log::Info("clicked " + std::to_string(clicks));
    }
    void Add(int n) { clicks += n; }
    void Update() override {
        if (Input::GetKeyDown(SDLK_SPACE)) ++clicks;
    }
};
// Scripts find methods by name through this table, so a method a script is to call needs an entry
// here.
const MethodTable Counter::methods{TW_METHOD(Counter, Click), TW_METHOD(Counter, Add)};

int g_static = 0;

class QaRunnerTest : public twtest::EngineTest {
public:
    engine::RuntimeBuilder Needs() const override { return engine::RuntimeBuilder().WithInput(); }
    void SetUp() override {
        EngineTest::SetUp();
        // The variable's address is registered, so a script's set static Answer writes to it
        // directly. It outlives the fixture and is therefore zeroed for each test.
        Statics::Register("Answer", &g_static);
        g_static = 0;
        GameObject* ui = Make("UI");
        counter = ui->AddComponent<Counter>();
        GameObject* b = Make("btn", ui);
        b->AddComponent<Button>()->onClick.Add(counter, &Counter::Click);
        Make("label", ui)->AddComponent<Text>()->text = "Hello field";
        Make("Twin", ui);
        // Two objects share a name under different parents, so the bare name is ambiguous and only
        // the paths UI/Twin and Other/Twin tell them apart.
        Make("Twin", Make("Other"));
        GameObject* off = Make("offBtn", ui);
        off->AddComponent<Button>()->SetInteractable(false);
    }
    int Run(const std::string& script) {
        // Emptied first, so that a test calling Run in a loop sees only the latest script's
        // report.
        out.str("");
        tillwick::QaRunner runner(*engine_, out, 60);
        // A parse error is passed on too; the runner reports it as a failure, as the
        // unclosed-quote case below relies on.
        return runner.Run(tillwick::ParseQaScript(script));
    }
    Counter* counter = nullptr;
    std::ostringstream out;
};

}  // namespace

TEST_F(QaRunnerTest, PassingScriptReportsEveryExpectation) {
    const int code = Run(
        "click btn\n"
        "expect event Clicked count=1\n"
        "expect log info \"clicked 1\"\n"
        "expect no log info \"clicked\"\n"
        "call Counter Add 5\n"
        "call UI Click\n"
        "set static Answer 42\n"
        "expect static Answer == 42\n"
        "key tap Space\n"
        "expect text label \"Hello field\"\n"
        "expect active UI/btn\n"
        "set int k 3\n"
        "expect int k == 3\n"
        "wait 0.5\n");
    EXPECT_EQ(code, 0) << out.str();
    // One from the button, five from Add, one from Click called through the object UI, and one
    // from the space key.
    EXPECT_EQ(counter->clicks, 1 + 5 + 1 + 1);
    // Only expect lines are counted: event, log, no log, static, text, active and int make seven.
    EXPECT_NE(out.str().find("7 passed, 0 failed"), std::string::npos) << out.str();
}

TEST_F(QaRunnerTest, FailedExpectationGoesOnAndStepErrorStops) {
    const int code = Run(
        "expect int k == 1\n"
        "expect text label \"Other\"\n"
        "expect int k == 0\n"
        "click Twin\n"
        "expect int k == 0\n");
    EXPECT_EQ(code, 1);
    const std::string s = out.str();
    EXPECT_NE(s.find("line 1: expect int k == 1\n  expected == 1, found 0"), std::string::npos) << s;
    EXPECT_NE(s.find("expected \"Other\", found \"Hello field\""), std::string::npos) << s;
    EXPECT_NE(s.find("several objects are called 'Twin':\n    UI/Twin\n    Other/Twin"), std::string::npos) << s;
    EXPECT_NE(s.find("1 passed, 3 failed"), std::string::npos) << s;  // the last line never ran
}

TEST_F(QaRunnerTest, StepErrorsNameWhatIsWrong) {
    // Each row is a script and a fragment of its message. In the rows with two lines the first
    // must succeed, since only then can the second one fail.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 3", "unknown command 'jump'"},
        {"click nowhere", "no object 'nowhere'"},
        {"click offBtn", "offBtn"},
        {"call Counter Fly", "has no operation 'Fly'"},
        {"call Counter Add", "Add takes a whole number"},
        {"key tap NoSuchKey", "unknown key 'NoSuchKey'"},
        {"expect static Missing == 1", "no static 'Missing'"},
        {"expect int k ~ 1", "is not one of"},
        {"scene Nowhere", "no scene 'Nowhere'"},
        {"timeout 0.1\nwait 1", "timeout: the script ran longer than 0.1 s"},
        {"expect text \"unclosed", "a quote is not closed"},
        {"touch up 3", "finger 3 is not down"},
        {"touch down 1 5 5\ntouch down 1 6 6", "finger 1 is already down"},
        {"touch move 2 5 5", "finger 2 is not down"},
        {"touch down x 5 5", "'x' is not a finger number"},
        {"touch down 1 5000 5", "is off the 1280x720 screen"},
        {"touch wiggle 1", "usage: touch down ID X Y"},
        {"tap label", "'UI/label' is no on-screen control"},
        {"tap offBtn", "cannot be pressed now"},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_EQ(Run(script), 1) << script;
        EXPECT_NE(out.str().find(message), std::string::npos) << script << "\n" << out.str();
        // The error must be counted exactly once.
        EXPECT_NE(out.str().find("0 passed, 1 failed"), std::string::npos) << script << "\n" << out.str();
    }
}
