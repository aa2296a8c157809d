/*
 * Helpers for building and printing byte buffers: hexBytes turns spaced hex text into bytes, hexOf
 * prints bytes back as uppercase spaced hex so that mismatches read clearly in failure output,
 * ascii copies the characters of text as bytes, and operator+ joins two buffers.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik::test {

using Bytes = std::vector<std::uint8_t>;

// "96 19 E0 BD" to bytes; blanks and line breaks are ignored.
inline Bytes hexBytes(std::string_view text)
{
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        // Only blanks and '\n' are skipped; any other character counts as a digit.
        if (c == ' ' || c == '\n')
            continue;
        digits += c;
        if (digits.size() == 2) {
            // Each completed pair of digits becomes one byte. A lone digit left at the end is
            // never pushed.
            bytes.push_back(std::uint8_t(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

inline std::string hexOf(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Two digits, a blank and the terminating NUL fill all four chars.
    char digits[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        text += digits;
    }
    // Drops the trailing blank, so two bytes print as "00 FF" and not "00 FF ".
    if (!text.empty())
        text.pop_back();
    return text;
}

inline Bytes ascii(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace dravik::test
