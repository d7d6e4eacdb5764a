#include <gtest/gtest.h>

#include "support/EngineTest.h"

using namespace engine;
using twtest::EngineTest;
using twtest::Probe;

namespace {

// Overrides no update step.
class StaticPart : public Behaviour {
public:
    TW_COMPONENT(StaticPart)
};

// Counts its late steps only.
class LateOnly : public Behaviour {
public:
    TW_COMPONENT(LateOnly)
    int late = 0;
    void LateUpdate() override { ++late; }
};

// Inherits its only step from the class above.
class LateOnlyChild : public LateOnly {
public:
    TW_COMPONENT(LateOnlyChild)
};

// Counts fixed steps, from a private override.
class FixedOnly : public Behaviour {
public:
    TW_COMPONENT(FixedOnly)
    int fixed = 0;

private:
    void FixedUpdate() override { ++fixed; }
};

// Has no TW_COMPONENT, so the engine cannot tell: it takes part in every pass.
class Unnamed : public Behaviour {};

TEST(UpdatePasses, AClassTakesPartInExactlyThePassesItOrAParentOverrides) {
    EXPECT_EQ(StaticPart().UpdatePasses(), 0u);
    EXPECT_EQ(LateOnly().UpdatePasses(), kLateUpdatePass);
    EXPECT_EQ(LateOnlyChild().UpdatePasses(), kLateUpdatePass);
    EXPECT_EQ(FixedOnly().UpdatePasses(), kFixedUpdatePass);
    EXPECT_EQ(Probe().UpdatePasses(), kUpdatePass | kLateUpdatePass);
    EXPECT_EQ(Unnamed().UpdatePasses(), kAllUpdatePasses);
}

class UpdatePassTest : public EngineTest {};

TEST_F(UpdatePassTest, StaticComponentsStayOutOfThePassesAndTheOthersStillRun) {
    for (int i = 0; i < 100; ++i) Make(std::string("Static").append(std::to_string(i)))->AddComponent<StaticPart>();
    auto* late = Make("Late")->AddComponent<LateOnlyChild>();
    auto* fixed = Make("Fixed")->AddComponent<FixedOnly>();
    std::vector<std::string> trace;
    auto* probe = Make("Probe")->AddComponent<Probe>();
    probe->label = std::string(1, 'P');  // not = "P": g++ 12 -O2 warns (-Wrestrict) on that assignment here
    probe->trace = &trace;

    Frames(3, 0.02);
    EXPECT_EQ(engine_->UpdateListSize(), 1u);  // the probe alone
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(fixed->fixed, 3);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "P:Update"), 3);

    // Disabled, it leaves every pass; enabled again, it joins them again.
    late->SetEnabled(false);
    probe->SetEnabled(false);
    Frames(1, 0.02);
    EXPECT_EQ(engine_->UpdateListSize(), 0u);
    EXPECT_EQ(late->late, 3);
    late->SetEnabled(true);
    probe->SetEnabled(true);
    Frames(1, 0.02);
    EXPECT_EQ(engine_->UpdateListSize(), 1u);
    EXPECT_EQ(late->late, 4);
    probe->trace = nullptr;  // the trace goes before the engine tears the scene down
}

}  // namespace
