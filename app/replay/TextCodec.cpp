/*
 * Turns text and numbers into single words and back, and cuts text into lines and words. Escape
 * and Unescape are a pair: since Escape also encodes the percent sign, its output can be decoded
 * without doubt.
 */
#include "app/replay/TextCodec.h"

#include <cstdio>

namespace tillwick {
namespace {

// Both letter cases are accepted, although Escape writes capitals. The result is 0 to 15, or -1
// for any other character, which Unescape uses as its test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Printf(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Without the unsigned cast, a byte from 0x80 up could be negative and index the digit
        // table out of range.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || c == '%') {
            // The high four bits come first: a space (0x20) becomes "%20" and a percent sign
            // (0x25) becomes "%25".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string Unescape(std::string_view word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        // Two characters must follow the percent sign, so "%4" at the end is copied unchanged.
        // Decoded output is not scanned again: "%2541" gives "%41", not "A".
        if (word[i] == '%' && i + 2 < word.size() && HexDigit(word[i + 1]) >= 0 && HexDigit(word[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(word[i + 1]) * 16 + HexDigit(word[i + 2]));
            i += 2;
        } else {
            out += word[i];
        }
    }
    return out;
}

std::string ExactFloat(float value) { return Printf("%a", static_cast<double>(value)); }
std::string ExactDouble(double value) { return Printf("%a", value); }
std::string ReadableFloat(float value) { return Printf("%.9g", static_cast<double>(value)); }

uint64_t Checksum(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) {
        // The unsigned cast keeps a byte from 0x80 up from changing the upper bits through sign
        // extension, so the sum is the same on every platform.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    // A final newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives
    // "a", "" and "b".
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        pos = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave an empty range, which is not a word.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace tillwick
