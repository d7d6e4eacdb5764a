#include "engine/store/PowerCutRun.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PowerCutVfs.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

using Values = std::map<std::string, std::variant<std::int32_t, float>>;
using Clock = std::chrono::steady_clock;

// The workload's keys and what they hold now.
struct Model {
    Values values;
    bool changed = false;
    template <typename T>
    void Set(Store& store, const std::string& key, T v) {
        if constexpr (std::is_same_v<T, float>)
            store.SetFloat(key, v);
        else
            store.SetInt(key, v);
        const auto it = values.find(key);
        if (it != values.end() && it->second == Values::mapped_type(v)) return;
        values[key] = v;
        changed = true;
    }
};

Values Read(const Store& store, const Values& shape) {
    Values out;
    for (const auto& [key, v] : shape) {
        if (!store.HasKey(key)) continue;
        if (std::holds_alternative<std::int32_t>(v))
            out[key] = store.GetInt(key);
        else
            out[key] = store.GetFloat(key);
    }
    return out;
}

constexpr double kFrameMs = 1000.0 / 60.0;

}  // namespace

PowerCutRun::Report PowerCutRun::Run(const Options& o) {
    Report report;
    std::mt19937_64 rng(o.seed);
    LogCapture quiet;  // the cut makes the store log its failed writes
    const std::filesystem::path dir = "/powercut";
    for (int round = 0; round < o.rounds; ++round) {
        PowerCutVfs::Reset();
        Clock::time_point now{};
        int frame = 0;
        const int frames = 60 + static_cast<int>(rng() % 600);  // 1 to 11 s of play
        // Where the power goes: somewhere among the operations such a run makes.
        const std::uint64_t cutAt = 1 + rng() % (static_cast<std::uint64_t>(frames) / 2 + 20);
        Model model;
        // Every state the values went through, with its frame; the store may come back as any
        // of them from the last acknowledged commit on, and as nothing else.
        std::vector<std::pair<int, Values>> history{{-1, {}}};
        size_t acknowledged = 0;
        {
            Store store([&now] { return now; });
            store.Open(dir, PowerCutVfs::kName, o.sync);
            PowerCutVfs::CutAt(cutAt);
            std::uint64_t commits = store.TransactionsCommitted();
            for (; frame < frames && !PowerCutVfs::IsCut(); ++frame) {
                now += std::chrono::microseconds(16667);
                if (rng() % 4 == 0) model.Set(store, "Volume", static_cast<float>(rng() % 11) / 10.0f);
                if (rng() % 40 == 0) model.Set(store, "TotalScore", static_cast<std::int32_t>(frame * 10));
                if (rng() % 60 == 0) model.Set(store, "lvl_lockstate" + std::to_string(rng() % 25), std::int32_t{0});
                if (model.changed) history.emplace_back(frame, model.values);
                model.changed = false;
                store.Tick();
                if (store.TransactionsCommitted() != commits) {
                    commits = store.TransactionsCommitted();
                    acknowledged = history.size() - 1;
                }
            }
            if (!PowerCutVfs::IsCut()) continue;  // the run ended first: no cut this round
            // The process dies with the power: nothing more reaches the file (the layer refuses it).
        }
        const int cutFrame = frame - 1;
        ++report.cuts;
        PowerCutVfs::PowerBack(o.keepSomeUnsynced ? &rng : nullptr);

        Store reopened([&now] { return now; });
        const bool opened = reopened.Open(dir, PowerCutVfs::kName, o.sync);
        auto problem = [&](const std::string& what) {
            if (report.firstProblem.empty()) report.firstProblem = "round " + std::to_string(round + 1) + ": " + what;
        };
        if (!opened || reopened.Notice()) {
            ++report.corrupt;
            problem(reopened.Notice() ? reopened.Notice()->Text() : "the store did not open");
            continue;
        }
        const Values found = Read(reopened, model.values);
        size_t match = history.size();
        for (size_t i = history.size(); i-- > 0;)
            if (history[i].second == found) {
                match = i;
                break;
            }
        if (match == history.size()) {
            ++report.inconsistent;
            problem("the values read back match no state the game wrote");
            continue;
        }
        if (match < acknowledged) {
            ++report.lostAcknowledged;
            problem("a commit that had returned was lost");
        }
        if (match + 1 < history.size())
            report.worstLossMs = std::max(report.worstLossMs, (cutFrame - history[match + 1].first) * kFrameMs);
    }
    PowerCutVfs::Reset();
    return report;
}

}  // namespace engine
