/*
 * Plays field work end to end: an implement is moved onto patches, each patch reports to Manager,
 * and Manager fills a bar and declares the win. FieldTest builds the level, field and effects rig
 * in Open, which a test must call before it uses the pointers. Pass then drives one implement over
 * one patch, and the results are read from Manager, the bars and LevelClock. AreaTest reuses this
 * setup to check which panels and effects a crop area switches on and off, where the level number
 * modulo 5 decides the kind of job.
 */
#include <gtest/gtest.h>

#include "FieldRig.h"
#include "LevelStage.h"
#include "PlayTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "game/field/FieldAreaProgress.h"
#include "game/field/Manager.h"
#include "game/field/PatchTrigger.h"
#include "game/level/LevelClock.h"
#include "game/state/General.h"
#include "game/vehicles/BullAnimController.h"

namespace playtest {
namespace {

using engine::GameObject;

// A level with a field of `patches` patches in a row along x (patch i at x = 2i), its two
// bars on hidden panels, and the draught rig's work effects.
class FieldTest : public PlayTest {
public:
    // The steps come last so that the components start with the stage, the field and the shared
    // rig pointers already in place. The pointers below stay null until this has run.
    void Open(int level, int patches) {
        stage_ = LevelStage::Open(level, {Make("Vehicle")});
        rigField_ = FieldRig::Build(*this, patches);
        field_ = rigField_.field;
        manager_ = rigField_.manager;
        GameObject* rigHost = Make("Rig");
        rigHost->SetActive(false);  // only its work effects take part here
        rig_ = rigHost->AddComponent<BullAnimController>();
        // The loop runs over the addresses of the rig's fields, so the assignment stores each new
        // object in the rig itself. The effects begin inactive, so one found active later was
        // switched on by the code under test.
        for (auto* effect : {&rig_->dustParticles, &rig_->waterParticles, &rig_->machineDustParticles}) {
            *effect = Make("Effect");
            (*effect)->SetActive(false);
        }
        BullAnimController::instance = rig_;
        WorkEffects::current = rig_;
        Steps(1);  // start steps
    }

    GameObject* Patch(int i) { return &rigField_.Patch(i); }
    // Drives the implement onto patch i and away again.
    void Pass(GameObject* implement, int i) {
        // Patch i lies at x = 2i, so patch 17 is at x = 34. Moving away afterwards makes the next
        // Pass a new entry, even onto the same patch.
        Place(implement, {2.0f * i, 0, 0});
        Place(implement, kFarAway);
    }

    LevelStage stage_;
    FieldRig rigField_;
    GameObject* field_ = nullptr;
    Manager* manager_ = nullptr;
    BullAnimController* rig_ = nullptr;
};

// The threshold is near nine tenths, but float rounding decides the exact count. For 20 patches 18
// are enough, while for 30, 60 and 120 the exact nine tenths (27, 54 and 108) fall short and one
// more is needed. Changing the precision or order of the arithmetic can shift these counts, and
// with them when a level is won.
TEST_F(FieldTest, CompletionRuleRoundsInSinglePrecision) {
    struct Case {
        int patches, needed;
    };
    for (const Case c : {Case{10, 9}, {20, 18}, {30, 28}, {50, 45}, {60, 55}, {100, 90}, {120, 109}}) {
        const auto total = static_cast<float>(c.patches);
        // Checking one patch fewer as well pins the exact turning point, not just some count that
        // is enough.
        EXPECT_FALSE(Manager::Complete(static_cast<float>(c.needed - 1), total)) << c.patches << " patches";
        EXPECT_TRUE(Manager::Complete(static_cast<float>(c.needed), total)) << c.patches << " patches";
    }
    EXPECT_TRUE(Manager::Complete(0, 0));  // a field without patches is won at once
}

// After 17 patches the bar reads 17 / 20 = 0.85 and nothing is won. The 18th sets the flag and
// fills the bar to 1 instead of 0.9.
TEST_F(FieldTest, EighteenthOfTwentyPatchesWinsOnce) {
    Open(0, 20);
    EXPECT_EQ(manager_->totalPatches, 20.0f);
    EXPECT_EQ(manager_->patches.size(), 20u);
    GameObject* plough = Mover("Plough", "Plougher");
    for (int i = 0; i < 17; ++i) Pass(plough, i);
    EXPECT_FLOAT_EQ(manager_->pBar->fillAmount(), 0.85f);
    EXPECT_FALSE(LevelClock::WonInThisScene());
    EXPECT_FALSE(manager_->flag);

    Pass(plough, 17);
    EXPECT_TRUE(manager_->flag);
    EXPECT_TRUE(LevelClock::WonInThisScene());
    EXPECT_FLOAT_EQ(manager_->pBar->fillAmount(), 1.0f);  // the win reads as a full bar
    Pass(plough, 18);                                     // still counted, changes nothing more
    // Counting goes on after the win, so patchesDone cannot be used to tell whether the win has
    // just happened; flag can tell that it already has.
    EXPECT_EQ(manager_->patchesDone, 19.0f);
    EXPECT_FLOAT_EQ(manager_->pBar->fillAmount(), 1.0f);  // a later patch does not pull it back to 0.95
    // 110 frames of 0.02 are 2.2 seconds of play, enough for the dialog to open. A second win from
    // patch 19 would show up as a score above 100.
    Frames(110, 0.02);                                    // the success dialog opens once, paying once
    EXPECT_TRUE(stage_.ui->dia_success->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("TotalScore"), 100);
    EXPECT_EQ(Errors(), "");
}

// Takes the rounding case of the completion rule through real patch contacts: 27 of 30 is nine
// tenths on paper and still does not win.
TEST_F(FieldTest, ThirtyPatchesNeedTwentyEight) {
    Open(0, 30);
    GameObject* plough = Mover("Plough", "Plougher");
    for (int i = 0; i < 27; ++i) Pass(plough, i);
    // The extra step gives a win that arrives late the chance to show before its absence is
    // checked.
    Steps(1);
    EXPECT_FALSE(manager_->flag);
    Pass(plough, 27);
    EXPECT_TRUE(manager_->flag);
}

// Nine of ten patches win here. The seeding bar jumps from 0.9 to 1 and the other bar stays at 0,
// so the win must fill the bar of the job and not both.
TEST_F(FieldTest, SeedingWinFillsTheSeedingBar) {
    Open(1, 10);
    GameObject* seeder = Mover("Hand", "Seeder");
    for (int i = 0; i < 9; ++i) Pass(seeder, i);
    Steps(1);
    ASSERT_TRUE(manager_->flag);
    EXPECT_FLOAT_EQ(manager_->sBar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(manager_->pBar->fillAmount(), 0.0f);
}

// One patch per tag on a single field, so the count carries over from row to row. Plougher gives
// 1/6 on the progress bar, Seeder 2/6 on the seeding bar, and Sprayer takes the progress bar
// straight from 1/6 to 3/6. Four of six patches stay below the win, which would otherwise fill a
// bar and upset the sums.
TEST_F(FieldTest, PatchReactsByImplementTag) {
    struct Case {
        const char* tag;
        bool counts, seeding, tweens;
    };
    const Case cases[] = {
        {"Plougher", true, false, false}, {"Seeder", true, true, false},     {"Sprayer", true, false, true},
        {"Harvester", true, false, true}, {"Untagged", false, false, false}, {"Machine", false, false, false},
    };
    Open(0, 6);
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.tag);
        GameObject* patch = Patch(i);
        // Taken before the pass, because a bar the implement does not feed must keep what earlier
        // rows left in it.
        const float pBefore = manager_->pBar->fillAmount(), sBefore = manager_->sBar->fillAmount();
        const float doneBefore = manager_->patchesDone;
        Pass(Mover(std::string("Implement") + c.tag, c.tag), i);

        auto* renderer = patch->GetComponent<engine::MeshRenderer>();
        // A counted patch loses its collider and becomes visible. One touched by any other tag
        // keeps its collider, so it can still be worked later.
        EXPECT_EQ(patch->GetComponent<engine::BoxCollider>()->enabled(), !c.counts);
        EXPECT_EQ(renderer->enabled(), c.counts);
        EXPECT_EQ(manager_->patchesDone, doneBefore + (c.counts ? 1.0f : 0.0f));
        const float expected = manager_->patchesDone / 6.0f;
        EXPECT_FLOAT_EQ(manager_->sBar->fillAmount(), c.counts && c.seeding ? expected : sBefore);
        EXPECT_FLOAT_EQ(manager_->pBar->fillAmount(), c.counts && !c.seeding ? expected : pBefore);
        // Compares the material itself, so a copy with the same look would not pass.
        EXPECT_EQ(renderer->sharedMaterial == manager_->SeederMat, c.seeding);
        const glm::vec3 euler = patch->transform().EulerAngles();
        // Patches start at 30 degrees about y and seeding turns them to 90. The tolerance allows
        // for rounding in the conversion to Euler angles.
        EXPECT_NEAR(euler.y, c.seeding ? 90.0f : 30.0f, 1e-3f);
        // Both children of the patch carry a scale tween, which runs for Sprayer and Harvester
        // alone.
        for (int t = 0; t < 2; ++t)
            EXPECT_EQ(patch->transform().GetChild(t).GetComponent<engine::TweenScale>()->enabled(), c.tweens);
    }
}

// The first pass switches the collider off, so neither the same implement nor one with a different
// tag can count the patch again. The bar stays at 1/3.
TEST_F(FieldTest, DonePatchCountsOnce) {
    Open(0, 3);
    GameObject* plough = Mover("Plough", "Plougher");
    Pass(plough, 0);
    Pass(plough, 0);
    Pass(Mover("Sprayer", "Sprayer"), 0);
    EXPECT_EQ(manager_->patchesDone, 1.0f);
    EXPECT_FLOAT_EQ(manager_->pBar->fillAmount(), 1.0f / 3.0f);
}

// Entering and leaving a crop area, by level and area.
struct AreaCase {
    // The remainder by 5 gives the job: 0 dust, 1 seeding, 2 water, 3 machine dust, 4 transport.
    // Level 12 is therefore job 2 and level 23 is job 3.
    int level;
    const char* area;
    bool pPanelIn, sPanelIn;  // panels shown after entering
    int effectIn;             // 0 none, 1 dust, 2 seeding flag, 3 water, 4 machine dust
    bool exitClears;          // leaving hides the panels and clears the effect
};
// Listed tests name the case, not its bytes.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << "level " << c.level << ' ' << c.area; }

class AreaTest : public FieldTest, public ::testing::WithParamInterface<AreaCase> {};

// Entering depends on both level and area, leaving on the level alone. On level 2 the
// SunflowerAREA shows nothing, yet leaving it still hides the progress panel and stops the water.
TEST_P(AreaTest, EnterShowsAndExitHides) {
    const AreaCase c = GetParam();
    Open(c.level, 2);
    // The area lies at z = 20, away from the row of patches at z = 0, so the cart touches none of
    // them and the bars play no part.
    GameObject* area = Volume(c.area, {0, 0, 20}, glm::vec3(4));
    area->AddComponent<FieldAreaProgress>();
    GameObject* marker0 = Make("Marker0", area);
    GameObject* marker1 = Make("Marker1", area);
    GameObject* pPanel = &rigField_.ProgressPanel();
    GameObject* sPanel = &rigField_.SeedingPanel();
    auto effectOn = [&](int which) {
        switch (which) {
            case 1: return rig_->dustParticles->activeSelf();
            case 2: return rig_->seedingFlag;
            case 3: return rig_->waterParticles->activeSelf();
            case 4: return rig_->machineDustParticles->activeSelf();
            default: return false;
        }
    };

    GameObject* cart = Mover("Cart");
    Place(cart, {0, 0, 20});
    EXPECT_FALSE(marker1->activeSelf());
    EXPECT_TRUE(marker0->activeSelf());
    EXPECT_EQ(pPanel->activeSelf(), c.pPanelIn);
    EXPECT_EQ(sPanel->activeSelf(), c.sPanelIn);
    // All four effects are checked in each case, so a wrong one switched on fails too. With 0
    // expected, none may be on.
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(effectOn(e), e == c.effectIn) << "effect " << e;

    // Leaving: shown things go; on transport levels even a shown panel stays.
    pPanel->SetActive(true);
    // Everything is switched on by hand before leaving. Otherwise a thing that was never on would
    // pass as cleared.
    sPanel->SetActive(true);
    for (auto* effect : {&rig_->dustParticles, &rig_->waterParticles, &rig_->machineDustParticles})
        (*effect)->SetActive(true);
    rig_->seedingFlag = true;
    const int job = c.level % 5;
    Place(cart, kFarAway);
    // Leaving hides the progress panel for every job but transport, seeding included. The seeding
    // panel goes for job 1 alone, and each effect goes just for its own job.
    EXPECT_EQ(pPanel->activeSelf(), !c.exitClears);
    EXPECT_EQ(sPanel->activeSelf(), !(c.exitClears && job == 1));
    EXPECT_EQ(rig_->dustParticles->activeSelf(), !(c.exitClears && job == 0));
    EXPECT_EQ(rig_->seedingFlag, !(c.exitClears && job == 1));
    EXPECT_EQ(rig_->waterParticles->activeSelf(), !(c.exitClears && job == 2));
    EXPECT_EQ(rig_->machineDustParticles->activeSelf(), !(c.exitClears && job == 3));
    EXPECT_EQ(Errors(), "");
}

// Test names need to be unique within the suite. WheatAREA appears twice, so the level goes in
// front, as in Level0WheatAREA and Level4WheatAREA.
INSTANTIATE_TEST_SUITE_P(Levels, AreaTest,
                         ::testing::Values(AreaCase{0, "WheatAREA", true, false, 1, true},
                                           AreaCase{2, "SunflowerAREA", false, false, 0, true},
                                           AreaCase{4, "WheatAREA", false, false, 0, false},
                                           AreaCase{6, "SunflowerAREA", false, true, 2, true},
                                           AreaCase{12, "CornAREA", true, false, 3, true},
                                           AreaCase{18, "RiceAREA", true, false, 4, true},
                                           AreaCase{23, "CottonAREA", true, false, 4, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level) + info.param.area; });

}  // namespace
}  // namespace playtest
