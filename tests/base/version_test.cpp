/*
 * Checks that versions of two to four numbers parse and print unchanged.
 */
#include "base/version.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(Version, KeepsAndComparesTheNumbersGiven) {
    for (const char* text : {"1.2", "6.1.0", "1.2.3.4"}) EXPECT_EQ(Version::Parse(text).ToString(), text);
    for (const char* text : {"", "1", "1.", "1.-2", "1.2b", "1.2.3.4.5"}) EXPECT_FALSE(Version::TryParse(text)) << text;
    // A missing number sorts before a zero.
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    // Parts compare as numbers: 9 before 10.
    EXPECT_LT(Version::Parse("1.9.9"), Version::Parse("1.10"));
}

}  // namespace
}  // namespace sw
