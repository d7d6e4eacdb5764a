/*
 * Turns analytics values into text and compares recorded events with expectations given as text.
 * Matches checks the name, then hands each expected pair to ParamMatches, where the type of the
 * stored value decides how the text is read: numbers go through the strict parsers, strings are
 * compared as they are. Describe joins the name with the AnalyticsValueText form of each
 * parameter.
 */
#include "engine/services/AnalyticsEvent.h"

#include <charconv>
#include <iomanip>
#include <locale>
#include <sstream>

namespace engine {
namespace {

// Parsed in the classic locale, so a player's decimal comma never changes what a script means.
bool ParseFloat(std::string_view text, float& out) {
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // The whole text must be a number: "1.5x" leaves the x unread and fails.
    if (in.fail() || (in.peek() != std::char_traits<char>::eof())) return false;
    // Narrowed before the comparison: 0.1 as a double differs from a stored 0.1f, but as a float
    // it is equal.
    out = static_cast<float>(value);
    return true;
}

bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string AnalyticsValueText(const AnalyticsValue& value) {
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::setprecision(7) << *f;
        return out.str();
    }
    return std::get<std::string>(value);
}

bool AnalyticsEvent::ParamMatches(std::string_view key, std::string_view text) const {
    const auto it = params.find(std::string(key));
    if (it == params.end()) return false;
    if (const auto* i = std::get_if<int>(&it->second)) {
        // Compared as numbers, so "03" matches a stored 3, while "3.0" fails because parsing stops
        // at the point.
        int wanted = 0;
        return ParseInt(text, wanted) && wanted == *i;
    }
    if (const auto* f = std::get_if<float>(&it->second)) {
        float wanted = 0;
        return ParseFloat(text, wanted) && wanted == *f;
    }
    return std::get<std::string>(it->second) == text;
}

bool AnalyticsEvent::Matches(std::string_view eventName,
                             const std::vector<std::pair<std::string, std::string>>& expected) const {
    if (name != eventName) return false;
    for (const auto& [key, text] : expected)
        if (!ParamMatches(key, text)) return false;
    return true;
}

std::string AnalyticsEvent::Describe() const {
    std::string out = name;
    for (const auto& [key, value] : params) out += " " + key + "=" + AnalyticsValueText(value);
    return out;
}

}  // namespace engine
