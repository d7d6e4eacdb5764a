/*
 * Looks up web addresses in a JSON resource and opens them. Get and List both go through Load,
 * which reads and parses the resource afresh on each call and hands on a document only when it is
 * an object holding the key. An entry of the wrong type is logged with Where and comes back as an
 * empty result.
 */
#include "game/level/GameLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"

namespace {

std::string Where(std::string_view key) {
    return "resource '" + std::string(GameLinks::kResource) + "' (" +
           engine::Resources::PathFor(GameLinks::kResource).string() + "), entry '" + std::string(key) + "'";
}

// The parsed resource, or nothing (logged) when it is missing or not a JSON object.
std::optional<nlohmann::json> Load(std::string_view key) {
    const auto text = engine::Resources::LoadText(GameLinks::kResource);
    if (!text) return std::nullopt;  // LoadText has said why
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // line tests.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Cannot read " + Where(key) + ": the file is not a JSON object");
        return std::nullopt;
    }
    // Get and List index a const document, where nlohmann's operator[] requires the key to exist;
    // this check gives them that guarantee.
    if (!doc.contains(key)) {
        engine::Log::Error("Cannot read " + Where(key) + ": no such entry");
        return std::nullopt;
    }
    return doc;
}

}  // namespace

std::optional<std::string> GameLinks::Get(std::string_view key) {
    const auto doc = Load(key);
    if (!doc) return std::nullopt;
    const auto& value = (*doc)[std::string(key)];
    if (!value.is_string() || value.get<std::string>().empty()) {
        engine::Log::Error("Cannot read " + Where(key) + ": it is not an address text");
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::vector<std::string> GameLinks::List(std::string_view key) {
    const auto doc = Load(key);
    if (!doc) return {};
    const auto& value = (*doc)[std::string(key)];
    std::vector<std::string> out;
    if (value.is_array())
        for (const auto& entry : value)
            if (entry.is_string()) out.push_back(entry.get<std::string>());
    // The list is taken whole or not at all: three entries with one number among them give two
    // texts, 2 differs from 3, and nothing is returned. An empty array passes and gives an empty
    // list without an error.
    if (!value.is_array() || out.size() != value.size()) {
        engine::Log::Error("Cannot read " + Where(key) + ": it is not a list of address texts");
        return {};
    }
    return out;
}

bool GameLinks::Open(std::string_view key) {
    const auto url = Get(key);
    return url && engine::Application::OpenURL(*url);
}
