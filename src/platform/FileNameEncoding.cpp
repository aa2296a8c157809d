#include "platform/FileNameEncoding.h"

namespace dravik {

namespace {

// Continuation bytes after a lead byte, and the range its second byte must
// fall in (which rules out overlong forms, surrogates and values beyond
// U+10FFFF); zero continuation bytes for a byte that cannot lead.
struct LeadByte {
    int continuations = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

LeadByte leadByte(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return { 1 };
    if (byte == 0xE0)
        return { 2, 0xA0, 0xBF };
    if (byte == 0xED)
        return { 2, 0x80, 0x9F };
    if (byte >= 0xE1 && byte <= 0xEF)
        return { 2 };
    if (byte == 0xF0)
        return { 3, 0x90, 0xBF };
    if (byte == 0xF4)
        return { 3, 0x80, 0x8F };
    if (byte >= 0xF1 && byte <= 0xF3)
        return { 3 };
    return {};
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const LeadByte lead = leadByte(byte);
        if (lead.continuations == 0 || bytes.size() - i <= static_cast<std::size_t>(lead.continuations))
            return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < lead.secondLow || second > lead.secondHigh)
            return false;
        for (int k = 2; k <= lead.continuations; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += 1 + lead.continuations;
    }
    return true;
}

FileNameEncoding::FileNameEncoding(std::string earlierCodeSet)
    : earlier_(std::move(earlierCodeSet))
{
}

std::string FileNameEncoding::toUtf8(std::string_view bytes) const
{
    return isValidUtf8(bytes) ? utf8_.toUtf8(bytes) : earlier_.toUtf8(bytes);
}

std::string FileNameEncoding::fromUtf8(std::string_view utf8) const
{
    return utf8_.fromUtf8(utf8);
}

} // namespace dravik
