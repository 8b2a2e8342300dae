/*
 * Checks URL parsing and query coding: parts stay encoded as they were written, and decoding
 * happens when a value is asked for.
 */
#include "base/url.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(Url, SplitsWebAddressesAndDeepLinks) {
    // What stands before the @ is not the host. Scheme and host become lower case.
    const Url web = Url::Parse("HTTPS://trusted.test@Example.test:8443/a%20b?x=1%262&y=a b#top");
    EXPECT_EQ(web.scheme, "https");
    EXPECT_EQ(web.host, "example.test");
    EXPECT_EQ(web.port, 8443);
    EXPECT_EQ(web.path, "/a%20b");
    EXPECT_EQ(web.query, "x=1%262&y=a b");
    EXPECT_EQ(web.fragment, "top");
    // The query is split before it is decoded, so %26 ends up inside the value.
    EXPECT_EQ(web.QueryValue("x"), "1&2");
    EXPECT_EQ(web.QueryValue("z"), std::nullopt);

    EXPECT_EQ(Url::Parse("com.example.game://login?code=7").host, "login");
    EXPECT_EQ(Url::Parse("game://?code=7").query, "code=7");
    EXPECT_EQ(PercentDecode(Url::Parse(FileUrl("/tmp/a b#é.mp4")).path), "/tmp/a b#é.mp4");
    for (const char* text : {"", "example.test/a", "/a", "http://", "http://a:port/", "http://a/\r\nb"}) {
        EXPECT_FALSE(Url::TryParse(text)) << text;
    }
}

TEST(Url, CodesQueries) {
    EXPECT_EQ(BuildQuery({{"a b", "é&=+"}, {"-._~", ""}}), "a%20b=%C3%A9%26%3D%2B&-._~=");
    // The first = splits a pair, + stays a plus, and malformed escapes are kept.
    const QueryParameters expected = {{"a", "é+=="}, {"flag", ""}, {"a", "%zz%4"}};
    EXPECT_EQ(ParseQuery("?a=%c3%A9+==&&flag&a=%zz%4"), expected);
}

}  // namespace
}  // namespace sw
