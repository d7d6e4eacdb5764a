#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One decoded character and where its bytes sit in the source text.
struct Codepoint {
    char32_t value;
    size_t offset;
    size_t length;
};

// UTF-8 decoding that never fails: a malformed or overlong sequence, a surrogate or a
// value past U+10FFFF becomes U+FFFD covering the bytes it spoiled.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    static std::vector<Codepoint> Decode(std::string_view text);
    static void Append(std::string& out, char32_t cp);
};

}  // namespace engine
