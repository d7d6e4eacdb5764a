#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/AndroidValue.h"

namespace engine {

// A plain-text send request an activity was started with.
struct AndroidSendRequest {
    std::string type;
    std::string subject;
    std::string text;
    size_t extraCount = 0;
};

// The Android runtime the bridge talks to. On the desktop it is a small one of our own: it knows
// "android.content.Intent" (ACTION_SEND, EXTRA_SUBJECT, EXTRA_TEXT, setAction, setType,
// putExtra) and the engine's player activity, whose current activity starts plain-text sends.
// A send is recorded; in a window its text is also copied to the clipboard with a short notice.
class AndroidRuntime {
public:
    // The engine's player activity class; its static field "currentActivity" is the running activity.
    static constexpr const char* kPlayerActivityClass = "org.tillwick.engine.PlayerActivity";
    // The notice shown after a shared link was copied.
    static constexpr const char* kCopiedNotice = "Link copied to the clipboard";

    // A method of a known class: receives the object and the arguments, returns a value.
    using Method = std::function<AndroidValue(AndroidInstance& self, const std::vector<AndroidValue>& args)>;
    // A class the runtime knows.
    struct ClassDef {
        std::map<std::string, std::string, std::less<>> staticStrings;
        std::map<std::string, std::shared_ptr<AndroidInstance>, std::less<>> staticObjects;
        std::map<std::string, Method, std::less<>> methods;
        bool constructible = true;  // can be created with no constructor arguments
    };

    // The class of that name, or null (no error logged).
    static const ClassDef* FindClass(std::string_view name);
    // A new object of a constructible class, or null with a logged error naming the class.
    static std::shared_ptr<AndroidInstance> Create(std::string_view className);
    // A static string field, or nothing with a logged error naming the class and the field.
    static std::optional<std::string> StaticString(std::string_view className, std::string_view field);
    // A static object field, or null with a logged error naming the class and the field.
    static std::shared_ptr<AndroidInstance> StaticObject(std::string_view className, std::string_view field);
    // Calls a method by name; an unknown method, a null object or wrong arguments log an error
    // naming the class and the method, and give nothing.
    static AndroidValue Call(AndroidInstance* self, std::string_view method, const std::vector<AndroidValue>& args);

    // The newest send requests (kRememberedRequests at most) since the process began (or since
    // ClearRequests), oldest first.
    static constexpr size_t kRememberedRequests = 32;
    static const std::vector<AndroidSendRequest>& SentRequests();
    static void ClearRequests();
    // What happens with a send besides being recorded; the default copies the text to the
    // clipboard and shows the notice unless the run is headless.
    static void SetSendHandler(std::function<void(const AndroidSendRequest&)> handler);

private:
    static std::map<std::string, ClassDef, std::less<>>& Classes();
};

}  // namespace engine
