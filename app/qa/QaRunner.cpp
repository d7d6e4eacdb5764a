/*
 * Plays a parsed script line by line: Run hands each line to Execute, which acts on the engine or
 * passes an expectation to Expect. Simulated time moves only through Frame, which steps the
 * engine, advances the script's clock and enforces the timeout. A failed expectation is counted by
 * Check and the script goes on, while a step that cannot be carried out throws and ends it.
 * Cursors into the log, event and url records let an expectation see only what came after the
 * previous one of its kind.
 */
#include "app/qa/QaRunner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "app/qa/QaWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIScreen.h"

namespace tillwick {
namespace {

using engine::GameObject;

// The whole string has to be used up, so "1.5s" is refused, and the finite test turns away "inf"
// and "nan", which strtod itself accepts. `out` is written even when the answer is false.
bool ToDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Streams print six significant digits by default, so 2.0 reads "2" and 1.23456789 reads
// "1.23457". Two values that Compare tells apart can therefore look alike in a report.
std::string Num(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Compares with one of == != < <= > >=; floats within 1e-4 for == and !=.
bool Compare(double found, const std::string& op, double expected, bool isFloat) {
    // 0.3 stored as a float and widened to double is about 0.300000012, which an exact == against
    // 0.3 would reject. The tolerance also widens <= and >=, so 1.00005 passes "<= 1", while < and
    // > stay exact. Whole numbers get no tolerance.
    const double eps = isFloat ? 1e-4 : 0.0;
    if (op == "==") return std::abs(found - expected) <= eps;
    if (op == "!=") return std::abs(found - expected) > eps;
    if (op == "<") return found < expected;
    if (op == "<=") return found <= expected + eps;
    if (op == ">") return found > expected;
    if (op == ">=") return found >= expected - eps;
    return false;
}

// Keep this list in step with Compare, which answers false for an operator it does not know: one
// accepted only here would make its expectation fail whatever the value.
bool IsOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// `ok` is what tells an unknown word from a real "info", since both return Info.
engine::LogLevel LevelOf(const std::string& w, bool& ok) {
    ok = true;
    if (w == "error") return engine::LogLevel::Error;
    if (w == "warning") return engine::LogLevel::Warning;
    if (w == "info") return engine::LogLevel::Info;
    ok = false;
    return engine::LogLevel::Info;
}

}  // namespace

QaRunner::QaRunner(engine::Engine& engine, std::ostream& out, int fps) : engine_(engine), out_(out), fps_(fps) {
    // Starting at the present ends keeps whatever was recorded before the runner existed from
    // satisfying, or breaking, the script's first expectations.
    logCursor_ = engine::Log::Entries().size();
    eventCursor_ = engine::Analytics::Events().size();
    urlCursor_ = engine::Application::OpenedUrls().size();
}

int QaRunner::Run(const QaScript& script) {
    // A script that did not parse runs none of its lines, not even those before the error, and
    // counts as one failure.
    if (script.error) {
        out_ << "script error: " << *script.error << "\n";
        ++failed_;
    } else {
        for (const QaLine& line : script.lines) {
            try {
                // StepError does not derive from std::exception, so it needs its own handler.
                // Either kind ends the script, because later lines would build on a step that did
                // not happen, and the summary is still printed.
                Execute(line);
            } catch (const StepError& e) {
                out_ << "line " << line.number << ": " << line.text << "\n  step failed: " << e.message << "\n";
                ++failed_;
                break;
            } catch (const std::exception& e) {
                out_ << "line " << line.number << ": " << line.text << "\n  step failed: " << e.what() << "\n";
                ++failed_;
                break;
            }
        }
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    out_.flush();
    return failed_ == 0 ? 0 : 1;
}

// Every command that lets time pass comes through here, so the clock and the engine cannot drift
// apart. At 60 fps each call adds 1/60 s.
void QaRunner::Frame() {
    const double dt = 1.0 / fps_;
    engine_.Step(dt);
    clock_ += dt;
    // The limit is measured from the start of the script, not from the timeout command: "timeout
    // 10" given at 4 s leaves 6 s. The small margin stops rounding in the summed clock from
    // tripping a script that ends exactly on the limit. Commands that step no frame never reach
    // this test.
    if (timeout_ >= 0 && clock_ > timeout_ + 1e-9)
        throw StepError{"timeout: the script ran longer than " + Num(timeout_) + " s"};
}

// Does not throw, so one run can report several failed expectations. A passing one is counted
// silently.
void QaRunner::Check(const QaLine& line, bool ok, const std::string& expected, const std::string& found) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << "line " << line.number << ": " << line.text << "\n  expected " << expected << ", found " << found << "\n";
}

// Searches the active scene and the kept one together and insists on exactly one match. An
// ambiguous name fails with the path of each candidate, which the script can use instead, rather
// than acting on whichever came first.
engine::GameObject& QaRunner::Object(const std::string& nameOrPath) const {
    std::vector<GameObject*> all = engine_.ActiveScene().FindAll(nameOrPath);
    for (GameObject* o : engine_.KeptScene().FindAll(nameOrPath)) all.push_back(o);
    if (all.empty()) throw StepError{"no object '" + nameOrPath + "'"};
    if (all.size() > 1) {
        std::string paths;
        for (GameObject* o : all) paths += "\n    " + o->Path();
        throw StepError{"several objects are called '" + nameOrPath + "':" + paths};
    }
    return *all.front();
}

// TARGET is tried first as a behaviour class name and then, if no live behaviour has that class,
// as an object name or path. A class name therefore wins over an object called the same.
void QaRunner::Call(const std::vector<std::string>& w) {
    if (w.size() < 3 || w.size() > 4) throw StepError{"usage: call TARGET OPERATION [INT]"};
    int argument = 0;
    if (w.size() == 4 && !ToInt(w[3], argument)) throw StepError{"'" + w[3] + "' is not a whole number"};
    const std::string& target = w[1];
    const std::string& op = w[2];
    // A behaviour class name: the one live behaviour of that class on an active object.
    std::vector<engine::Component*> byClass;
    // Disabled, inactive and destroyed behaviours are passed over, so a spare copy on a hidden
    // object does not make the class name ambiguous.
    for (engine::Scene* s : {&engine_.ActiveScene(), &engine_.KeptScene()})
        for (const auto& o : s->Objects())
            for (const auto& c : o->Components())
                if (target == c->ClassName() && c->isActiveAndEnabled() && !o->IsDestroyed())
                    byClass.push_back(c.get());
    engine::Component* chosen = nullptr;
    if (byClass.size() > 1) throw StepError{"several live " + target + " behaviours"};
    if (byClass.size() == 1) {
        chosen = byClass.front();
    } else {
        // Here the first component that has the operation is taken, in component order, without
        // asking whether it is enabled.
        GameObject& object = Object(target);
        for (const auto& c : object.Components())
            if (c->Methods()->Find(op)) {
                chosen = c.get();
                break;
            }
        if (!chosen) throw StepError{"no behaviour on '" + object.Path() + "' has an operation '" + op + "'"};
    }
    // The class-name route has not looked at operations yet, so a missing one is caught here,
    // before the entry is used.
    const engine::MethodEntry* m = chosen->Methods()->Find(op);
    if (!m) throw StepError{std::string(chosen->ClassName()) + " has no operation '" + op + "'"};
    // Without this test an operation that needs a number would quietly run with the initial 0.
    if (m->takesInt && w.size() != 4) throw StepError{op + " takes a whole number"};
    engine::Engine::Guard(chosen, op.c_str(), [&] { m->call(*chosen, argument); });
}

// touch down ID X Y, touch move ID X Y, touch up ID: a finger on the screen, in pixels.
void QaRunner::Touch(const std::vector<std::string>& w) {
    static const char* kUsage = "usage: touch down ID X Y | touch move ID X Y | touch up ID";
    if (w.size() < 3) throw StepError{kUsage};
    const std::string& what = w[1];
    int id = 0;
    if (!ToInt(w[2], id) || id < 0) throw StepError{"'" + w[2] + "' is not a finger number (0 or more)"};
    // Looked up once for all three forms: "down" needs the finger to be absent, "move" and "up"
    // need it to be present.
    const auto held = fingers_.find(id);
    if (what == "up") {
        if (w.size() != 3) throw StepError{kUsage};
        if (held == fingers_.end()) throw StepError{"finger " + w[2] + " is not down"};
        // The script gives no place for "up", so the finger lifts where it was last put. The entry
        // must be erased after this call, which still reads the position from it.
        engine::Input::SimulateTouch(id, held->second, false);
        fingers_.erase(held);
        return;
    }
    if ((what != "down" && what != "move") || w.size() != 5) throw StepError{kUsage};
    double x = 0, y = 0;
    if (!ToDouble(w[3], x) || !ToDouble(w[4], y)) throw StepError{"X Y must be numbers of pixels"};
    const glm::vec2 screen = engine::UIScreen::Size();
    // The edges count as on the screen: on one 1280 wide, x = 1280 is accepted and 1281 is not.
    if (x < 0 || y < 0 || x > screen.x || y > screen.y)
        throw StepError{"(" + w[3] + ", " + w[4] + ") is off the " + Num(screen.x) + "x" + Num(screen.y) + " screen"};
    const glm::vec2 at(static_cast<float>(x), static_cast<float>(y));
    if (what == "down") {
        if (held != fingers_.end()) throw StepError{"finger " + w[2] + " is already down"};
        engine::Input::SimulateTouch(id, at, true);
        fingers_[id] = at;
    } else {
        if (held == fingers_.end()) throw StepError{"finger " + w[2] + " is not down"};
        engine::Input::SimulateTouchMove(id, at);
        // Remembering the new place is what makes a later "up" lift there and not where the finger
        // first went down.
        held->second = at;
    }
}

// A finger pressed and lifted at the centre of a named control, one frame apart.
void QaRunner::Tap(const std::string& nameOrPath) {
    std::string problem;
    // Unlike click, which presses the button component directly, this refuses a control that is
    // covered or off the screen and then goes through simulated touch input.
    const auto at = qa::TapPoint(Object(nameOrPath), problem);
    if (!at) throw StepError{problem};
    int64_t finger = 100;  // clear of the fingers a script numbers itself
    while (fingers_.count(finger)) ++finger;
    // The finger is not entered in fingers_, as it is lifted again before the method returns. If
    // the script already holds 100, the loop above has picked 101.
    engine::Input::SimulateTouch(finger, *at, true);
    // With no frame between press and release, the engine would never step while the finger is
    // down. The second Frame lets the release be stepped too before the script's next line.
    Frame();
    engine::Input::SimulateTouch(finger, *at, false);
    Frame();
}

// Reading the first word without a check relies on the parser, which drops lines that have no
// words. Arguments are validated before a command acts, so a malformed line leaves the engine as
// it was.
void QaRunner::Execute(const QaLine& line) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    // The count includes the command word itself: "wait 2" is two words.
    auto need = [&](size_t n, const char* usage) {
        if (w.size() != n) throw StepError{std::string("usage: ") + usage};
    };
    if (cmd == "scene") {
        need(2, "scene NAME|NUMBER");
        int index = 0;
        // A whole number is taken as an index, so a scene whose name is just digits cannot be
        // reached by name here.
        const bool ok = ToInt(w[1], index) ? engine::SceneManager::LoadScene(index)
                                           : engine::SceneManager::LoadScene(w[1]);
        if (!ok) throw StepError{"no scene '" + w[1] + "' in the build list"};
        Frame();
    } else if (cmd == "frames") {
        need(2, "frames N");
        int n = 0;
        if (!ToInt(w[1], n) || n < 0) throw StepError{"'" + w[1] + "' is not a number of frames"};
        for (int i = 0; i < n; ++i) Frame();
    } else if (cmd == "wait") {
        need(2, "wait SECONDS");
        double s = 0;
        if (!ToDouble(w[1], s) || s < 0) throw StepError{"'" + w[1] + "' is not a number of seconds"};
        // Runs whole frames until the time is covered, so it can overshoot by part of one: at 60
        // fps, 0.5 s takes 30 frames and 0.51 s takes 31. The margin in the loop keeps a sum that
        // lands a hair under the target from costing an extra frame.
        const double until = clock_ + s;
        while (clock_ + 1e-9 < until) Frame();
    } else if (cmd == "timeout") {
        need(2, "timeout SECONDS");
        // Parsed straight into the member; a refused value throws at once, so no later frame runs
        // with it. A limit already passed is noticed at the next frame.
        if (!ToDouble(w[1], timeout_) || timeout_ < 0) throw StepError{"'" + w[1] + "' is not a number of seconds"};
    } else if (cmd == "call") {
        Call(w);
    } else if (cmd == "click") {
        need(2, "click OBJECT");
        GameObject& o = Object(w[1]);
        if (auto problem = qa::Click(o)) throw StepError{*problem};
    } else if (cmd == "touch") {
        Touch(w);
    } else if (cmd == "tap") {
        need(2, "tap NAME");
        Tap(w[1]);
    } else if (cmd == "key") {
        need(3, "key down|up|tap KEY");
        const SDL_Keycode key = engine::Input::KeyFromName(w[2]);
        if (key == SDLK_UNKNOWN) throw StepError{"unknown key '" + w[2] + "'"};
        if (w[1] == "down" || w[1] == "up") {
            engine::Input::SimulateKey(key, w[1] == "down");
        } else if (w[1] == "tap") {
            // One frame runs with the key down. The release gets no frame of its own, so it is
            // first stepped by whichever later command advances time, unlike the end of a screen
            // tap.
            engine::Input::SimulateKey(key, true);
            Frame();
            engine::Input::SimulateKey(key, false);
        } else {
            throw StepError{"usage: key down|up|tap KEY"};
        }
    } else if (cmd == "hold") {
        need(3, "hold KEY SECONDS");
        const SDL_Keycode key = engine::Input::KeyFromName(w[1]);
        double s = 0;
        if (key == SDLK_UNKNOWN) throw StepError{"unknown key '" + w[1] + "'"};
        if (!ToDouble(w[2], s) || s < 0) throw StepError{"'" + w[2] + "' is not a number of seconds"};
        engine::Input::SimulateKey(key, true);
        // Rounds to frames as wait does. With 0 seconds the loop does not run, and the key goes
        // down and up with no frame between.
        const double until = clock_ + s;
        while (clock_ + 1e-9 < until) Frame();
        engine::Input::SimulateKey(key, false);
    } else if (cmd == "set") {
        if (w.size() != 4) throw StepError{"usage: set int|float|static KEY VALUE"};
        if (w[1] == "int") {
            int v = 0;
            if (!ToInt(w[3], v)) throw StepError{"'" + w[3] + "' is not a whole number"};
            engine::Prefs::SetInt(w[2], v);
        } else if (w[1] == "float") {
            double v = 0;
            if (!ToDouble(w[3], v)) throw StepError{"'" + w[3] + "' is not a number"};
            // Narrowing to float here is one reason a later "expect float" needs Compare's
            // tolerance: 0.1 does not come back as the same double.
            engine::Prefs::SetFloat(w[2], static_cast<float>(v));
        } else if (w[1] == "static") {
            int v = 0;
            if (!ToInt(w[3], v)) throw StepError{"'" + w[3] + "' is not a whole number"};
            // A static's name can be refused, so a misspelt one stops the script at this line.
            if (!engine::Statics::Set(w[2], v)) throw StepError{"no static '" + w[2] + "'"};
        } else {
            throw StepError{"usage: set int|float|static KEY VALUE"};
        }
    } else if (cmd == "offline") {
        need(2, "offline on|off");
        if (w[1] != "on" && w[1] != "off") throw StepError{"usage: offline on|off"};
        engine::Reachability::SetForcedOffline(w[1] == "on");
    } else if (cmd == "move") {
        need(5, "move OBJECT X Y Z");
        double x, y, z;
        if (!ToDouble(w[2], x) || !ToDouble(w[3], y) || !ToDouble(w[4], z)) throw StepError{"X Y Z must be numbers"};
        qa::Teleport(Object(w[1]), glm::vec3(x, y, z));
    } else if (cmd == "expect") {
        Expect(line, w);
    } else {
        throw StepError{"unknown command '" + cmd + "'"};
    }
}

// `k` is the index of the kind word, 1 normally and 2 after "no"; `argc` counts the words after
// it. For `expect no log error "boom"` that gives k = 2 and argc = 2. Each branch checks argc
// before reading further words.
void QaRunner::Expect(const QaLine& line, const std::vector<std::string>& w) {
    if (w.size() < 2) throw StepError{"usage: expect WHAT ..."};
    bool negate = false;
    size_t k = 1;
    if (w[1] == "no") {
        negate = true;
        k = 2;
        // Only the kinds that search a record of past happenings can be negated. The size test
        // comes first because w[2] is read after it.
        if (w.size() < 3 || (w[2] != "log" && w[2] != "event" && w[2] != "url"))
            throw StepError{"usage: expect no log|event|url ..."};
    }
    const std::string& what = w[k];
    auto argc = w.size() - k - 1;

    if (what == "int" || what == "float" || what == "static" || what == "timescale" || what == "fill") {
        const bool isTimescale = what == "timescale";
        if ((isTimescale && argc != 2) || (!isTimescale && argc != 3))
            throw StepError{"usage: expect " + what + (isTimescale ? " OP VALUE" : " NAME OP VALUE")};
        // The time scale has no NAME, so its operator and value sit one word earlier: w[2] and
        // w[3] in "expect timescale == 0", but w[3] and w[4] in "expect int coins >= 5".
        const std::string& op = w[isTimescale ? k + 1 : k + 2];
        const std::string& valueText = w[isTimescale ? k + 2 : k + 3];
        double expected = 0;
        if (!IsOp(op)) throw StepError{"'" + op + "' is not one of == != < <= > >="};
        if (!ToDouble(valueText, expected)) throw StepError{"'" + valueText + "' is not a number"};
        double found = 0;
        bool isFloat = true;
        if (what == "int") {
            found = engine::Prefs::GetInt(w[k + 1]);
            isFloat = false;
        } else if (what == "float") {
            found = engine::Prefs::GetFloat(w[k + 1]);
        } else if (what == "static") {
            auto v = engine::Statics::Get(w[k + 1]);
            if (!v) throw StepError{"no static '" + w[k + 1] + "'"};
            found = *v;
            isFloat = false;
        } else if (isTimescale) {
            found = engine::Time::TimeScale();
        } else {
            auto fill = qa::FillOf(Object(w[k + 1]));
            if (!fill) throw StepError{"'" + w[k + 1] + "' has no image with a fill amount"};
            found = *fill;
        }
        Check(line, Compare(found, op, expected, isFloat), op + " " + valueText, Num(found));
    } else if (what == "active" || what == "inactive") {
        if (argc != 1) throw StepError{"usage: expect " + what + " OBJECT"};
        // Object throws when nothing has the name, so a missing object stops the script and does
        // not pass as "inactive".
        const bool active = Object(w[k + 1]).activeInHierarchy();
        Check(line, active == (what == "active"), what, active ? "active" : "inactive");
    } else if (what == "text") {
        if (argc != 2) throw StepError{"usage: expect text OBJECT \"TEXT\""};
        auto text = qa::TextOf(Object(w[k + 1]));
        if (!text) throw StepError{"'" + w[k + 1] + "' has no text widget"};
        // The whole text must match exactly, unlike log and url expectations, which look for a
        // part.
        Check(line, *text == w[k + 2], "\"" + w[k + 2] + "\"", "\"" + *text + "\"");
    } else if (what == "scene") {
        if (argc != 1) throw StepError{"usage: expect scene NAME"};
        const std::string& name = engine_.ActiveScene().name();
        Check(line, name == w[k + 1], w[k + 1], name);
    } else if (what == "log") {
        if (argc != 2) throw StepError{"usage: expect [no] log error|warning|info \"PART\""};
        bool ok = false;
        const engine::LogLevel level = LevelOf(w[k + 1], ok);
        if (!ok) throw StepError{"usage: expect [no] log error|warning|info \"PART\""};
        const auto& entries = engine::Log::Entries();
        bool seen = false;
        // Taking the smaller of the two keeps the start within the list should it have become
        // shorter than the cursor.
        for (size_t i = std::min(logCursor_, entries.size()); i < entries.size(); ++i)
            if (entries[i].level == level && entries[i].text.find(w[k + 2]) != std::string::npos) seen = true;
        // The cursor moves to the end whether or not the line was found, and for the negated form
        // too. Two expectations in a row with no step between them therefore do not search the
        // same lines: the second sees only newer ones.
        logCursor_ = entries.size();
        // `negate` flips the verdict: a found line passes the plain form and fails the "no" form.
        Check(line, seen != negate, (negate ? "no " : "") + w[k + 1] + " line with \"" + w[k + 2] + "\"",
              seen ? "one" : "none");
    } else if (what == "event") {
        if (argc < 1) throw StepError{"usage: expect [no] event NAME [PARAM=VALUE]..."};
        std::vector<std::pair<std::string, std::string>> params;
        for (size_t i = k + 2; i < w.size(); ++i) {
            // Splits at the first equals sign, so "a=b=c" means a with the value "b=c". An empty
            // value is allowed, an empty name is not.
            const size_t eq = w[i].find('=');
            if (eq == std::string::npos || eq == 0) throw StepError{"'" + w[i] + "' is not PARAM=VALUE"};
            params.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
        }
        const auto& events = engine::Analytics::Events();
        bool seen = false;
        std::string recent;
        for (size_t i = std::min(eventCursor_, events.size()); i < events.size(); ++i) {
            if (events[i].Matches(w[k + 1], params)) seen = true;
            // Every event since the cursor is described, matching or not, so a failure shows what
            // was sent instead.
            recent += (recent.empty() ? "" : "; ") + events[i].Describe();
        }
        eventCursor_ = events.size();
        Check(line, seen != negate, (negate ? "no event " : "event ") + w[k + 1],
              recent.empty() ? std::string("no events") : recent);
    } else if (what == "url") {
        if (argc != 1) throw StepError{"usage: expect [no] url \"PART\""};
        const auto& urls = engine::Application::OpenedUrls();
        bool seen = false;
        std::string recent;
        for (size_t i = std::min(urlCursor_, urls.size()); i < urls.size(); ++i) {
            if (urls[i].find(w[k + 1]) != std::string::npos) seen = true;
            recent += (recent.empty() ? "" : " ") + urls[i];
        }
        // Consumed like log lines and events, with a cursor of its own, so checking one kind does
        // not use up another.
        urlCursor_ = urls.size();
        Check(line, seen != negate, (negate ? "no url with " : "url with ") + w[k + 1],
              recent.empty() ? std::string("none opened") : recent);
    } else {
        throw StepError{"unknown expectation '" + what + "'"};
    }
}

}  // namespace tillwick
