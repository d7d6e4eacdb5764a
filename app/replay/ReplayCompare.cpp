/*
 * Compares what a recording holds with what a replay produced, and words the first difference for
 * the user. Digests and events are compared by position, contents before lengths, so an early
 * divergence is reported rather than the differing count it may cause. Stored keys are matched by
 * name instead.
 */
#include "app/replay/ReplayCompare.h"

#include <algorithm>
#include <map>

namespace tillwick {

std::optional<std::string> DigestDifference(const std::vector<StateDigest>& recorded,
                                            const std::vector<StateDigest>& replayed) {
    const size_t n = std::min(recorded.size(), replayed.size());
    for (size_t i = 0; i < n; ++i)
        if (!(recorded[i] == replayed[i]))
            return "the state differs at second " + std::to_string(recorded[i].second) + ":\n  recorded " +
                   recorded[i].Text() + "\n  replayed " + replayed[i].Text();
    if (recorded.size() != replayed.size())
        return "the recording holds " + std::to_string(recorded.size()) + " state digests, the replay took " +
               std::to_string(replayed.size());
    return std::nullopt;
}

std::optional<std::string> EventDifference(const std::vector<std::string>& recorded,
                                           const std::vector<std::string>& replayed) {
    // Only the common length is compared here; the checks after the loop deal with the longer
    // list.
    const size_t n = std::min(recorded.size(), replayed.size());
    for (size_t i = 0; i < n; ++i)
        if (recorded[i] != replayed[i])
            return "analytics event " + std::to_string(i + 1) + " differs: recorded \"" + recorded[i] +
                   "\", replayed \"" + replayed[i] + "\"";
    // Here n is the length of the shorter list, so recorded[n] is the first event missing. With 5
    // recorded and 3 replayed, event 4 is named, counting from 1.
    if (recorded.size() > n)
        return "the replay did not send analytics event " + std::to_string(n + 1) + " \"" + recorded[n] + "\"";
    if (replayed.size() > n) return "the replay sent an extra analytics event \"" + replayed[n] + "\"";
    return std::nullopt;
}

std::optional<std::string> KeyDifference(const std::vector<StoredKey>& recorded,
                                         const std::vector<StoredKey>& replayed) {
    // The maps point into the two arguments, which outlive them. Sorting by key makes the report
    // independent of the input order; if a key occurs twice, the later entry counts.
    std::map<std::string, const StoredKey*> want, got;
    for (const StoredKey& k : recorded) want[k.key] = &k;
    for (const StoredKey& k : replayed) got[k.key] = &k;
    for (const auto& [key, k] : want) {
        auto it = got.find(key);
        if (it == got.end())
            return "the stored key " + key + " is missing after the replay (recorded " + k->Text() + ")";
        if (!(*it->second == *k))
            return "the stored key " + key + " differs: recorded " + k->Text() + ", replayed " + it->second->Text();
    }
    // Shared keys have already been compared, so only keys unknown to the recording are left to
    // find.
    for (const auto& [key, k] : got)
        if (!want.count(key)) return "the replay stored a key the recording did not: " + k->Text();
    return std::nullopt;
}

}  // namespace tillwick
