/*
 * Plays whole campaigns with a bot in the player's place and measures them. RunAutoplay sets up
 * the stores, the frame driver and the optional recorder and frame log once, then runs one
 * Campaign per loop over them. In each turn of Campaign::Play the bot thinks, the driver runs one
 * frame, and that frame's times join the lists in the shared AutoplayReport. When a level ends,
 * its share of those lists is cut out by frame number. The recording and the report are written
 * only after the last campaign, once the driver is closed.
 */
#include "app/autoplay/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Runtime.h"
#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/Bot.h"
#include "app/autoplay/FrameLog.h"
#include "app/replay/FrameDriver.h"
#include "app/replay/Recorder.h"
#include "app/replay/RunStart.h"
#include "app/replay/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LevelContent.h"
#include "game/state/LevelNumbering.h"

namespace tillwick {
namespace {

using Clock = std::chrono::steady_clock;

// A level gets this much game time before the bot is judged stuck (the clock of any level is shorter).
constexpr double kLevelGiveUpSeconds = 900;
// Menus and loading between levels, in game-independent frames, before the bot is judged stuck.
constexpr int64_t kMenuGiveUpFrames = 60 * 120;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The result is cut at 63 characters, which the buffer allows. Fixed(12.34, 1) gives "12.3".
std::string Fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// The caller passes the log's size from the moment counting began, so older entries are left out:
// with from 40 and 43 entries, numbers 40 to 42 are looked at. A log shorter than from gives 0.
int CountErrors(size_t from) {
    const auto& entries = engine::Log::Entries();
    int n = 0;
    for (size_t i = from; i < entries.size(); ++i) n += entries[i].level == engine::LogLevel::Error;
    return n;
}

// How many events of each device reached the game, as the input applied them.
std::string InputTally() {
    using Kind = engine::RawInputEvent::Kind;
    // The counts are indexed by the number of the event kind, so one device's total is the sum
    // over its kinds.
    const auto& n = engine::Input::AppliedCounts();
    auto count = [&n](std::initializer_list<Kind> kinds) {
        uint64_t sum = 0;
        for (Kind k : kinds) sum += n[static_cast<size_t>(k)];
        return std::to_string(sum);
    };
    // Connecting or removing a pad counts as a pad event too, so the pad figure can be above zero
    // without a button pressed.
    return count({Kind::Key}) + " key, " + count({Kind::PadButton, Kind::PadAxis, Kind::PadAdded, Kind::PadRemoved}) +
           " pad, " + count({Kind::MouseMove, Kind::MouseButton}) + " mouse, " + count({Kind::Touch, Kind::TouchMove}) +
           " touch events";
}

std::string LevelName(int level) {
    return std::string(LevelNumbering::CropName(LevelNumbering::CropGroup(level))) + " " +
           LevelNumbering::JobName(LevelNumbering::JobOf(level));
}

// One campaign: from the splash, or straight into the first level of the range.
struct Campaign {
    // Everything here is borrowed from RunAutoplay, which keeps it alive across all loops. Only
    // the loop number differs from one campaign to the next.
    Runtime& runtime;
    FrameDriver& driver;
    const Options& o;
    // Null when no recording was asked for.
    Recorder* recorder;
    AutoplayReport& report;
    FrameLog& frameLog;
    int loop;

    // Rows are kept only for a report that was asked for: a soak of many campaigns measures the
    // game's memory, not the report's.
    bool KeepsReport() const { return !o.report.empty(); }

    // Runs one campaign and returns whether as many levels were won as the range holds. The loop
    // ends when the game is closed, when the bot has finished, or when it is judged stuck; the
    // summary is printed in all three cases. A stuck bot ends the whole campaign, so the levels
    // after that one are not tried and the result is false unless the wins already make up the
    // range.
    bool Play() {
        std::vector<int> levels;
        for (int l = o.levelsFrom; l <= o.levelsTo; ++l) levels.push_back(l);
        autoplay::WorldView view(runtime.engine());
        // An input name that is not known falls back to the pad.
        autoplay::Controls controls(autoplay::InputModeNamed(o.input).value_or(autoplay::InputMode::Pad), &view);
        autoplay::Bot bot(view, controls, levels, o.vehicle);
        // Here -1 means that no level was given. RunAutoplay hands the recorder the same value, so
        // a recording notes the start that was played.
        StartAt(o.levelsGiven ? o.levelsFrom : -1);
        // The first scene comes up with the next frame; the bot looks from then on.
        const double startDt = driver.NextFrameTime();
        // Every frame time is noted before its frame runs, this first one included, so that the
        // recording has one time for each frame driven. A frame added without this call would
        // shift all the later ones.
        if (recorder) recorder->NoteFrameTime(startDt);
        driver.Frame(startDt);

        const auto started = Clock::now();
        auto levelWall = started;
        double levelGame = engine::Time::GameTime();
        // The start-up frame above is neither counted nor measured. From here each frame adds one
        // to frame and one entry to each of the report's three lists, so frame is also their
        // length; cutting out a level's share relies on that.
        int64_t levelFrame = 0, frame = 0, sinceProgress = 0;
        bool wasInLevel = false;
        int won = 0, played = 0;
        float gameDt = 0;
        const size_t logFrom = engine::Log::Entries().size();
        while (true) {
            // The bot decides on what the last frame left behind, and gets the game time that
            // frame took; before the first turn this is 0.
            bot.Think(gameDt);
            const double before = engine::Time::GameTime();
            const double dt = driver.NextFrameTime();
            if (recorder) recorder->NoteFrameTime(dt);
            frameLog.BeforeFrame();
            engine::FrameEvents::Take();  // what the bot's own look did is not the frame's
            const bool open = driver.Frame(dt);
            const engine::FrameRecord happened = engine::FrameEvents::Take();
            report.frameMillis.push_back(driver.LastFrameTimes().work * 1000.0);
            report.presentMillis.push_back(driver.LastFrameTimes().present * 1000.0);
            report.scales.push_back(driver.RenderScale());
            // Measured on the game's clock rather than taken from dt, so the bot is told how far
            // the game really moved.
            gameDt = static_cast<float>(engine::Time::GameTime() - before);
            ++frame;
            // Closing the game adds no lost level; the campaign simply has fewer wins than wanted,
            // unless all were in already.
            if (!open) {
                std::cout << "autoplay: the game was closed" << std::endl;
                break;
            }
            // The level's clocks start on the change from outside to inside a level. Pressing
            // restart after a loss takes the bot out of the level for a moment, so a second try is
            // timed from its own beginning.
            if (bot.InLevel() && !wasInLevel) {
                levelWall = Clock::now();
                levelGame = engine::Time::GameTime();
                levelFrame = frame;
            }
            wasInLevel = bot.InLevel();
            // The row is put together only for an open log, so a run without one does not pay for
            // listing the meshes. Frames outside a level carry -1 for both level and frame number;
            // the first frame seen in a level is 0.
            if (frameLog.IsOpen())
                frameLog.AfterFrame(
                    {bot.InLevel() ? bot.CurrentLevel() : -1, bot.InLevel() ? frame - levelFrame : -1,
                     driver.RenderScale(), driver.Renderer() ? HeaviestMeshes(driver.Renderer()->LastDrawList()) : ""},
                    driver.LastFrameTimes(), happened);
            ++sinceProgress;
            // Taking the result also clears it, so a level is entered once even though its closing
            // dialog stays up for many frames.
            if (auto r = bot.TakeResult()) {
                ++played;
                won += r->won ? 1 : 0;
                AutoplayReport::Level entry{loop,
                                            r->level,
                                            r->won,
                                            engine::Time::GameTime() - levelGame,
                                            frame - levelFrame,
                                            Seconds(Clock::now() - levelWall),
                                            r->clock,
                                            r->vehicle,
                                            r->fenceContacts,
                                            r->fenceSeconds,
                                            r->reversals};
                // The level's frames: from the first frame in the level to this one.
                const auto from = [&](const auto& all) {
                    using Values = std::vector<double>;
                    // With levelFrame 100 and frame 700 this takes entries 100 to 699, which are
                    // 600 values, the same number as entry.frames. The minimum keeps the start
                    // within the list.
                    const auto first = all.begin() + std::min<int64_t>(levelFrame, std::ssize(all));
                    // Copies into doubles whatever the list holds, because the scales are floats
                    // and Percentile takes doubles.
                    return Values(first, all.end());
                };
                const std::vector<double> levelFrames = from(report.frameMillis);
                const std::vector<double> levelPresents = from(report.presentMillis);
                const std::vector<double> levelScales = from(report.scales);
                entry.frameMedianMs = AutoplayReport::Percentile(levelFrames, 0.5);
                entry.frameP95Ms = AutoplayReport::Percentile(levelFrames, 0.95);
                entry.presentMedianMs = AutoplayReport::Percentile(levelPresents, 0.5);
                entry.presentP95Ms = AutoplayReport::Percentile(levelPresents, 0.95);
                // A share of 0 picks the smallest value.
                entry.lowestScale = static_cast<float>(AutoplayReport::Percentile(levelScales, 0));
                entry.medianScale = static_cast<float>(AutoplayReport::Percentile(levelScales, 0.5));
                if (KeepsReport()) report.levels.push_back(entry);
                std::string shown;  // what only a window has: the present and the 3D scale
                if (driver.mode() != FrameDriver::Mode::Headless) {
                    shown.append(", present ").append(Fixed(entry.presentMedianMs, 1)).append(" / ");
                    shown.append(Fixed(entry.presentP95Ms, 1)).append(" ms, 3D scale ");
                    shown.append(Fixed(entry.medianScale, 2)).append(" (lowest ");
                    shown.append(Fixed(entry.lowestScale, 2)).append(")");
                }
                std::cout << "level " << r->level << " (" << LevelName(r->level) << "): " << (r->won ? "won" : "lost")
                          << " in " << Fixed(entry.gameSeconds, 1) << " s of game time, "
                          << (r->clock.empty() ? std::string("no clock") : r->clock + " left on the clock") << ", "
                          << entry.frames << " frames, " << Fixed(entry.wallSeconds, 2) << " s wall"
                          << (r->coins.empty() ? std::string() : ", " + r->coins + " coins in all")
                          << (r->vehicle >= 0 ? ", vehicle " + std::to_string(r->vehicle) : std::string()) << ", "
                          << r->fenceContacts << " fence contacts (" << Fixed(r->fenceSeconds, 1) << " s), "
                          << r->reversals << " reversals, frames " << Fixed(entry.frameMedianMs, 1) << " / "
                          << Fixed(entry.frameP95Ms, 1) << " ms (median / 95th percentile)" << shown << std::endl;
                // Only a result restarts this count, so it runs on through the frames of a level.
                // That is why the stuck check below uses it only outside levels.
                sinceProgress = 0;
            }
            // Asked before the stuck check, so a bot that is done but waits past the menu limit in
            // a menu ends the campaign without being entered as a lost level.
            if (bot.Settled() || (bot.Done() && sinceProgress > kMenuGiveUpFrames)) break;  // the last Next has landed
            // In a level the limit is game time, so a slow machine does not make the bot look
            // stuck. Outside it is 7200 frames, which is two minutes at 60 frames a second.
            const bool stuckInLevel = bot.InLevel() && engine::Time::GameTime() - levelGame > kLevelGiveUpSeconds;
            if (stuckInLevel || (!bot.InLevel() && sinceProgress > kMenuGiveUpFrames)) {
                std::cout << "level " << bot.CurrentLevel() << " (" << LevelName(bot.CurrentLevel())
                          << "): lost, the bot is stuck " << bot.Doing() << std::endl;
                ++played;
                // The fields after the clock keep their defaults in this row, so vehicle is -1 and
                // the frame figures are 0.
                if (KeepsReport())
                    report.levels.push_back({loop, bot.CurrentLevel(), false, engine::Time::GameTime() - levelGame,
                                             frame - levelFrame, Seconds(Clock::now() - levelWall), ""});
                break;
            }
        }
        AutoplayReport::Loop summary{
            loop, won, played, Seconds(Clock::now() - started), ResidentBytes(), CountErrors(logFrom), HeapBytes()};
        if (KeepsReport()) report.loops.push_back(summary);
        // Both ends count, so levels 3 to 5 make 3. A level lost once and then won adds 2 to
        // played but 1 to won, so the comparison is with won.
        const int wanted = o.levelsTo - o.levelsFrom + 1;
        std::cout << "autoplay" << (o.loops > 1 ? " loop " + std::to_string(loop) : std::string()) << ": " << won
                  << " of " << wanted << " levels won, " << frame << " frames, " << Fixed(summary.wallSeconds, 2)
                  << " s wall, resident " << Fixed(static_cast<double>(summary.residentBytes) / (1024.0 * 1024.0), 1)
                  << " MiB (heap " << Fixed(static_cast<double>(summary.heapBytes) / (1024.0 * 1024.0), 1) << " MiB), "
                  << summary.errorsLogged << " errors logged" << std::endl;
        std::cout << "autoplay: input " << o.input << ", " << InputTally() << std::endl;
        return won == wanted;
    }
};

}  // namespace

int RunAutoplay(Runtime& runtime, const Options& o) {
    // Without --data-dir the bot plays in a fresh folder of its own, never on the player's progress.
    std::optional<ScratchFolder> scratch;
    // Locals are destroyed in reverse order, so this must stay declared after scratch. It covers
    // the early returns below as well.
    struct CloseStores {  // before the scratch folder goes
        // Stays false with --data-dir, where this function has not opened the stores and so does
        // not close them.
        bool engaged = false;
        ~CloseStores() {
            if (!engaged) return;
            engine::Prefs::Close();
            engine::Analytics::Close();
        }
    } closeStores;
    if (o.dataDir.empty()) {
        scratch.emplace("autoplay");
        if (scratch->path().empty()) {
            std::cerr << "tillwick: " << scratch->error() << "\n";
            return 1;
        }
        closeStores.engaged = true;
        engine::Prefs::Open(scratch->path());
        engine::Analytics::Open(scratch->path());
        std::cout << "autoplay: playing in a fresh data folder, " << scratch->path().string() << std::endl;
    }
    MakeRunRepeatable(o.seed);
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);  // the per-level lines are the output
    FrameDriver driver(runtime, DriverMode(o.headless, o.offscreen), o.fps);
    driver.SetRenderScale(o.renderScale);
    if (auto problem = driver.Open()) {
        std::cerr << "tillwick: " << *problem << "\n";
        return 1;
    }
    std::unique_ptr<Recorder> recorder;
    if (!o.record.empty()) {
        recorder = std::make_unique<Recorder>(runtime.engine());
        if (auto problem = recorder->Begin({o.seed, o.fps, o.levelsGiven ? o.levelsFrom : -1, o.testAds})) {
            std::cerr << "tillwick: " << *problem << "\n";
            return 1;
        }
    }
    // A vehicle to buy: its price from the content's vehicle table, given as coins at the start.
    int vehiclePrice = 0;
    if (o.vehicle > 0) {
        const FarmContentResult farm = LoadFarmContent(GamePlayContentFile());
        if (!farm.content) {
            std::cerr << "tillwick: " << farm.error << "\n";
            return 1;
        }
        // Vehicles are numbered from 0, so a table of 5 accepts up to 4. The number is above 0
        // here, which makes the cast harmless.
        if (static_cast<size_t>(o.vehicle) >= farm.content->vehicles.size()) {
            std::cerr << "tillwick: --vehicle " << o.vehicle << ": the garage has vehicles 0 to "
                      << farm.content->vehicles.size() - 1 << "\n";
            return 1;
        }
        vehiclePrice = farm.content->vehicles[static_cast<size_t>(o.vehicle)].price;
    }
    FrameLog frameLog;
    if (!o.frameLog.empty())
        if (auto problem = frameLog.Open(o.frameLog)) {
            std::cerr << "tillwick: " << *problem << "\n";
            return 1;
        }
    AutoplayReport report;
    report.mode = driver.mode() == FrameDriver::Mode::Headless    ? "headless"
                  : driver.mode() == FrameDriver::Mode::Offscreen ? "offscreen"
                                                                  : "windowed";
    bool allWon = true;
    for (int loop = 1; loop <= o.loops; ++loop) {
        if (loop > 1) {
            // Each campaign starts from fresh settings, as from a fresh data folder.
            engine::Prefs::DeleteAll();
            engine::Application::ClearQuitRequest();
            // Old entries would otherwise pile up over the loops and count in the memory figures.
            engine::Log::Clear();
        }
        // Frame times are kept for the last campaign only (its capacity is reused), so that
        // memory measures the game, not the report.
        report.frameMillis.clear();
        // The three lists must be cleared together. Each campaign counts its frames from 0 again
        // and uses one index for all of them, so leftovers would put an older campaign's frames
        // into a level's figures.
        report.presentMillis.clear();
        report.scales.clear();
        if (o.vehicle > 0 && o.levelsGiven) {
            // Straight into a level, past the garage: the vehicle is owned and chosen already.
            engine::Prefs::SetInt("Unlocked" + std::to_string(o.vehicle), o.vehicle);
            engine::Prefs::SetInt("ChosenVehicle", o.vehicle);
        } else if (o.vehicle > 0) {
            // The price is added to the coins already held, so 500 coins and a price of 2000 make
            // 2500. The bot still has to step through the garage and buy the vehicle itself.
            engine::Prefs::SetInt("TotalScore", engine::Prefs::GetInt("TotalScore") + vehiclePrice);
        }
        Campaign campaign{runtime, driver, o, recorder.get(), report, frameLog, loop};
        // Play stands on the left so that it runs in every loop; with allWon first, one lost
        // campaign would skip all the later ones.
        allWon = campaign.Play() && allWon;
    }
    driver.Close();
    if (recorder) {
        // A recording that cannot be finished returns 1 even when every level was won.
        if (auto problem = recorder->Finish(o.record)) {
            std::cerr << "tillwick: " << *problem << "\n";
            return 1;
        }
    }
    if (!frameLog.Close()) {
        std::cerr << "tillwick: cannot write the frame log " << o.frameLog << "\n";
        return 1;
    }
    if (!o.report.empty()) {
        std::ofstream out(o.report, std::ios::binary | std::ios::trunc);
        out << report.Json();
        if (!out) {
            std::cerr << "tillwick: cannot write the report " << o.report << "\n";
            return 1;
        }
    }
    return allWon ? 0 : 1;
}

}  // namespace tillwick
