/*
 * Checks how Input's tap and feed work together. Simulated events wait in a queue, the next poll
 * applies them and shows each to the tap, and the recorded copies go back in through Input::Feed.
 * The input state is shared by every test here, so the fixture resets it around each one.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

class InputTapTest : public ::testing::Test {
protected:
    // The tap lambda captures this fixture, so it has to be removed before the fixture dies; a
    // later poll would otherwise push into a destroyed vector.
    void TearDown() override {
        Input::SetTap(nullptr);
        Input::SetLiveInputBlocked(false);
        Input::Reset();
    }
    void SetUp() override {
        Input::Reset();
        Input::SetTap([this](const RawInputEvent& e) { seen.push_back(e); });
    }
    static void Frame() { Input::Get().PollInput(); }
    std::vector<RawInputEvent> seen;
};

TEST_F(InputTapTest, TapSeesEventsWhenAppliedInOrderAndFedCopiesActTheSame) {
    Input::SimulateKey(SDLK_w, true);
    Input::SimulatePadAxis(PadAxis::LeftX, -0.75f);
    Input::SimulateMouse({40, 30}, 0, true);
    EXPECT_TRUE(seen.empty()) << "the tap sees events as the poll applies them, not when queued";
    Frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, RawInputEvent::Kind::Key);
    EXPECT_EQ(seen[0].code, SDLK_w);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[1].kind, RawInputEvent::Kind::PadAxis);
    EXPECT_FLOAT_EQ(seen[1].value, -0.75f);
    EXPECT_EQ(seen[2].position, glm::vec2(40, 30));

    // Playing the taped events back from a clean state gives the same input state.
    const std::vector<RawInputEvent> taped = seen;
    Input::Reset();
    for (const auto& e : taped) Input::Feed(e);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_w));
    // The tap recorded the raw -0.75, but the getter returns it after the dead zone, so the check
    // is a bound and not an equality.
    EXPECT_LT(Input::GetPadAxis(PadAxis::LeftX), -0.5f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
}

TEST_F(InputTapTest, FedGamepadEventsBelongToThePretendPadWhateverDeviceRecordedThem) {
    // The two events carry different device numbers, 7 and 12, yet must land on one pad: the count
    // stays 1 and the button reads as pressed.
    RawInputEvent added{RawInputEvent::Kind::PadAdded, 0, true, 0, {}, 7};
    RawInputEvent button{RawInputEvent::Kind::PadButton, static_cast<int>(PadButton::A), true, 0, {}, 12};
    Input::Feed(added);
    Input::Feed(button);
    Frame();
    EXPECT_EQ(Input::PadCount(), 1);
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
}

TEST_F(InputTapTest, BlockedLiveInputLeavesOnlyTheFeed) {
    Input::SetLiveInputBlocked(true);
    Input::SimulateKey(SDLK_a, true);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_b;
    Input::HandleEvent(e);
    Input::Feed(RawInputEvent{RawInputEvent::Kind::Key, SDLK_c, true});
    Frame();
    EXPECT_FALSE(Input::GetKey(SDLK_a));
    EXPECT_FALSE(Input::GetKey(SDLK_b));
    EXPECT_TRUE(Input::GetKey(SDLK_c));
    Input::SetLiveInputBlocked(false);
    Input::SimulateKey(SDLK_a, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(SDLK_a));
}

}  // namespace
}  // namespace engine
