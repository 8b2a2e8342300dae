/*
 * Checks that gzip data survives a round trip and that damaged or oversized input is refused.
 */
#include "base/gzip.h"

#include <gtest/gtest.h>

#include "base/crypto.h"
#include "base/error.h"

namespace sw {
namespace {

TEST(Gzip, ReadsTheStandardFormatAndItsOwnOutput) {
    const std::string abc = FromHex("1f8b08000000000000034b4c4a0600c241243503000000");
    // Members placed end to end are read as one text, even with an empty one between them.
    EXPECT_EQ(GzipDecompress(abc + GzipCompress("") + abc), "abcabc");
    const std::string noise = SecureRandomBytes(100'000);
    EXPECT_TRUE(GzipDecompress(GzipCompress(noise)) == noise);
}

TEST(Gzip, RefusesDamagedAndOversizedData) {
    const std::string zeros = GzipCompress(std::string(100'000, '\0'));
    EXPECT_EQ(GzipDecompress(zeros, 100'000).size(), 100'000u);
    // The limit is inclusive: exactly 100,000 bytes pass, one fewer allowed does not.
    EXPECT_THROW(GzipDecompress(zeros, 99'999), FormatError);
    EXPECT_THROW(GzipDecompress(zeros.substr(0, zeros.size() - 1)), FormatError);
    EXPECT_THROW(GzipDecompress(""), FormatError);
    EXPECT_THROW(GzipDecompress("plain text"), FormatError);
}

}  // namespace
}  // namespace sw
