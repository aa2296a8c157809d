#include "packet/PacketFormat.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

TEST(TypeWord, ColumnAndParameterWords)
{
    EXPECT_FALSE(isColumnTypeWord(0x00130004)); // base 19
    EXPECT_FALSE(isColumnTypeWord(0x00100004)); // base 16
    EXPECT_FALSE(isColumnTypeWord(0x00000004)); // base 0
    EXPECT_FALSE(isColumnTypeWord(0x00820002)); // arrays only as parameters
    EXPECT_FALSE(isColumnTypeWord(0x00490003)); // no 3-byte length prefix
    EXPECT_FALSE(isColumnTypeWord(0x000C0002)); // a structure without its sub-column bit
    EXPECT_TRUE(isParameterTypeWord(0x00820002));
    EXPECT_TRUE(isParameterTypeWord(0x00490002));
    EXPECT_FALSE(isParameterTypeWord(0x00C20002)); // varying array
    EXPECT_FALSE(isParameterTypeWord(0x00800000)); // array of zero-width elements
    EXPECT_FALSE(isParameterTypeWord(0x010C0003));
}

TEST(Subtypes, Names)
{
    EXPECT_EQ(subtypeName(21), "Money");
    EXPECT_EQ(subtypeName(31), "FixedChar");
    EXPECT_EQ(subtypeName(70), "Reference");
    EXPECT_FALSE(subtypeName(0));
    EXPECT_FALSE(subtypeName(32));
}

} // namespace
} // namespace dravik
