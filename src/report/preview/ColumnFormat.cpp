/*
 * Turns packet cells into display text for the report preview. A ColumnFormat picks a display kind
 * once from the column's type word, keeping the width for integers; text handles the cell state,
 * and valueText decodes the bytes by kind through the helpers here. Dates go through a March-based
 * Gregorian day count, wide texts from UTF-16 little-endian to UTF-8, decimals through
 * decimalText, and 8-bit texts through the given code page.
 */
#include "report/preview/ColumnFormat.h"

#include "packet/PacketFormat.h"
#include "packet/PacketValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dravik {
namespace {

using namespace typeword;

// The grid's kind names, by the "SUBTYPE" a BLOB column carries.
std::string blobNameOf(const PacketColumn& column)
{
    static constexpr std::pair<std::string_view, const char*> names[]
        = { { "Text", "(MEMO)" }, { "Formatted", "(FMTMEMO)" }, { "Ole", "(PARADOXOLE)" },
              { "Graphics", "(GRAPHIC)" }, { "dBASEOle", "(DBASEOLE)" }, { "TypedBinary", "(TYPEDBINARY)" },
              { "HMemo", "(HUGECLOB)" }, { "HBinary", "(HUGEBLOB)" } };
    // Only parameters named SUBTYPE count, and their value is compared up to its first zero byte,
    // so a trailing terminator does not stop a match; the first known subtype wins, and anything
    // else shows as (BLOB).
    for (const PacketParameter& p : column.parameters) {
        if (p.name != "SUBTYPE")
            continue;
        const std::string_view value(reinterpret_cast<const char*>(p.value.data()), p.value.size());
        for (const auto& [subtype, name] : names)
            if (value.substr(0, value.find('\0')) == subtype)
                return name;
    }
    return "(BLOB)";
}

// Day number to civil date (proleptic Gregorian), 1 January of year 1 being day 1.
void civil(std::int64_t dayNumber, long& year, unsigned& month, unsigned& day)
{
    // 306 is the number of days from 1 March to 31 December, so day 1 becomes z = 306, giving doy
    // 306, mp 10, month 1, day 1 and year 1; the era division rounds negative counts down.
    const std::int64_t z = dayNumber + 306 - 1; // days since 1 March of year 0
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    // Days in January and February belong to the following year in the March-based count.
    year = static_cast<long>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::string hexText(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        // Two uppercase digits per byte, high nibble first: byte 0x0A becomes 0A.
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::string wideText(std::span<const std::uint8_t> bytes)
{
    // Each unit is two bytes, low byte first; an odd last byte is dropped.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    std::string utf8;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // A high surrogate followed by a low one joins into one code point; any other surrogate
        // becomes U+FFFD.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        // UTF-8 takes one byte below 0x80, two below 0x800, three below 0x10000 and four
        // otherwise.
        if (c < 0x80) {
            utf8 += char(c);
        } else if (c < 0x800) {
            utf8 += char(0xC0 | c >> 6);
            utf8 += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += char(0xE0 | c >> 12);
            utf8 += char(0x80 | (c >> 6 & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        } else {
            utf8 += char(0xF0 | c >> 18);
            utf8 += char(0x80 | (c >> 12 & 0x3F));
            utf8 += char(0x80 | (c >> 6 & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

std::string realText(double value)
{
    char buffer[32];
    // At most 15 significant digits in the shorter of fixed and exponent form, so 0.1 prints as
    // 0.1.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

template <typename T> std::string integerText(std::span<const std::uint8_t> bytes)
{
    return std::to_string(fromLittleEndian<T>(bytes));
}

} // namespace

std::string dateText(std::int32_t dayNumber)
{
    long year = 0;
    unsigned month = 0, day = 0;
    civil(dayNumber, year, month, day);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04ld-%02u-%02u", year, month, day);
    return buffer;
}

std::string timeText(std::int64_t millisecondOfDay)
{
    // Hours are not reduced modulo 24, so a value of a day or more prints hours above 23.
    const std::int64_t seconds = millisecondOfDay / 1000;
    char buffer[48];
    int n
        = std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    // Milliseconds print as three digits with trailing zeros stripped: 250 ms gives .25 and 5 ms
    // gives .005; with none, no dot is written.
    if (const auto fraction = millisecondOfDay % 1000) {
        n += std::snprintf(
            buffer + n, sizeof buffer - std::size_t(n), ".%03lld", static_cast<long long>(fraction));
        while (buffer[n - 1] == '0')
            buffer[--n] = '\0';
    }
    return buffer;
}

ColumnFormat::ColumnFormat(const PacketColumn& column)
    : width_(widthOf(column.typeWord))
{
    switch (static_cast<PacketBase>(baseOf(column.typeWord))) {
    case PacketBase::Int:
        kind_ = Kind::Integer;
        break;
    case PacketBase::UInt:
        kind_ = Kind::Unsigned;
        break;
    case PacketBase::Boolean:
        kind_ = Kind::Boolean;
        break;
    case PacketBase::Real:
        // Only 8-byte reals are decoded; other widths show as empty text.
        kind_ = width_ == 8 ? Kind::Real : Kind::Other;
        break;
    case PacketBase::Fixed:
    case PacketBase::FixedFmt:
        kind_ = Kind::Decimal;
        break;
    case PacketBase::Date:
        kind_ = Kind::Date;
        break;
    case PacketBase::Time:
        kind_ = Kind::Time;
        break;
    case PacketBase::DateTime:
        kind_ = Kind::DateTime;
        break;
    case PacketBase::SqlDateTime:
        kind_ = Kind::SqlDateTime;
        break;
    case PacketBase::String:
        kind_ = Kind::Text;
        break;
    case PacketBase::WideString:
        kind_ = Kind::WideText;
        break;
    case PacketBase::Binary:
        // A varying binary with a 4-byte length is a BLOB shown by its kind name; any other binary
        // shows its bytes in hex.
        kind_ = isVarying(column.typeWord) && width_ == 4 ? Kind::Blob : Kind::Bytes;
        break;
    default:
        kind_ = Kind::Other;
    }
    // Only the numeric kinds align right.
    rightAligned_
        = kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Real || kind_ == Kind::Decimal;
    if (kind_ == Kind::Blob)
        blobName_ = blobNameOf(column);
}

std::string ColumnFormat::text(const PacketCell& cell, const CodePage& codePage) const
{
    if (cell.state == CellState::Null)
        return {};
    if (kind_ == Kind::Blob)
        return blobName_; // also for a BLOB that a modified row left unchanged
    // For the other kinds a not-changed cell shows as empty text.
    if (cell.state != CellState::Value)
        return {};
    return valueText(cell.bytes, codePage);
}

std::string ColumnFormat::valueText(std::span<const std::uint8_t> bytes, const CodePage& codePage) const
{
    switch (kind_) {
    case Kind::Integer:
        return width_ == 1 ? integerText<std::int8_t>(bytes)
            : width_ == 2  ? integerText<std::int16_t>(bytes)
            : width_ == 4  ? integerText<std::int32_t>(bytes)
                           : integerText<std::int64_t>(bytes);
    case Kind::Unsigned:
        return width_ == 1 ? integerText<std::uint8_t>(bytes)
            : width_ == 2  ? integerText<std::uint16_t>(bytes)
            : width_ == 4  ? integerText<std::uint32_t>(bytes)
                           : integerText<std::uint64_t>(bytes);
    case Kind::Boolean: {
        // Any non-zero byte makes the value true, whatever the width.
        const bool set = std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; });
        return set ? "True" : "False";
    }
    case Kind::Real:
        return realText(fromLittleEndian<double>(bytes));
    case Kind::Decimal:
        return decimalText(bytes);
    case Kind::Date:
        return dateText(fromLittleEndian<std::int32_t>(bytes));
    case Kind::Time:
        return timeText(fromLittleEndian<std::int32_t>(bytes));
    case Kind::DateTime: {
        const double value = fromLittleEndian<double>(bytes);
        // The value counts milliseconds so that whole days give the day number, and the floor
        // keeps the time part non-negative for values below zero: 90061000 gives day 1 and 3661000
        // ms, printed 0001-01-01 01:01:01.
        const auto day = static_cast<std::int64_t>(std::floor(value / 86400000.0));
        return dateText(std::int32_t(day)) + " " + timeText(std::llround(value - double(day) * 86400000.0));
    }
    case Kind::SqlDateTime: {
        // The date prints from the stored fields without conversion, and the time joins hour,
        // minute and second with the fraction taken as milliseconds.
        const SqlTimeStamp s = decodeSqlTimeStamp(bytes.first<16>());
        char buffer[40];
        std::snprintf(
            buffer, sizeof buffer, "%04d-%02u-%02u", int(s.year), unsigned(s.month), unsigned(s.day));
        const std::int64_t ms = ((std::int64_t(s.hour) * 60 + s.minute) * 60 + s.second) * 1000 + s.fraction;
        return std::string(buffer) + " " + timeText(ms);
    }
    case Kind::Text:
        // The whole span goes to the code page, zero bytes included.
        return codePage.toUtf8({ reinterpret_cast<const char*>(bytes.data()), bytes.size() });
    case Kind::WideText:
        return wideText(bytes);
    case Kind::Bytes:
        return hexText(bytes);
    // BLOBs, which text handles before calling this, and the other kinds give empty text.
    case Kind::Blob:
    case Kind::Other:
        break;
    }
    return {};
}

} // namespace dravik
