/*
 * Checks which texts the number and truth value parsers accept, and whether a refusal is reported
 * as a bad form or as a number too large.
 */
#include "base/parse.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/error.h"

namespace sw {
namespace {

TEST(Parse, TellsBadIntegersFromLargeOnes) {
    EXPECT_EQ(ParseInt(" +42\n"), 42);
    EXPECT_EQ(ParseInt("-2147483648"), -2147483648);
    EXPECT_EQ(ParseLong("2147483648"), 2147483648);
    EXPECT_THROW(ParseInt("2147483648"), OverflowError);
    // The Try form does not tell the two failures apart.
    EXPECT_EQ(TryParseInt("2147483648"), std::nullopt);
    // The last text is too large as well, but its stray letter makes it a bad form first.
    for (const char* text : {"", "-", "+-1", "1.0", "1,000", "1 2", "0x10", "99999999999x"}) {
        EXPECT_THROW(ParseInt(text), FormatError) << text;
    }
}

TEST(Parse, ReadsFloatingNumbers) {
    EXPECT_EQ(ParseDouble(" -1,234.5 "), -1234.5);
    EXPECT_EQ(ParseDouble("1.5E+20"), 1.5e20);
    EXPECT_EQ(ParseFloat(".1"), 0.1f);
    // A number too small for the type becomes 0, while one too large throws.
    EXPECT_EQ(ParseFloat("1e-60"), 0);
    EXPECT_EQ(ParseDouble("1e-99999999999"), 0);
    EXPECT_TRUE(std::isinf(ParseDouble("-Infinity")));
    EXPECT_THROW(ParseFloat("1e39"), OverflowError);
    for (const char* text : {"", ".", ",1", "--1", "1.2,3", "1e", "inf", "0x1p3", "1f"}) {
        EXPECT_THROW(ParseDouble(text), FormatError) << text;
    }
}

TEST(Parse, ReadsTruthValuesInAnyCase) {
    EXPECT_TRUE(ParseBool(" tRUE "));
    EXPECT_EQ(TryParseBool("False"), std::optional(false));
    EXPECT_THROW(ParseBool("1"), FormatError);
}

}  // namespace
}  // namespace sw
