#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's web addresses, kept as configuration in the "links" resource
// (assets/resources/links.json), never in code.
class GameLinks {
public:
    // The name of the resource that holds the addresses.
    static constexpr const char* kResource = "links";

    // The address under a key ("storePage", "developerPage", "privacyPolicy"), or nothing
    // (with an error logged naming the file and the key) when it cannot be read.
    static std::optional<std::string> Get(std::string_view key);
    // The addresses of a list entry ("promotions"); empty, with an error logged, when unreadable.
    static std::vector<std::string> List(std::string_view key);
    // Opens the address under a key in the browser (only http, https and mailto are let through);
    // false when there is no such address or it was refused.
    static bool Open(std::string_view key);
};
