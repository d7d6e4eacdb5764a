/*
 * Drives position, scale and rotation tweens through engine frames of chosen length and checks
 * where their objects end up. The fixture registers its own tween system with the engine, and a
 * helper builds a one-second slide from x=0 to x=4, so under linear easing a quarter of a second
 * is worth one unit. A tween's fields are set after the component is added and before the next
 * frame runs. Between frames the tests change the time scale, enabling, object activity or play
 * direction to see when a tween advances, holds or finishes.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Time.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/tween/TweenSystem.h"
#include "support/EngineTest.h"

namespace twtest {
namespace {

using engine::TweenEase;
using engine::TweenStyle;

class TweenTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // engine_ belongs to the base fixture, so the base SetUp runs before this line uses it.
        engine_->AddSubsystem(&tweens_);
    }
    // A position tween on a new object from x=0 to x=4 over one second.
    engine::TweenPosition* Slide(TweenStyle style, float delay = 0, TweenEase ease = TweenEase::Linear) {
        auto* t = Make("Arrow")->AddComponent<engine::TweenPosition>();
        t->from = {0, 0, 0};
        t->to = {4, 0, 0};
        t->duration = 1;
        t->delay = delay;
        t->style = style;
        t->ease = ease;
        return t;
    }
    static float X(const engine::Tweener* t) { return t->transform().LocalPosition().x; }
    engine::TweenSystem tweens_;
};

TEST_F(TweenTest, ValuesAtSetTimesForEachStyle) {
    struct Case {
        TweenStyle style;
        float delay;
        TweenEase ease;
        int quarters;  // elapsed time in frames of 0.25 s
        float x;
    };
    // Under Loop the end of a pass already counts as the start of the next, so 4 quarters give 0,
    // while PingPong gives 4 there and 3 at 5 quarters. With a 0.5 s delay the object keeps its -1
    // after one quarter and takes the from value at two. The eased rows fit t*t*(3-2t), t*t and
    // 1-(1-t)*(1-t): EaseInOut at a quarter is 0.15625 * 4 = 0.625.
    const Case cases[] = {
        {TweenStyle::Once, 0, TweenEase::Linear, 1, 1},         {TweenStyle::Once, 0, TweenEase::Linear, 3, 3},
        {TweenStyle::Once, 0, TweenEase::Linear, 4, 4},         {TweenStyle::Once, 0, TweenEase::Linear, 9, 4},
        {TweenStyle::Loop, 0, TweenEase::Linear, 3, 3},         {TweenStyle::Loop, 0, TweenEase::Linear, 4, 0},
        {TweenStyle::Loop, 0, TweenEase::Linear, 9, 1},         {TweenStyle::PingPong, 0, TweenEase::Linear, 3, 3},
        {TweenStyle::PingPong, 0, TweenEase::Linear, 4, 4},     {TweenStyle::PingPong, 0, TweenEase::Linear, 5, 3},
        {TweenStyle::PingPong, 0, TweenEase::Linear, 8, 0},     {TweenStyle::PingPong, 0, TweenEase::Linear, 9, 1},
        {TweenStyle::Once, 0.5f, TweenEase::Linear, 1, -1},     {TweenStyle::Once, 0.5f, TweenEase::Linear, 2, 0},
        {TweenStyle::Once, 0.5f, TweenEase::Linear, 3, 1},      {TweenStyle::Once, 0.5f, TweenEase::Linear, 6, 4},
        {TweenStyle::Once, 0, TweenEase::EaseInOut, 1, 0.625f}, {TweenStyle::Once, 0, TweenEase::EaseInOut, 2, 2},
        {TweenStyle::Once, 0, TweenEase::EaseIn, 2, 1},         {TweenStyle::Once, 0, TweenEase::EaseOut, 2, 3},
    };
    for (const auto& c : cases) {
        auto* t = Slide(c.style, c.delay, c.ease);
        t->transform().SetLocalPosition({-1, 0, 0});  // shows whether the tween has touched it yet
        Frames(c.quarters, 0.25);
        EXPECT_FLOAT_EQ(X(t), c.x) << "style " << static_cast<int>(c.style) << " delay " << c.delay << " ease "
                                   << static_cast<int>(c.ease) << " after " << c.quarters << " quarters";
        engine::GameObject::Destroy(&t->gameObject());
        // A frame of zero length follows the Destroy, so clearing up adds no tween time before the
        // next case.
        Frames(1, 0);
    }
}

TEST_F(TweenTest, LongFramesFoldIntoLoopsAndPingPongs) {
    engine::Time::SetTimeScale(10);  // 0.25 s of real time is 2.5 s of game time
    auto* loop = Slide(TweenStyle::Loop);
    auto* pingPong = Slide(TweenStyle::PingPong);
    Frames(1, 0.25);
    // Both fold 2.5 s to 0.5 s: the loop drops two passes of 1 s, the ping-pong one round trip of
    // 2 s.
    EXPECT_FLOAT_EQ(X(loop), 2);
    EXPECT_FLOAT_EQ(X(pingPong), 2);
    Frames(1, 0.125);  // 3.75 s: the loop is at 0.75, the ping-pong on its way back
    EXPECT_FLOAT_EQ(X(loop), 3);
    // Of 3.75 s, 1.75 s remain after one round trip. That is 0.25 s short of the start, so x is
    // 0.25 * 4 = 1.
    EXPECT_FLOAT_EQ(X(pingPong), 1);
}

TEST_F(TweenTest, OnceReportsFinishedOnceAndDisablesItselfUntilPlayedAgain) {
    auto* t = Slide(TweenStyle::Once);
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    // Twice the duration: the end comes on the fourth frame, and the other four must not report it
    // again.
    Frames(8, 0.25);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->enabled());

    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(X(t), 0);  // applied at once
    // Finishing disabled the tween and no SetEnabled call follows, so the replay calls alone must
    // get it moving again.
    t->PlayForward();
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(X(t), 2);
    // Reversing carries on from the current place, not from the far end.
    t->PlayReverse();
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(X(t), 1);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(X(t), 0);
    // The forward run was turned round halfway and adds nothing; the first run and the reverse run
    // each add one.
    EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, HoldsStillWhileDisabledOrAtTimeScaleZero) {
    auto* t = Slide(TweenStyle::PingPong);
    Frames(1, 0.25);
    t->SetEnabled(false);
    Frames(4, 0.25);
    // Had the four disabled frames counted, 1.25 s would have put the ping-pong at 3.
    EXPECT_FLOAT_EQ(X(t), 1);
    t->SetEnabled(true);
    engine::Time::SetTimeScale(0);
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(X(t), 1);
    engine::Time::SetTimeScale(1);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(X(t), 2);
    t->gameObject().SetActive(false);
    Frames(1, 0.25);
    t->gameObject().SetActive(true);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(X(t), 3);
}

TEST_F(TweenTest, ScaleAndRotationFollowTheirObjects) {
    auto* o = Make("Coin");
    auto* scale = o->AddComponent<engine::TweenScale>();
    scale->from = {1, 1, 1};
    scale->to = {3, 2, 1};
    scale->duration = 1.5f;
    auto* spin = o->AddComponent<engine::TweenRotation>();
    spin->from = {0, 0, 0};
    spin->to = {0, 360, 0};
    spin->duration = 1;
    spin->style = TweenStyle::Loop;
    // 0.75 s is half of the scale tween's 1.5 s but three quarters of the spin's single second.
    Frames(3, 0.25);
    EXPECT_EQ(o->transform().LocalScale(), glm::vec3(2, 1.5f, 1));
    // Three quarters of a full turn, which interpolating rotations directly would take the short way.
    const glm::quat expected = engine::Transform::EulerToQuat({0, 270, 0});
    // A quaternion and its negation stand for the same rotation, so either sign passes.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o->transform().LocalRotation(), expected, 1e-5f)) ||
                glm::all(glm::epsilonEqual(o->transform().LocalRotation(), -expected, 1e-5f)));
}

}  // namespace
}  // namespace twtest
