/*
 * Checks how links that open the app are parsed and announced, and how query strings are read and
 * written. The launch link has to be set between StartEngine and StartServices, because the
 * service reads it as it starts; links delivered later reach subscribers once SettleServices has
 * run.
 */
#include "engine/system/deep_links.h"
#include "framework/services/app_links/app_links_service.h"
#include "framework/services/app_links/http_value_collection.h"
#include "support/framework/services_run.h"

namespace sw::Halvex {
namespace {

using namespace test;
using testing::ElementsAre;

TEST(AppLinks, AnnouncesTheLaunchLinkAndLaterOnesButNoMalformedOne) {
    StartEngine();
    DeepLinks::SetLaunchLink("https://example.test/p?ref=a%20b");
    StartServices();
    const Ref service = Core::GetService<IAppLinksService>();
    EXPECT_EQ(service->appLink->domain, "example.test");
    EXPECT_EQ(service->appLink->rawQuery, "?ref=a%20b");
    EXPECT_EQ(service->appLink->parsedQuery->GetProperty("ref")->Value(), "a b");

    std::vector<std::pair<std::string, AppOpenTrigger>> opened;
    service->appOpenedWithAppLink.Subscribe(
        [&](IAppLink& link, AppOpenTrigger trigger) { opened.emplace_back(link.fullPath, trigger); });
    // The second link is malformed and must add no entry to opened.
    for (const char* link : {"sparkwheel:gift?a=1", "::bad"}) {
        DeepLinks::Deliver(link);
        SettleServices();
    }
    // Its start reads the launch link, before anyone else can subscribe.
    DeepLinks::Deliver("https://example.test/again");
    SettleServices();
    // The subscription outlives the restart, so the announcement made by Initialize is seen. The
    // last delivered link has become the launch link by then, which is why it appears twice, with
    // different triggers.
    service->Deinitialize();
    service->Initialize();
    EXPECT_THAT(opened, ElementsAre(std::pair("sparkwheel:gift?a=1", AppOpenTrigger::BackFromBackground),
                                    std::pair("https://example.test/again", AppOpenTrigger::BackFromBackground),
                                    std::pair("https://example.test/again", AppOpenTrigger::Launch)));
}

TEST(AppLinks, AMalformedLaunchLinkIsNoLink) {
    StartEngine();
    DeepLinks::SetLaunchLink("::bad");
    StartServices();
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_TRUE(Core::GetService<IAppLinksService>()->IsInitialized());
    EXPECT_EQ(Core::GetService<IAppLinksService>()->appLink, nullptr);
}

TEST(AppLinks, ARepeatedOrMissingKeyCostsOnlyItsOwnEntry) {
    StartEngine();
    // The first a wins, and the empty piece after the last & is dropped, leaving a and b.
    const AppLink link("app://open?a=1&a=2&b=3&");
    EXPECT_EQ(link.parsedQuery->Properties().size(), 2u);
    EXPECT_EQ(link.parsedQuery->GetProperty("a")->Value(), "1");
    EXPECT_EQ(link.parsedQuery->GetProperty("b")->Value(), "3");
}

TEST(HttpValueCollection, ReadsAndWritesQueries) {
    // Pieces without = vanish here unless they are empty. A value runs on past its first =, so
    // x%20y=z is written as x%20y%3Dz, and a plus sign stays a plus instead of turning into a
    // space.
    for (const auto& [query, written] : {std::pair{"", ""},
                                         {"?a=1&flag&b", "a=1"},
                                         {"a=x%20y=z", "a=x%20y%3Dz"},
                                         {"a=1&", "a=1&"},
                                         {"a=1+2&=&c=", "a=1%2B2&=&c="}}) {
        EXPECT_EQ(HttpUtility::ParseQueryString(query).ToString(), written);
    }
    // With false nothing is decoded, so %32 stays as it is, and flag is kept. Keys ignore case: A
    // joins a, and assigning to B replaces the value of b.
    HttpValueCollection values("a=1&flag&A=%32&b=3", false);
    EXPECT_THAT(values.GetValues("A"), ElementsAre("1", "%32"));
    values["B"] = "x y";
    EXPECT_EQ(values.ToString(false, {"a"}), "flag&b=x y");
    values.Remove("a");
    EXPECT_FALSE(values.ContainsKey("A"));
    EXPECT_THROW(values["a"], ArgumentError);
}

}  // namespace
}  // namespace sw::Halvex
