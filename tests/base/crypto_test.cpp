/*
 * Compares digests, encryption and text encodings with known values, and checks that damaged input
 * is refused with an error instead of being half decoded.
 */
#include "base/crypto.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "base/guid.h"

namespace sw {
namespace {

TEST(Crypto, DigestsMatchThePublishedValues) {
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, AesMatchesThePublishedBlockAndRefusesDamage) {
    // NIST SP 800-38A, F.2.5.
    const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = FromHex("000102030405060708090A0B0C0D0E0F");
    const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const std::string cipher = AesEncrypt(plain, key, iv);
    // Only the first block is compared, because the cipher text goes on with a block of padding.
    EXPECT_EQ(ToHex(cipher.substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(AesDecrypt(cipher, key, iv), plain);
    EXPECT_EQ(AesDecrypt(AesEncrypt({}, key, iv), key, iv), "");
    // The cuts leave nothing, one whole block without its padding, and a block that is one byte
    // short.
    for (const std::size_t cut : {0, 16, 31}) EXPECT_THROW(AesDecrypt(cipher.substr(0, cut), key, iv), FormatError);
    EXPECT_THROW(AesEncrypt(plain, "short", iv), ArgumentError);
}

TEST(Crypto, TextEncodingsAreStrict) {
    // The last case needs both + and /, the two characters in which the URL alphabet differs.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xFB\xFF~", "+/9+"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // Refused are missing, misplaced or lone padding, text after the padding, a line break, and
    // the URL alphabet.
    for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", "Zm8\n", "-_9-"}) {
        EXPECT_THROW(FromBase64(text), FormatError) << text;
    }
    for (const char* text : {"abc", "0g", "-1"}) EXPECT_THROW(FromHex(text), FormatError) << text;
}

// The fixed 4 marks a random GUID, and the digit 8, 9, a or b its variant.
TEST(Guid, IsRandomInTheStandardForm) {
    EXPECT_THAT(NewGuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(NewGuid(), NewGuid());
}

}  // namespace
}  // namespace sw
