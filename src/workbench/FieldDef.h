#pragma once

#include "workbench/FieldType.h"

#include <cstdint>
#include <string>

namespace dravik {

// Which generated statements may use a field (the write-back reads them).
enum ProviderFlag : std::uint8_t {
    pfInUpdate = 1,
    pfInWhere = 2,
    pfInKey = 4,
    pfHidden = 8,
};

// The description of one column of a result, as the provider hands it over.
struct FieldDef {
    std::string name;
    FieldType type = FieldType::ftUnknown;
    int size = 0; // characters for text, bytes for byte kinds, 0 otherwise
    int precision = 0; // digits of a decimal; display digits of a float
    int scale = 0; // digits after the decimal point of a decimal
    bool required = false;
    bool readOnly = false;
    bool fixedLength = false; // CHAR: values keep their trailing blanks
    std::uint8_t providerFlags = pfInUpdate | pfInWhere;
    std::string origin;
    bool visible = true;

    bool operator==(const FieldDef&) const = default;
};

// Bytes one value takes in a record buffer of the field's type; a text field of
// n characters takes n + 1. The write-back compares it with its 8192 limit.
int dataSize(const FieldDef& field);

// Characters the grid reserves for the field's column.
int displayWidth(const FieldDef& field);

} // namespace dravik
