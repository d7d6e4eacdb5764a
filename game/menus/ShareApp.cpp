/*
 * Builds an Android ACTION_SEND intent through the Java bridge, with the subject and body as its
 * extras, and starts it from the current activity.
 */
#include "game/menus/ShareApp.h"

#include "engine/android/AndroidJavaClass.h"
#include "engine/android/AndroidJavaObject.h"
#include "engine/android/AndroidRuntime.h"
#include "game/level/SceneSound.h"

const engine::MethodTable ShareApp::methods{TW_METHOD(ShareApp, shareText)};

void ShareApp::shareText() {
    SceneSound::Play(*this, "ClickSound");
    // The class handle serves to read Intent's static constants; the object below is the intent
    // itself.
    const engine::AndroidJavaClass intentClass("android.content.Intent");
    engine::AndroidJavaObject intent("android.content.Intent");
    intent.Call("setAction", intentClass.GetStaticString("ACTION_SEND"));
    intent.Call("setType", "text/plain");
    intent.Call("putExtra", intentClass.GetStaticString("EXTRA_SUBJECT"), subject);
    intent.Call("putExtra", intentClass.GetStaticString("EXTRA_TEXT"), body);
    const engine::AndroidJavaClass player(engine::AndroidRuntime::kPlayerActivityClass);
    // startActivity is an instance method, so the running activity has to be fetched first.
    engine::AndroidJavaObject activity = player.GetStaticObject("currentActivity");
    activity.Call("startActivity", intent);
}
