#pragma once

#include <cstdint>
#include <string>

namespace dravik {

// Kinds of column the SQL driver reports; the provider maps them onto fields.
enum class SqlColumnKind : std::uint8_t {
    Unknown, // a type the driver does not convert; every value reads as null
    Text,
    Int16,
    Int32,
    Int64,
    Float,
    Bcd, // a scaled integer: value × 10^-scale
    Date,
    Time,
    Timestamp,
    Blob,
    Boolean, // read as an integer: 1 for true, 0 for false
};

// Description of one column of a statement's result.
struct SqlColumn {
    std::string name; // the alias when the statement gives one
    SqlColumnKind kind = SqlColumnKind::Unknown;
    std::int32_t length = 0; // Text: declared length in characters
    std::int32_t byteLength = 0; // Text: the most bytes a value can take, as the server sends it
    bool fixedLength = false; // Text: CHAR rather than VARCHAR
    int precision = 0; // Bcd: decimal digits the storage holds
    int scale = 0; // Bcd: digits after the decimal point
    bool textBlob = false; // Blob: text rather than binary
    bool nullable = true;
    bool readOnly = false;

    friend bool operator==(const SqlColumn&, const SqlColumn&) = default;
};

} // namespace dravik
