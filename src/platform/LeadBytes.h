#pragma once

#include <bitset>

namespace dravik {

// The bytes that begin a character of two or more bytes in a code set. In Big5
// these are 0x81 to 0xFE, and the byte after one may be a Latin letter ("兀" is
// A4 61); a single-byte code set has none.
class LeadBytes {
public:
    LeadBytes() = default; // every character one byte
    explicit LeadBytes(const std::bitset<256>& bytes)
        : bytes_(bytes)
    {
    }

    bool contains(char byte) const { return bytes_[static_cast<unsigned char>(byte)]; }

    // The system code page's, as a Windows program asks the system for them:
    // the window sets them at start-up from its code page, before any other
    // thread runs; until then they are the locale's.
    static const LeadBytes& system();
    static void setSystem(const LeadBytes& leadBytes);

private:
    std::bitset<256> bytes_;
};

} // namespace dravik
