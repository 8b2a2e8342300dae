/*
 * Checks the numbered-item formatter, from braces, widths and bad patterns to the text each kind
 * of value becomes. Format fills a pattern, while ToText writes a single value with the same
 * forms, so the number table can test the forms without a pattern.
 */
#include "base/format.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/error.h"

namespace sw {
namespace {

enum class Fruit { Apple, Pear };
SW_DESCRIBE_ENUM(Fruit, Apple, Pear)

struct Counted {
    // Counts its own calls, so a test can tell whether an argument was converted at all.
    std::string ToString() const { return ToText(++calls); }
    mutable int calls = 0;
};

TEST(Format, FillsItemsAndKeepsDoubledBraces) {
    EXPECT_EQ(Format("{1} {0} {1}", "a", std::string("b"), "spare"), "b a b");
    // From the left, a doubled brace gives {, the item gives 2.0, and the next doubled brace
    // closes it.
    EXPECT_EQ(Format("{{{0:F1}}} {{0}}", 2), "{2.0} {0}");
    // A positive width pads on the left, a negative one on the right, and neither cuts longer
    // text. The é counts as one character though it takes two bytes.
    EXPECT_EQ(Format("[{0,6:F2}][{1,-3}][{2,1}]", 1.5, "é", 123), "[  1.50][é  ][123]");
    // Inserted text is not searched for items again.
    EXPECT_EQ(Format("{0}", "{1}"), "{1}");
}

TEST(Format, RefusesBadPatterns) {
    // Some are well formed but do not fit: {1} has no argument, the width is too large, and D is
    // for whole numbers, not doubles.
    for (const char* pattern : {"{", "}", "{0", "{}", "{a}", "{1}", "{-1}", "{0,}", "{0,99999999}", "{0:Q}", "{0:D}"}) {
        EXPECT_THROW(Format(pattern, 1.0), FormatError) << pattern;
    }
}

TEST(Format, WritesEachKindOfValue) {
    // The value 7 has no described name, so its number is written.
    EXPECT_EQ(Format("{0} {1} {2} {2:D} {3}", true, 'c', Fruit::Pear, Fruit{7}), "True c Pear 1 7");
    const char* none = nullptr;
    EXPECT_EQ(Format("[{0}{1}{2}{3}]", nullptr, none, std::optional<int>(), std::shared_ptr<Counted>()), "[]");
    EXPECT_EQ(Format("{0:D2} {1} {2}", std::optional(5), std::filesystem::path("a/b"), Error("no")), "05 a/b no");
    EXPECT_EQ(JoinValues(std::vector{0.5f, 2.0f}, ", "), "0.5, 2");
}

TEST(Format, ConvertsAnArgumentOnlyWhenItIsUsed) {
    const Counted used, unused;
    EXPECT_EQ(FormatList("{1}", MakeFormatArgs(unused, used)), "1");
    EXPECT_EQ(unused.calls, 0);
}

TEST(Format, WritesDoubles) {
    constexpr double endless = std::numeric_limits<double>::infinity();
    // Without a form, 15 digits are kept, which turns 0.1 + 0.2 into 0.3, and exponents begin at
    // 1E+15. Halves round away from zero, judged by the decimal digits: 2.675 gives 2.68 although
    // the stored double lies slightly below. A result of zero loses its minus sign.
    const std::tuple<double, const char*, const char*> cases[] = {
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1, "G17", "0.10000000000000001"},
        {1.5e20, "", "1.5E+20"},
        {1e15, "", "1E+15"},
        {999999999999999, "", "999999999999999"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-0.0, "", "0"},
        {-0.004, "F2", "0.00"},
        {0.5, "F0", "1"},
        {-2.5, "F0", "-3"},
        {2.675, "F", "2.68"},
        {0.05, "F0", "0"},
        {999999.5, "n0", "1,000,000"},
        {-123456.789, "N2", "-123,456.79"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
        {0.125, "P1", "12.5 %"},
        {9999.9, "E2", "1.00E+004"},
        {1.5, "0.##", "1.5"},
        {1.999, "0.##", "2"},
        {0.5, "#.00", ".50"},
        {7, "00.0#", "07.0"},
        {1234.5, "#,0", "1,235"},
        {0.256, "x0.0%", "x25.6%"},
        {3.5, "0.", "4"},
        {-endless, "F2", "-Infinity"},
        {endless - endless, "", "NaN"},
    };
    for (const auto& [value, form, text] : cases) EXPECT_EQ(ToText(value, form), text) << form;
}

TEST(Format, WritesFloatsAndIntegers) {
    EXPECT_EQ(Format("{0} {1} {1:R} {2}", 0.1f, 1.0f / 3, 12345678.0f), "0.1 0.3333333 0.33333334 1.234568E+07");
    // The sign does not count towards the three digits of D3, and X shows a negative int as its
    // 32-bit two's complement.
    EXPECT_EQ(Format("{0:D3} {0:X} {1:x4} {2:N0} {3} {3:D1}", -5, 255, 1000, 0), "-005 FFFFFFFB 00ff 1,000 0 0");
    // The smallest value has no positive counterpart in its type, so it cannot simply be negated
    // and written.
    EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToText(std::numeric_limits<std::uint64_t>::max(), "n0"), "18,446,744,073,709,551,615");
}

}  // namespace
}  // namespace sw
