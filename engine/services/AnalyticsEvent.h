#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One parameter value of an analytics event.
using AnalyticsValue = std::variant<int, float, std::string>;
// An event's parameters by name.
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

// The text form of a value, as logs, QA scripts and the funnel show it.
std::string AnalyticsValueText(const AnalyticsValue& value);

// One analytics event as the game sent it.
struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    std::int64_t unixMillis = 0;

    // Whether the parameter exists and equals the text: ints and floats compare as numbers
    // ("level=3", "score=1.5"), text exactly.
    bool ParamMatches(std::string_view key, std::string_view text) const;
    // Whether the name matches and every listed parameter matches.
    bool Matches(std::string_view eventName, const std::vector<std::pair<std::string, std::string>>& expected) const;
    // "LevelStart level=3 mode=easy", for logs and QA failure messages.
    std::string Describe() const;
};

}  // namespace engine
