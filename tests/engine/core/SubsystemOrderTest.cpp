#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace engine;

namespace {

// Writes "label:Step" for every frame step it is called at.
class Recording : public Subsystem {
public:
    Recording(FramePhase phase, std::string label, std::vector<std::string>& trace)
        : phase_(phase), label_(std::move(label)), trace_(trace) {}
    FramePhase Phase() const override { return phase_; }
    void PollInput() override { Note("PollInput"); }
    void FixedStep() override { Note("FixedStep"); }
    void UIEvents() override { Note("UIEvents"); }
    void Animate() override { Note("Animate"); }
    void Render() override { Note("Render"); }
    void EndOfFrame() override { Note("EndOfFrame"); }
    void Attached(Engine&) override { Note("Attached"); }
    void Detached(Engine&) override { Note("Detached"); }

private:
    void Note(const char* step) { trace_.push_back(label_ + ":" + step); }
    FramePhase phase_;
    std::string label_;
    std::vector<std::string>& trace_;
};

class SubsystemOrderTest : public twtest::EngineTest {
public:
    // The labels that were called at one step, in call order.
    std::vector<std::string> At(const std::string& step) const {
        std::vector<std::string> out;
        for (const auto& t : trace) {
            const auto colon = t.find(':');
            if (t.substr(colon + 1) == step) out.push_back(t.substr(0, colon));
        }
        return out;
    }
    std::vector<std::string> trace;
};

}  // namespace

// Added back to front, with two in one phase: every step calls them in phase order, and
// within a phase in the order they were added.
TEST_F(SubsystemOrderTest, EveryStepRunsSubsystemsInPhaseOrderWhateverTheCallOrder) {
    Recording record(FramePhase::Record, "record", trace);
    Recording store(FramePhase::Store, "store", trace);
    Recording render(FramePhase::Render, "render", trace);
    Recording audio(FramePhase::Audio, "audio", trace);
    Recording tween(FramePhase::Tween, "tween", trace);
    Recording animatorA(FramePhase::Animation, "animA", trace);
    Recording animatorB(FramePhase::Animation, "animB", trace);
    Recording physics(FramePhase::Physics, "physics", trace);
    Recording ui(FramePhase::Ui, "ui", trace);
    Recording ads(FramePhase::Mediation, "ads", trace);
    Recording input(FramePhase::Input, "input", trace);
    for (Subsystem* s : std::vector<Subsystem*>{&record, &store, &render, &audio, &tween, &animatorA, &physics,
                                                &animatorB, &ui, &ads, &input})
        engine_->AddSubsystem(s);
    engine_->AddSubsystem(&tween);  // a second add neither moves it nor runs it twice
    trace.clear();

    Frames(1, 1.0 / 50.0);  // exactly one fixed step

    const std::vector<std::string> order = {"input", "ads",   "ui",     "physics", "animA", "animB",
                                            "tween", "audio", "render", "store",   "record"};
    // Each step calls all of them before the next step calls any.
    std::vector<std::string> expected;
    for (const char* step : {"PollInput", "FixedStep", "UIEvents", "Animate", "Render", "EndOfFrame"})
        for (const auto& label : order) expected.push_back(label + ":" + step);
    EXPECT_EQ(trace, expected);

    // Taken out and put back, a subsystem returns to its phase, not to the end of the list.
    engine_->RemoveSubsystem(&animatorA);
    engine_->RemoveSubsystem(&physics);
    engine_->AddSubsystem(&physics);
    engine_->AddSubsystem(&animatorA);
    trace.clear();
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(At("Animate"), (std::vector<std::string>{"input", "ads", "ui", "physics", "animB", "animA", "tween",
                                                       "audio", "render", "store", "record"}));
    for (Subsystem* s : std::vector<Subsystem*>{&record, &store, &render, &audio, &tween, &animatorA, &physics,
                                                &animatorB, &ui, &ads, &input})
        engine_->RemoveSubsystem(s);
}

// Joining and leaving are told once each; one freed while in the frame leaves it unasked; the
// engine lets the rest go, in reverse frame order, once the components of its scenes are gone.
TEST_F(SubsystemOrderTest, SubsystemsAreToldWhenTheyJoinAndLeaveAndNeverOutliveTheirPlace) {
    Recording input(FramePhase::Input, "input", trace);
    Recording render(FramePhase::Render, "render", trace);
    engine_->AddSubsystem(&render);
    engine_->AddSubsystem(&input);
    engine_->AddSubsystem(&input);
    EXPECT_EQ(At("Attached"), (std::vector<std::string>{"render", "input"}));
    EXPECT_TRUE(engine_->HasSubsystem(&input));

    engine_->RemoveSubsystem(&render);
    engine_->RemoveSubsystem(&render);
    EXPECT_EQ(At("Detached"), (std::vector<std::string>{"render"}));
    EXPECT_FALSE(engine_->HasSubsystem(&render));
    engine_->AddSubsystem(&render);

    {
        Recording audio(FramePhase::Audio, "audio", trace);
        engine_->AddSubsystem(&audio);
    }
    trace.clear();
    Frames(1);
    EXPECT_EQ(At("Render"), (std::vector<std::string>{"input", "render"}));

    twtest::Probe* probe = Make("Probe")->AddComponent<twtest::Probe>();
    probe->label = "probe";
    probe->trace = &trace;
    Frames(1);
    trace.clear();
    runtime_.reset();
    engine_ = nullptr;
    EXPECT_EQ(trace,
              (std::vector<std::string>{"probe:OnDisable", "probe:OnDestroy", "render:Detached", "input:Detached"}));
}
