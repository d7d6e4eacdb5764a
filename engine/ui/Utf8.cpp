/*
 * Converts between UTF-8 bytes and codepoints without failing: whatever is not valid becomes the
 * replacement character. Decode records the offset and length of each piece, and the pieces cover
 * the input without gaps, so a caller can slice the original bytes.
 */
#include "engine/ui/Utf8.h"

namespace engine {

std::vector<Codepoint> Utf8::Decode(std::string_view s) {
    std::vector<Codepoint> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        char32_t cp = 0;
        // The smallest value that needs this many bytes; anything lower is an overlong form and is
        // rejected below.
        char32_t minimum = 0;
        if (b0 < 0x80) {
            len = 1;
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            len = 2;
            cp = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3;
            cp = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4;
            cp = b0 & 0x07;
            minimum = 0x10000;
        }
        // A length of 0 means a stray continuation byte or an impossible lead byte. That, or a
        // sequence cut off by the end of input, consumes one byte.
        bool ok = len > 0 && i + len <= s.size();
        size_t used = 1;
        for (size_t k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
            cp = (cp << 6) | (b & 0x3F);
            // Counts only the bytes that belonged together, so the one that broke the sequence is
            // read again: E2 82 41 yields one replacement of length 2, then the letter A.
            used = k + 1;
        }
        if (ok) used = len;
        // Surrogates and values past U+10FFFF are well-formed bit patterns but not characters, so
        // the whole sequence becomes one replacement.
        ok = ok && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back({ok ? cp : kReplacement, i, used});
        i += used;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Replacing these first keeps the output valid UTF-8 and guarantees that four bytes are
    // enough.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example, U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine
