/*
 * Checks the UTF-8 helpers, which count, cut, pad and trim by whole characters and must also cope
 * with bytes that are not valid UTF-8.
 */
#include "base/text.h"

#include <gmock/gmock.h>

namespace sw {
namespace {

using testing::ElementsAre;

TEST(Text, CountsAndCutsByCharacter) {
    // The characters take 1, 2, 3, 4 and 1 bytes, so 11 bytes count as 5 characters.
    const std::string text = "aé€😀z";
    EXPECT_EQ(Utf8Length(text), 5u);
    EXPECT_EQ(Utf8Substring(text, 1, 3), "é€😀");
    EXPECT_EQ(Utf8Substring(text, 4, 9), "z");
    EXPECT_EQ(Utf8Substring(text, 9), "");
    EXPECT_EQ(PadLeft("é", 3, '0'), "00é");
    EXPECT_TRUE(DecodeUtf8(text) == U"aé€😀z");
    EXPECT_EQ(EncodeUtf8(U"aé€😀z"), text);
}

TEST(Text, ReadsEachInvalidByteAsOneReplacement) {
    // A stray continuation, a cut sequence, an overlong form, a surrogate, and a value beyond the last.
    for (const std::string_view bytes : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_TRUE(DecodeUtf8(bytes) == std::u32string(bytes.size(), replacementCharacter));
        // Changing case leaves invalid bytes as they are, whereas decoding replaces them.
        EXPECT_EQ(ToUpper(bytes), bytes);
    }
}

TEST(Text, TrimsWholeCharactersOnly) {
    EXPECT_EQ(Trim("\u00A0\t a b\r\n\u3000"), "a b");
    EXPECT_EQ(Trim("voilà"), "voilà");  // Ends with the same byte as a no-break space.
    EXPECT_EQ(Trim("//a/b/", "/"), "a/b");
    EXPECT_EQ(TrimEnd("///", "/"), "");
    EXPECT_TRUE(IsBlank(" \n"));
    EXPECT_FALSE(IsBlank(" ."));
}

TEST(Text, SplitsJoinsAndReplaces) {
    EXPECT_THAT(Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Split("::a::::b", "::", EmptyParts::Remove), ElementsAre("a", "b"));
    EXPECT_THAT(Split("", ','), ElementsAre(""));
    EXPECT_EQ(Join({"", "a", ""}, ", "), ", a, ");
    // Inserted text is not searched again; otherwise this replacement would never end.
    EXPECT_EQ(Replace("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Text, FoldsCaseBeyondAscii) {
    // The signs × and ÷ lie 32 apart among the Latin-1 letters, just like a letter pair, but must
    // not be folded into each other.
    EXPECT_EQ(ToLower("AZ[ÉŁŸΩЖЁ×"), "az[éłÿωжё×");
    EXPECT_EQ(ToUpper("az{éłÿωжё÷"), "AZ{ÉŁŸΩЖЁ÷");
    EXPECT_TRUE(ContainsIgnoreCase("Un Été", "éT"));
    EXPECT_TRUE(StartsWithIgnoreCase("HTTP://", "http"));
    EXPECT_FALSE(EndsWithIgnoreCase("g", ".PNG"));
    // By bytes 'B' (66) would come before 'a' (97).
    EXPECT_LT(CompareIgnoreCase("apple", "Banana"), 0);
}

}  // namespace
}  // namespace sw
