/*
 * Keeps an in-memory table of classes and answers lookups, creations and method calls by name
 * against it. A caller reads the player class's current activity, fills an intent through its
 * setters and passes it to startActivity; Call finds the method through the object's class name
 * and has Fits check the arguments before the method body runs. StartActivity turns the intent
 * into a request, records it and then hands it to the send handler. The table, the recorded
 * requests and the handler are function-local statics with no lock, shared by the whole process.
 */
#include "engine/android/AndroidRuntime.h"

#include <SDL2/SDL.h>

#include "engine/android/CopiedNotice.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"

namespace engine {
namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
constexpr const char* kExtraText = "android.intent.extra.TEXT";

std::vector<AndroidSendRequest>& Requests() {
    static std::vector<AndroidSendRequest> requests;
    return requests;
}

// The default send handler. The notice says the link was copied, so it is shown only once SDL has
// accepted the text; a headless run does neither.
void CopyAndNotify(const AndroidSendRequest& request) {
    if (Application::Headless()) return;
    // The order matters: without SDL's video subsystem the clipboard call is not tried at all.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(request.text.c_str()) != 0) {
        Log::Warning(std::string("The shared link could not be copied to the clipboard: ") + SDL_GetError());
        return;
    }
    CopiedNotice::Show(AndroidRuntime::kCopiedNotice);
}

// Holds CopyAndNotify from first use; SetSendHandler assigns through the returned reference.
std::function<void(const AndroidSendRequest&)>& Handler() {
    static std::function<void(const AndroidSendRequest&)> handler = CopyAndNotify;
    return handler;
}

// The argument at index as a string, or nothing.
const std::string* StringArg(const std::vector<AndroidValue>& args, size_t index) {
    return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

// Hands back the same object, not a copy, so chained setters act on one instance. shared_from_this
// needs the instance to be owned by a shared_ptr, which is why objects here are made with
// make_shared.
AndroidValue Self(AndroidInstance& self) { return self.shared_from_this(); }

// A method taking one string and setting a field, returning the object (as the builder calls do).
AndroidRuntime::Method Setter(std::string field) {
    return [field](AndroidInstance& self, const std::vector<AndroidValue>& args) -> AndroidValue {
        // The argument is dereferenced unchecked: Fits has already matched the call against the
        // method's "s" row, so a setter added to the table needs such a row too.
        self.fields[field] = *StringArg(args, 0);
        return Self(self);
    };
}

// An absent key gives an empty string, so a request does not tell a missing subject or text from
// an empty one.
std::string ExtraOf(const AndroidInstance& intent, std::string_view key) {
    for (const auto& [k, v] : intent.extras)
        if (k == key) return v;
    return {};
}

// Relies on the "o" row of the signatures: Fits has refused a missing, non-object or null
// argument, so both dereferences hold. An intent with no action, or one other than SEND, is logged
// and not recorded.
AndroidValue StartActivity(AndroidInstance&, const std::vector<AndroidValue>& args) {
    const auto* intent = std::get_if<std::shared_ptr<AndroidInstance>>(&args[0]);
    const AndroidInstance& in = **intent;
    const auto action = in.fields.find("action");
    if (action == in.fields.end() || action->second != kActionSend) {
        Log::Error("android.app.Activity.startActivity: no activity handles the action '" +
                   (action == in.fields.end() ? std::string() : action->second) + "'");
        return {};
    }
    const auto type = in.fields.find("type");
    AndroidSendRequest request{type == in.fields.end() ? std::string() : type->second, ExtraOf(in, kExtraSubject),
                               ExtraOf(in, kExtraText), in.extras.size()};
    // Only the recent ones are read: a player may share without end.
    auto& sent = Requests();
    // Makes room before adding, so the list never passes the limit. With 32 remembered, the range
    // ends 31 before the end, one request is erased and the push brings the count back to 32.
    if (sent.size() >= AndroidRuntime::kRememberedRequests)
        sent.erase(sent.begin(), sent.end() - static_cast<std::ptrdiff_t>(AndroidRuntime::kRememberedRequests - 1));
    sent.push_back(request);
    Log::Info("Share request sent: " + request.type + ", subject \"" + request.subject + "\", text \"" + request.text +
              "\"");
    // Runs after the request is recorded, so a handler that reads SentRequests finds this one as
    // the newest.
    if (Handler()) Handler()(request);
    return {};
}

// Which argument kinds each method takes: 's' string, 'o' object.
struct Signature {
    const char* method;
    const char* args;
};
// Rows are matched by method name alone, without the class, so methods of the same name in two
// classes would share one row.
constexpr Signature kSignatures[] = {{"setAction", "s"}, {"setType", "s"}, {"putExtra", "ss"}, {"startActivity", "o"}};

bool Fits(std::string_view method, const std::vector<AndroidValue>& args, std::string& expected) {
    for (const auto& s : kSignatures) {
        if (method != s.method) continue;
        const std::string_view kinds = s.args;
        // The description is built before any check, so each refusal below can report it; putExtra
        // gives "2 arguments (string, string)".
        expected = std::to_string(kinds.size()) + (kinds.size() == 1 ? " argument" : " arguments") + " (";
        for (size_t i = 0; i < kinds.size(); ++i)
            expected += std::string(i ? ", " : "") + (kinds[i] == 's' ? "string" : "object");
        expected += ")";
        if (args.size() != kinds.size()) return false;
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == 's' && !std::holds_alternative<std::string>(args[i])) return false;
            if (kinds[i] == 'o') {
                const auto* o = std::get_if<std::shared_ptr<AndroidInstance>>(&args[i]);
                if (!o || !*o) return false;
            }
        }
        return true;
    }
    // A method with no row is accepted with whatever arguments it was given, and must check them
    // itself.
    return true;
}

}  // namespace

// Built once, on the first lookup, by the lambda. Each class's string constants, static objects
// and methods have to be registered here to be found by name.
std::map<std::string, AndroidRuntime::ClassDef, std::less<>>& AndroidRuntime::Classes() {
    static std::map<std::string, ClassDef, std::less<>> classes = [] {
        std::map<std::string, ClassDef, std::less<>> c;
        ClassDef& intent = c[kIntent];
        intent.staticStrings = {
            {"ACTION_SEND", kActionSend}, {"EXTRA_SUBJECT", kExtraSubject}, {"EXTRA_TEXT", kExtraText}};
        intent.methods["setAction"] = Setter("action");
        intent.methods["setType"] = Setter("type");
        intent.methods["putExtra"] = [](AndroidInstance& self, const std::vector<AndroidValue>& args) -> AndroidValue {
            self.extras.emplace_back(*StringArg(args, 0), *StringArg(args, 1));
            return Self(self);
        };

        ClassDef& activity = c[kActivity];
        activity.constructible = false;
        activity.methods["startActivity"] = StartActivity;

        ClassDef& player = c[kPlayerActivityClass];
        player.constructible = false;
        // Made directly because Create refuses this class. The table keeps the one instance, so
        // each read of currentActivity gives the same object; its class name is the plain
        // activity's, which is where Call finds startActivity.
        auto current = std::make_shared<AndroidInstance>();
        current->className = kActivity;
        player.staticObjects["currentActivity"] = current;
        return c;
    }();
    return classes;
}

const AndroidRuntime::ClassDef* AndroidRuntime::FindClass(std::string_view name) {
    const auto& classes = Classes();
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = classes.find(name);
    return it == classes.end() ? nullptr : &it->second;
}

std::shared_ptr<AndroidInstance> AndroidRuntime::Create(std::string_view className) {
    const ClassDef* def = FindClass(className);
    if (!def) {
        Log::Error("Android class '" + std::string(className) + "' is unknown to this runtime");
        return nullptr;
    }
    if (!def->constructible) {
        Log::Error("Android class '" + std::string(className) + "' cannot be created without arguments");
        return nullptr;
    }
    auto object = std::make_shared<AndroidInstance>();
    object->className = std::string(className);
    return object;
}

std::optional<std::string> AndroidRuntime::StaticString(std::string_view className, std::string_view field) {
    const ClassDef* def = FindClass(className);
    if (!def) {
        Log::Error("Android class '" + std::string(className) + "' is unknown to this runtime");
        return std::nullopt;
    }
    const auto it = def->staticStrings.find(field);
    if (it == def->staticStrings.end()) {
        Log::Error("Android class '" + std::string(className) + "' has no static string field '" + std::string(field) +
                   "'");
        return std::nullopt;
    }
    return it->second;
}

std::shared_ptr<AndroidInstance> AndroidRuntime::StaticObject(std::string_view className, std::string_view field) {
    const ClassDef* def = FindClass(className);
    if (!def) {
        Log::Error("Android class '" + std::string(className) + "' is unknown to this runtime");
        return nullptr;
    }
    const auto it = def->staticObjects.find(field);
    if (it == def->staticObjects.end()) {
        Log::Error("Android class '" + std::string(className) + "' has no static object field '" + std::string(field) +
                   "'");
        return nullptr;
    }
    return it->second;
}

// An unknown class and an unknown method end in the same error, since both leave the method
// pointer null. Each failure returns the empty value, which a wrapper turns into a null object.
AndroidValue AndroidRuntime::Call(AndroidInstance* self, std::string_view method,
                                  const std::vector<AndroidValue>& args) {
    if (!self) {
        Log::Error("Android method '" + std::string(method) + "' called on a null object");
        return {};
    }
    const std::string where = self->className + "." + std::string(method);
    const Method* call = nullptr;
    if (const ClassDef* def = FindClass(self->className)) {
        const auto it = def->methods.find(method);
        if (it != def->methods.end()) call = &it->second;
    }
    if (!call) {
        Log::Error("Android method '" + where + "' is unknown to this runtime");
        return {};
    }
    std::string expected;
    if (!Fits(method, args, expected)) {
        std::string given;
        for (size_t i = 0; i < args.size(); ++i) given += (i ? ", " : "") + DescribeAndroidValue(args[i]);
        Log::Error("Android method '" + where + "' takes " + expected + ", given (" + given + ")");
        return {};
    }
    // Reached only with a non-null object and arguments that passed Fits, which the method bodies
    // count on.
    return (*call)(*self, args);
}

const std::vector<AndroidSendRequest>& AndroidRuntime::SentRequests() { return Requests(); }

void AndroidRuntime::ClearRequests() { Requests().clear(); }

void AndroidRuntime::SetSendHandler(std::function<void(const AndroidSendRequest&)> handler) {
    // An empty handler restores the default instead of turning handling off; to do nothing, pass a
    // function that does nothing.
    Handler() = handler ? std::move(handler) : CopyAndNotify;
}

}  // namespace engine
