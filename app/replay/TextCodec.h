#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tillwick {

// The small text helpers of the recording format.

// Spaces, control bytes, '%' and bytes above 0x7e become %XX, so any text is one word.
std::string Escape(std::string_view text);
// Undoes Escape; a malformed %XX stays as it is.
std::string Unescape(std::string_view word);
// Hexadecimal floating point ("0x1.8p+1"): reads back to the same bits.
std::string ExactFloat(float value);
std::string ExactDouble(double value);
// Nine significant digits: enough for a float to read back to the same bits, and readable.
std::string ReadableFloat(float value);
// FNV-1a, 64 bits.
uint64_t Checksum(std::string_view bytes);
// Lines without their ending ("\n" or "\r\n").
std::vector<std::string> SplitLines(std::string_view text);
// Words separated by spaces or tabs.
std::vector<std::string> SplitWords(std::string_view line);

}  // namespace tillwick
