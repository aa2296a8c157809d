/*
 * Turns a field's value in a record into the text the grid shows. displayText picks the path: a
 * blob shows only its kind in parentheses, a null shows empty text, and any other value goes by
 * storage kind through valueText to the formatting helpers. formatDate, formatTime and
 * formatScaled are also declared for use on their own.
 */
#include "workbench/DisplayText.h"

#include <cstdio>

namespace dravik {

namespace {

std::string blobText(FieldType type, bool null)
{
    // A blob with a value shows its kind upper-cased, "(MEMO)"; a null blob shows it as named,
    // "(Memo)".
    std::string name = blobKindName(type);
    if (!null)
        for (char& c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    return "(" + name + ")";
}

std::string hexText(std::string_view bytes)
{
    // Two upper-case hex digits per byte: the byte 0x3A gives "3A".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::string floatText(double value)
{
    char buffer[32];
    // Up to 15 significant digits with trailing zeros dropped: 0.1 gives "0.1", 1e20 gives
    // "1e+20".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string valueText(const FieldDef& field, const RecordView& record, std::size_t index)
{
    switch (storageKindOf(field.type)) {
    case StorageKind::float64:
        return floatText(record.asDouble(index));
    case StorageKind::scaled64:
        return formatScaled(record.asInt64(index), field.scale);
    case StorageKind::date:
        return formatDate(record.asDate(index));
    case StorageKind::time:
        return formatTime(record.asTime(index));
    case StorageKind::timeStamp:
        // Date and time are both read from the same field and joined with one blank.
        return formatDate(record.asDate(index)) + " " + formatTime(record.asTime(index));
    case StorageKind::bytes:
        // Only ftBytes and ftVarBytes show as hex; every other type stored as bytes is shown as
        // its raw bytes.
        if (field.type == FieldType::ftBytes || field.type == FieldType::ftVarBytes)
            return hexText(record.asBytes(index));
        return std::string(record.asBytes(index));
    case StorageKind::none:
        return {};
    default:
        if (field.type == FieldType::ftBoolean)
            return record.asInt64(index) != 0 ? "True" : "False";
        return std::to_string(record.asInt64(index));
    }
}

} // namespace

const char* blobKindName(FieldType type)
{
    switch (type) {
    case FieldType::ftMemo:
        return "Memo";
    case FieldType::ftFmtMemo:
        return "FmtMemo";
    case FieldType::ftParadoxOle:
        return "ParadoxOle";
    case FieldType::ftGraphic:
        return "Graphic";
    case FieldType::ftDBaseOle:
        return "dBaseOle";
    case FieldType::ftTypedBinary:
        return "TypedBinary";
    case FieldType::ftOraClob:
        return "HugeClob";
    case FieldType::ftOraBlob:
        return "HugeBlob";
    default:
        return "Blob";
    }
}

std::string formatDate(std::int32_t dayNumber)
{
    const CivilDate date = civilDate(dayNumber);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::string formatTime(std::uint32_t ticks)
{
    // Hours are not wrapped at 24, so more than a day of ticks shows an hour above 23.
    const std::uint32_t seconds = ticks / kTicksPerSecond;
    char buffer[32];
    int n = std::snprintf(
        buffer, sizeof buffer, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    // A fraction is printed in four digits and trailing zeros are cut: 1200 ticks give ".1200",
    // then ".12". A whole second prints no fraction.
    if (const std::uint32_t fraction = ticks % kTicksPerSecond) {
        n += std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), ".%04u", fraction);
        while (buffer[n - 1] == '0')
            buffer[--n] = '\0';
    }
    return buffer;
}

std::string formatScaled(std::int64_t scaled, int scale)
{
    const bool negative = scaled < 0;
    // Magnitude in unsigned arithmetic so that the smallest int64 has one too.
    const std::uint64_t magnitude
        = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::string digits = std::to_string(magnitude);
    // A scale of zero or below prints the plain integer; no digits are shifted.
    if (scale <= 0)
        return (negative ? "-" : "") + digits;
    const auto width = static_cast<std::size_t>(scale);
    // Pads so that at least one digit precedes the point: -5 at scale 2 becomes "005", then
    // "0.05", then "-0.05"; 12345 at scale 2 gives "123.45".
    if (digits.size() <= width)
        digits.insert(0, width + 1 - digits.size(), '0');
    digits.insert(digits.size() - width, ".");
    return (negative ? "-" : "") + digits;
}

std::string displayText(const FieldDef& field, const RecordView& record, std::size_t index)
{
    // Blobs are checked before nulls, so a null blob still shows its kind instead of empty text.
    if (isBlobType(field.type))
        return blobText(field.type, record.isNull(index));
    if (record.isNull(index))
        return {};
    return valueText(field, record, index);
}

} // namespace dravik
