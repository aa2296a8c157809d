/*
 * Builds SqlColumn descriptions for tests, each named "V". Each helper starts from sqlColumn and
 * sets only the fields its kind uses.
 */
#pragma once

#include "connection/SqlColumn.h"

namespace dravik::test {

// Column descriptions as the driver gives them, named "V".
inline SqlColumn sqlColumn(SqlColumnKind kind)
{
    SqlColumn c;
    c.name = "V";
    c.kind = kind;
    return c;
}

inline SqlColumn textColumn(int length, bool fixed, int bytesPerCharacter = 1)
{
    SqlColumn c = sqlColumn(SqlColumnKind::Text);
    c.length = length;
    // The byte length is derived from the character length; for example, 10 characters at 3 bytes
    // each gives 30.
    c.byteLength = length * bytesPerCharacter;
    c.fixedLength = fixed;
    return c;
}

inline SqlColumn decimalColumn(int precision, int scale)
{
    SqlColumn c = sqlColumn(SqlColumnKind::Bcd);
    c.precision = precision;
    c.scale = scale;
    return c;
}

inline SqlColumn blobColumn(bool isText)
{
    SqlColumn c = sqlColumn(SqlColumnKind::Blob);
    c.textBlob = isText;
    return c;
}

} // namespace dravik::test
