#pragma once

#include "packet/ColumnDescriptor.h"
#include "packet/PacketCell.h"
#include "platform/CodePage.h"

#include <string>

namespace dravik {

// How the report shows the values of one packet column: numbers in plain
// digits and right-aligned, dates as YYYY-MM-DD, times as HH:MM:SS with the
// milliseconds only when there are some, texts converted from the code page,
// byte strings in hex, a BLOB as its kind name in parentheses ("(MEMO)"), a
// null as the empty text.
class ColumnFormat {
public:
    explicit ColumnFormat(const PacketColumn& column);

    bool rightAligned() const { return rightAligned_; }
    // The value as UTF-8 text. Raises EPacketFormat for a decimal that is none.
    std::string text(const PacketCell& cell, const CodePage& codePage) const;

private:
    enum class Kind {
        Integer,
        Unsigned,
        Boolean,
        Real,
        Decimal,
        Date,
        Time,
        DateTime,
        SqlDateTime,
        Text,
        WideText,
        Bytes,
        Blob,
        Other
    };

    std::string valueText(std::span<const std::uint8_t> bytes, const CodePage& codePage) const;

    Kind kind_ = Kind::Other;
    unsigned width_ = 0;
    bool rightAligned_ = false;
    std::string blobName_;
};

// "2024-02-29" for a packet day number (1 January of year 1 being day 1).
std::string dateText(std::int32_t dayNumber);
// "13:05:09", or "13:05:09.25" when there are milliseconds.
std::string timeText(std::int64_t millisecondOfDay);

} // namespace dravik
