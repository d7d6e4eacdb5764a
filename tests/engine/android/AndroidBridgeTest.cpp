/*
 * A send is driven here through Java-style calls, and the tests check what AndroidRuntime
 * remembers, passes on and reports. Send() fills an intent and gives it to the current activity;
 * an accepted request lands in SentRequests() and reaches the send handler, which the fixture uses
 * to collect texts in `handled`. Both the request list and the handler are reached through static
 * calls and outlive a single test, so SetUp clears the one and TearDown removes the other. Failing
 * calls are judged by the error they log.
 */
#include <gtest/gtest.h>

#include "engine/android/AndroidJavaClass.h"
#include "engine/android/AndroidJavaObject.h"
#include "engine/android/AndroidRuntime.h"
#include "engine/android/CopiedNotice.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using engine::AndroidJavaClass;
using engine::AndroidJavaObject;
using engine::AndroidRuntime;
using engine::LogLevel;

class AndroidBridgeTest : public twtest::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Requests left by an earlier test would otherwise upset the exact counts below.
        AndroidRuntime::ClearRequests();
        AndroidRuntime::SetSendHandler([this](const engine::AndroidSendRequest& r) { handled.push_back(r.text); });
    }
    void TearDown() override {
        // The handler captures `this`, so it has to be gone before the fixture is; a later send
        // would call into a destroyed object.
        AndroidRuntime::SetSendHandler({});
        EngineTest::TearDown();
    }
    // Builds and starts a send intent as a game would.
    void Send(const std::string& action, const std::string& type, int extras) {
        // The class object serves only to read the names of the extras, while the intent below is
        // the instance that gets filled.
        const AndroidJavaClass intentClass("android.content.Intent");
        AndroidJavaObject intent("android.content.Intent");
        intent.Call("setAction", action);
        intent.Call("setType", type);
        // `extras` is a count: 0 adds nothing, 1 adds the subject, and 2 adds the subject and the
        // text.
        if (extras > 0) intent.Call("putExtra", intentClass.GetStaticString("EXTRA_SUBJECT"), "Title");
        if (extras > 1) intent.Call("putExtra", intentClass.GetStaticString("EXTRA_TEXT"), "https://x.example/");
        // The activity is reached as it is from a Unity game, through the static currentActivity
        // field of the player's class.
        AndroidJavaClass(AndroidRuntime::kPlayerActivityClass)
            .GetStaticObject("currentActivity")
            .Call("startActivity", intent);
    }
    // Holds one text for each request handed on, in order. It is not trimmed, so it can be set
    // against the runtime's shorter memory.
    std::vector<std::string> handled;
};

TEST_F(AndroidBridgeTest, APlainTextSendIsRecordedAndHandedOn) {
    const AndroidJavaClass intentClass("android.content.Intent");
    ASSERT_TRUE(intentClass.Exists());
    const std::string send = intentClass.GetStaticString("ACTION_SEND");
    EXPECT_EQ(send, "android.intent.action.SEND");
    // Were the two names equal, the second putExtra would use the same key as the first and the
    // subject could not be told from the text.
    EXPECT_NE(intentClass.GetStaticString("EXTRA_SUBJECT"), intentClass.GetStaticString("EXTRA_TEXT"));

    Send(send, "text/plain", 2);
    const auto& sent = AndroidRuntime::SentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "text/plain");
    EXPECT_EQ(sent[0].subject, "Title");
    EXPECT_EQ(sent[0].text, "https://x.example/");
    EXPECT_EQ(sent[0].extraCount, 2u);
    EXPECT_EQ(handled, (std::vector<std::string>{"https://x.example/"}));
    EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(AndroidBridgeTest, ALongSessionKeepsOnlyTheRecentSends) {
    const std::string send = AndroidJavaClass("android.content.Intent").GetStaticString("ACTION_SEND");
    // More than twice the limit, so that old entries have to be dropped again and again. With a
    // limit of 10 this makes 23 sends, numbered 0 to 22, of which 13 to 22 remain: the front is 23
    // - 10 and the back is 23 - 1.
    const size_t sends = 2 * AndroidRuntime::kRememberedRequests + 3;
    for (size_t i = 0; i < sends; ++i) Send(send, "text/" + std::to_string(i), 0);
    const auto& sent = AndroidRuntime::SentRequests();
    ASSERT_EQ(sent.size(), AndroidRuntime::kRememberedRequests);
    EXPECT_EQ(sent.front().type, "text/" + std::to_string(sends - AndroidRuntime::kRememberedRequests));
    EXPECT_EQ(sent.back().type, "text/" + std::to_string(sends - 1));
    EXPECT_EQ(handled.size(), sends) << "every send is still handed on";
}

TEST_F(AndroidBridgeTest, BuilderCallsReturnTheSameIntent) {
    AndroidJavaObject intent("android.content.Intent");
    // Setters hand back the intent itself, as Android's do, so calls can be chained. Comparing
    // instances shows that the wrapper differs but the object behind it is shared.
    const AndroidJavaObject same = intent.Call("setType", "text/plain");
    EXPECT_EQ(same.Instance(), intent.Instance());
    EXPECT_EQ(intent.Instance()->fields.at("type"), "text/plain");
}

TEST_F(AndroidBridgeTest, UnknownNamesAndWrongCallsAreClearErrors) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* error;
    };
    // No case may throw or crash: the call logs its error and yields a fallback, such as a null
    // object for a class that is unknown or cannot be created.
    const std::vector<Case> cases{
        {"unknown class", [] { EXPECT_TRUE(AndroidJavaObject("android.content.Nope").IsNull()); },
         "Android class 'android.content.Nope' is unknown"},
        {"unknown static",
         [] { EXPECT_EQ(AndroidJavaClass("android.content.Intent").GetStaticString("EXTRA_NOPE"), ""); },
         "has no static string field 'EXTRA_NOPE'"},
        {"unknown method", [] { AndroidJavaObject("android.content.Intent").Call("setData", "x"); },
         "'android.content.Intent.setData' is unknown"},
        {"wrong arguments", [] { AndroidJavaObject("android.content.Intent").Call("putExtra", "only one"); },
         "takes 2 arguments (string, string), given (\"only one\")"},
        {"null object", [] { AndroidJavaObject().Call("setType", "text/plain"); }, "called on a null object"},
        {"not constructible", [] { EXPECT_TRUE(AndroidJavaObject(AndroidRuntime::kPlayerActivityClass).IsNull()); },
         "cannot be created without arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps a message from an earlier one from satisfying this
        // check.
        engine::LogCapture capture;
        c.call();
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error));
    }
    EXPECT_TRUE(AndroidRuntime::SentRequests().empty());
}

TEST_F(AndroidBridgeTest, OnlySendIntentsStartAnActivity) {
    // The type and extras are the same as in the accepted send, so the action alone decides the
    // refusal. A refused intent is neither remembered nor handed on.
    Send("android.intent.action.VIEW", "text/plain", 2);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "no activity handles the action 'android.intent.action.VIEW'"));
    EXPECT_TRUE(AndroidRuntime::SentRequests().empty());
    EXPECT_TRUE(handled.empty());
}

TEST_F(AndroidBridgeTest, TheCopiedNoticeShowsOnceAndLeavesByItself) {
    engine::CopiedNotice::Show(AndroidRuntime::kCopiedNotice);
    engine::CopiedNotice::Show(AndroidRuntime::kCopiedNotice);  // replaces, never stacks
    Frames(1);
    int notices = 0;
    // The notice lives in the kept scene. Objects marked as destroyed are passed over, because a
    // replaced notice may still be listed there.
    for (const auto& o : engine_->KeptScene().Objects())
        if (o->name == engine::CopiedNotice::kObjectName && !o->IsDestroyed()) ++notices;
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(engine::GameObject::Find("CopiedNotice/Box/Text")->GetComponent<engine::Text>()->text,
              AndroidRuntime::kCopiedNotice);
    // 30 frames of 0.1 s make 3 s, by which time the notice must have removed itself without any
    // further call.
    Frames(30, 0.1);
    EXPECT_EQ(engine::GameObject::Find(engine::CopiedNotice::kObjectName), nullptr);
}

}  // namespace
