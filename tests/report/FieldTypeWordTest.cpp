/*
 * Checks typeWordOf against a table of expected 32-bit words, one per field kind and unit count.
 * Every word in the table must also be accepted by isColumnTypeWord. Kinds that have no word must
 * give a value that tests false. subtypeNumberOf and subtypeName must map memo, blob and autoinc
 * kinds to their names, and integer to 0.
 */
#include "report/FieldTypeWord.h"
#include "packet/PacketFormat.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using enum FieldType;

// `units` is the second argument to typeWordOf. It is 0 for kinds where the table gives one word
// whatever the size.
struct WordCase {
    FieldType kind;
    int units;
    std::uint32_t word;
};

// Used by googletest to print a case in failure messages, as the kind's number and its units, for
// example "1_253".
void PrintTo(const WordCase& c, std::ostream* os)
{
    *os << int(c.kind) << "_" << c.units;
}

class TypeWordTest : public testing::TestWithParam<WordCase> { };

TEST_P(TypeWordTest, MatchesFormat)
{
    EXPECT_EQ(typeWordOf(GetParam().kind, GetParam().units), GetParam().word);
    EXPECT_TRUE(isColumnTypeWord(GetParam().word));
}

// Several kinds share one word. The word also changes with units at fixed points: between 253 and
// 254 for ftString, and between 252 and 253 for ftWideString and ftVarBytes. Each pair sits on
// both sides of that point.
INSTANTIATE_TEST_SUITE_P(Kinds, TypeWordTest,
    testing::Values(WordCase { ftString, 253, 0x00490001 }, WordCase { ftString, 254, 0x00490002 },
        WordCase { ftFixedChar, 1, 0x00490001 }, WordCase { ftGuid, 38, 0x00490001 },
        WordCase { ftWideString, 252, 0x004A0001 }, WordCase { ftWideString, 253, 0x004A0002 },
        WordCase { ftVarBytes, 252, 0x004B0001 }, WordCase { ftVarBytes, 253, 0x004B0002 },
        WordCase { ftBytes, 16, 0x000B0010 }, WordCase { ftSmallint, 0, 0x00010002 },
        WordCase { ftWord, 0, 0x00010002 }, WordCase { ftInteger, 0, 0x00010004 },
        WordCase { ftAutoInc, 0, 0x00010004 }, WordCase { ftLargeint, 0, 0x00010008 },
        WordCase { ftBoolean, 0, 0x00030002 }, WordCase { ftFloat, 0, 0x00040008 },
        WordCase { ftCurrency, 0, 0x00040008 }, WordCase { ftBCD, 15, 0x0005000A },
        WordCase { ftBCD, 0, 0x00050022 }, WordCase { ftBCD, 4, 0x00050004 },
        WordCase { ftFMTBcd, 32, 0x00120012 }, WordCase { ftDate, 0, 0x00060004 },
        WordCase { ftTime, 0, 0x00070004 }, WordCase { ftDateTime, 0, 0x00080008 },
        WordCase { ftTimeStamp, 0, 0x00110010 }, WordCase { ftBlob, 0, 0x004B0004 },
        WordCase { ftMemo, 0, 0x004B0004 }, WordCase { ftGraphic, 0, 0x004B0004 },
        WordCase { ftFmtMemo, 0, 0x004B0004 }, WordCase { ftParadoxOle, 0, 0x004B0004 },
        WordCase { ftDBaseOle, 0, 0x004B0004 }, WordCase { ftTypedBinary, 0, 0x004B0004 },
        WordCase { ftOraBlob, 0, 0x004B0004 }, WordCase { ftOraClob, 0, 0x004B0004 },
        WordCase { ftADT, 3, 0x010C0003 }, WordCase { ftArray, 5, 0x030D0005 },
        WordCase { ftDataSet, 2, 0x050E0002 }, WordCase { ftReference, 2, 0x050E0002 }));

TEST(TypeWord, KindsWithoutWord)
{
    // A unit count of 4 is passed, so the refusal cannot come from a zero size.
    for (FieldType kind : { ftUnknown, ftCursor, ftVariant, ftInterface, ftIDispatch })
        EXPECT_FALSE(typeWordOf(kind, 4)) << int(kind);
}

TEST(Subtypes, NumbersOfKinds)
{
    EXPECT_EQ(subtypeName(subtypeNumberOf(ftMemo)), "Text");
    EXPECT_EQ(subtypeName(subtypeNumberOf(ftBlob)), "Binary");
    EXPECT_EQ(subtypeName(subtypeNumberOf(ftAutoInc)), "Autoinc");
    // A kind with no subtype gives 0.
    EXPECT_EQ(subtypeNumberOf(ftInteger), 0);
}

} // namespace
} // namespace dravik
