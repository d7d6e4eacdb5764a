/*
 * Drives the garage screen between the main menu and the mission selection: choosing, buying and
 * storing a vehicle, and going back. Ownership, prices and coins live in Prefs, and the garage's
 * buttons and price text catch up with them as frames run, so most checks come after Frames. The
 * price text can lag the buttons by a frame, which several tests depend on. The panels hold
 * pointers to each other, so SetUp wires them before the garage is switched on.
 */
#include <gtest/gtest.h>

#include "MenuTest.h"
#include "engine/render/Material.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Text.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/Main_Menu.h"
#include "game/menus/MissionSelection.h"

namespace menutest {
namespace {

using engine::GameObject;
using engine::Prefs;

class GarageTest : public MenuTest {
public:
    void SetUp() override {
        MenuTest::SetUp();
        MakeCommonObjects();
        // Stores the prices of 8000, 13000 and 20000 that the cases below expect.
        Main_Menu().FirstTime();
        menu = MakeMainMenu(nullptr);
        missions = MakeMissions(nullptr);
        garage = MakeGarage(&menu->gameObject(), &missions->gameObject());
        // The garage is made last because it takes the other two panels; their pointers back to it
        // can be set only now.
        menu->SelectionPanel = &garage->gameObject();
        missions->SelectionPanel = &garage->gameObject();
        garage->gameObject().SetActive(true);
    }
    // Which vehicle is shown (-1 for none).
    int Shown() const {
        // Becomes the index of the single active vehicle, or -2 when more than one is active, so a
        // comparison with an index also rules out two vehicles standing in the same place.
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (garage->tractors[static_cast<size_t>(i)]->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
    bool ForSale() const { return garage->buyBtn->activeSelf(); }
    const std::string& Price() const { return garage->price->text; }

    Main_Menu* menu = nullptr;
    MissionSelection* missions = nullptr;
    Garrage* garage = nullptr;
};

TEST_F(GarageTest, CoinsAndOwnershipDecideTheButtonsAndThePriceText) {
    struct Case {
        int vehicle;
        int unlocked;  // value stored under "Unlocked"+vehicle
        bool forSale;
        const char* price;
    };
    // The stored value must match the vehicle's own number: 3 under Unlocked3 means owned, while 1
    // under Unlocked2 leaves vehicle 2 for sale.
    for (const Case c : {Case{0, 0, false, "Owned"}, Case{1, 0, true, "8000"}, Case{2, 0, true, "13000"},
                         Case{3, 0, true, "20000"}, Case{3, 3, false, "Owned"}, Case{2, 1, true, "13000"}}) {
        SCOPED_TRACE(c.vehicle);
        Prefs::SetInt("Unlocked" + std::to_string(c.vehicle), c.unlocked);
        garage->Select_Sniper(c.vehicle);
        // Two frames, since the price text may still read the previous vehicle's price in the
        // first.
        Frames(2);
        EXPECT_EQ(ForSale(), c.forSale);
        EXPECT_EQ(garage->nextBtn->activeSelf(), !c.forSale);
        EXPECT_EQ(garage->lockPic->activeSelf(), c.forSale);
        EXPECT_EQ(Price(), c.price);
        EXPECT_TRUE(garage->specs[static_cast<size_t>(c.vehicle)]->activeSelf());
        // Puts the key back to not bought, so that a vehicle used again later is judged by its own
        // row.
        Prefs::SetInt("Unlocked" + std::to_string(c.vehicle), 0);
    }
    // A price key that reads 0 makes its vehicle owned without buying.
    Prefs::SetInt("tractorPrice_02", 0);
    garage->Select_Sniper(2);
    Frames(1);
    EXPECT_FALSE(ForSale());
    Frames(1);  // the text reads last frame's price first
    EXPECT_EQ(Price(), "Owned");
}

TEST_F(GarageTest, ThePriceTextFollowsAChangeOfVehicleOneFrameLate) {
    Frames(1);
    garage->RightArrow();  // to vehicle 1 (8000) from the owned vehicle 0
    Frames(1);
    EXPECT_TRUE(ForSale());       // the buttons switch at once
    EXPECT_EQ(Price(), "Owned");  // the text still reads vehicle 0's price of 0
    Frames(1);
    EXPECT_EQ(Price(), "8000");
    garage->RightArrow();
    Frames(1);
    EXPECT_EQ(Price(), "8000");  // last frame's price
    Frames(1);
    EXPECT_EQ(Price(), "13000");
}

TEST_F(GarageTest, BuyingTakesThePriceOrOpensTheCashDialogue) {
    // Exactly the price is enough, and one coin less is refused.
    for (int coins : {8000, 7999}) {
        SCOPED_TRACE(coins);
        Prefs::SetInt("TotalScore", coins);
        Prefs::SetInt("Unlocked1", 0);
        garage->Select_Sniper(1);
        Frames(1);
        garage->Buy();
        EXPECT_TRUE(Clicked());
        if (coins >= 8000) {
            EXPECT_EQ(Prefs::GetInt("TotalScore"), 0);
            EXPECT_EQ(Prefs::GetInt("Unlocked1"), 1);
            Frames(1);
            EXPECT_FALSE(ForSale());
            EXPECT_EQ(Price(), "Owned");  // text and buttons switch in the same frame
            EXPECT_EQ(TextOf("GunSelectionPanel/TotalEarning"), "0");
        } else {
            EXPECT_EQ(Prefs::GetInt("TotalScore"), 7999);
            EXPECT_EQ(Prefs::GetInt("Unlocked1"), 0);
            // The cash dialogue hides the vehicle while it is open; Ok must bring back the same
            // one, not vehicle 0.
            EXPECT_EQ(Shown(), -1);
            EXPECT_TRUE(garage->cashDialog->activeSelf());
            garage->Ok();
            EXPECT_FALSE(garage->cashDialog->activeSelf());
            EXPECT_EQ(Shown(), 1);
        }
    }
}

TEST_F(GarageTest, ArrowsWrapAndThePaintFollowsTheVehicle) {
    EXPECT_EQ(Shown(), 0);
    // Left from vehicle 0 wraps to the last one, 3, and right from 3 wraps to 0.
    garage->LeftArrow();
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(garage->coloredMat->GetTexture(engine::Material::kMainTex), garage->coloredTex[3]);
    garage->RightArrow();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(garage->coloredMat->GetTexture(engine::Material::kMainTex), garage->coloredTex[0]);
    // Picking a vehicle directly changes the model but not the texture, so the paint of vehicle 0
    // remains on the shared material.
    garage->Select_Sniper(2);  // leaves the paint as it is
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(garage->coloredMat->GetTexture(engine::Material::kMainTex), garage->coloredTex[0]);
}

TEST_F(GarageTest, NextStoresAnOwnedVehicleAndReentryStartsAtVehicleZero) {
    garage->Select_Sniper(2);
    Frames(1);
    garage->Next();  // not owned: nothing happens
    EXPECT_TRUE(garage->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("SelectedVehicle"), 0);

    // Marks vehicle 2 as owned by storing its own number, as a purchase does for vehicle 1.
    Prefs::SetInt("Unlocked2", 2);
    Frames(1);
    garage->Next();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(Prefs::GetInt("SelectedVehicle"), 2);
    EXPECT_EQ(EnableRespectivePanel::menuPanelNum, 3);
    EXPECT_FALSE(garage->gameObject().activeSelf());
    EXPECT_TRUE(missions->gameObject().activeSelf());
    EXPECT_EQ(Shown(), -1);

    // Coming back starts at vehicle 0 again, even though SelectedVehicle holds 2.
    missions->Back();
    EXPECT_TRUE(garage->gameObject().activeSelf());
    EXPECT_EQ(garage->count, 0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(EnableRespectivePanel::menuPanelNum, 2);
}

TEST_F(GarageTest, APurchaseIsConfirmedFirstAndCelebrated) {
    // Enough for vehicle 1 at 8000, which leaves 12000. That is then too little for vehicle 3 at
    // 20000, so the same balance serves the refusal at the end.
    Prefs::SetInt("TotalScore", 20000);
    garage->Select_Sniper(1);
    Frames(1);
    // Cancel and the back key both close the question, spending nothing and staying here.
    for (const bool byKey : {false, true}) {
        garage->AskToBuy();
        ASSERT_TRUE(garage->buyConfirm->activeSelf());
        EXPECT_EQ(garage->buyQuestion->text, "Buy Meadow 75 for 8000 coins?");
        if (byKey)
            BackKey();
        else
            garage->CancelBuy();
        EXPECT_FALSE(garage->buyConfirm->activeSelf());
        EXPECT_EQ(Prefs::GetInt("TotalScore"), 20000);
        EXPECT_EQ(Prefs::GetInt("Unlocked1"), 0);
        EXPECT_TRUE(garage->gameObject().activeSelf());
    }
    garage->AskToBuy();
    garage->ConfirmBuy();
    EXPECT_FALSE(garage->buyConfirm->activeSelf());
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 12000);
    EXPECT_EQ(Prefs::GetInt("Unlocked1"), 1);
    EXPECT_TRUE(garage->celebration->activeSelf());
    // The division gives the frames the celebration lasts, for instance 50 for one second. The
    // cast drops any fraction, and the two extra frames carry the run safely past the end.
    Frames(static_cast<int>(garage->celebrationSeconds / 0.02f) + 2, 0.02);
    EXPECT_FALSE(garage->celebration->activeSelf());

    // Without the coins there is nothing to confirm: the cash dialogue opens at once.
    garage->Select_Sniper(3);
    Frames(1);
    garage->AskToBuy();
    EXPECT_FALSE(garage->buyConfirm->activeSelf());
    EXPECT_TRUE(garage->cashDialog->activeSelf());
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 12000);
}

TEST_F(GarageTest, BackAndTheBackKeyReturnToTheMainMenuStoringNothing) {
    WithAds();
    Frames(1);
    for (bool key : {false, true}) {
        SCOPED_TRACE(key);
        // Shows a vehicle before leaving, so that Shown() reading -1 afterwards means that leaving
        // hid it.
        garage->Select_Sniper(0);
        adCalls.clear();
        if (key)
            BackKey();
        else
            garage->Back();
        EXPECT_TRUE(Clicked());
        EXPECT_FALSE(garage->gameObject().activeSelf());
        EXPECT_FALSE(garage->enabled());
        EXPECT_TRUE(menu->gameObject().activeSelf());
        EXPECT_EQ(Shown(), -1);
        EXPECT_EQ(EnableRespectivePanel::menuPanelNum, 1);
        // The main menu's banner comes first, then the garage hides it.
        EXPECT_EQ(adCalls, (std::vector<std::string>{"ShowBanner 0", "HideBanner"}));
        // Opens the garage again from the main menu for the second pass, which leaves by the back
        // key.
        menu->Play();
        Frames(1);
    }
    EXPECT_EQ(Prefs::GetInt("SelectedVehicle"), 0);
}

TEST_F(GarageTest, OnDisableTweenRemovesTheFirstPositionTween) {
    // Two objects carry the same kind of tween, to show that a single call removes the tween of
    // the one created first and leaves the other in place.
    GameObject* a = GameObject::Create("Mover");
    a->AddComponent<engine::TweenPosition>();
    GameObject* b = GameObject::Create("Mover2");
    b->AddComponent<engine::TweenPosition>();
    garage->OnDisableTween();
    // The removal is checked after a frame has passed, not straight after the call.
    Frames(1);
    EXPECT_EQ(a->GetComponent<engine::TweenPosition>(), nullptr);
    EXPECT_NE(b->GetComponent<engine::TweenPosition>(), nullptr);
}

}  // namespace
}  // namespace menutest
