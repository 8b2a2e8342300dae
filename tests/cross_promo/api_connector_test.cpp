#include "cross_promo/waterfall/api_connector.h"

#include <gmock/gmock.h>

#include "support/cross_promo/cross_promo_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {
namespace {

using namespace Halvex::CrossPromo::WaterfallSource::ApiConnector::Networking;

struct Answer {
    static void Describe(TypeBuilder<Answer>& type) { type.Field("word", &Answer::word); }
    std::string word;
};

TEST(RouteTest, FillsItsPlaceholdersAndRefusesAMissingOne) {
    EXPECT_EQ(Route("api/get-skad-signature").Build(), "api/get-skad-signature");
    EXPECT_EQ(Route("api/Whitelists/{productId}", {{"{productId}", "abc"}}).Build(), "api/Whitelists/abc");
    EXPECT_THROW(Route("api/Whitelists/{productId}", {{"productId", "abc"}}).Build(), ArgumentError);
}

TEST(ApiGetRequestTest, ReadsARecordOnceAndLeavesAFailureAtItsDefault) {
    StartCrossPromo();
    ServeFile("answer.json", R"({"word": "spark"})");
    const std::string files = TheServers().Url() + "/files";
    JsonApiGetRequest<Answer> request(files, Route("{name}", {{"{name}", "answer.json"}}));
    EXPECT_EQ(Await(request.SendAsync()).word, "spark");
    EXPECT_TRUE(request.HasSucceeded);
    Await(request.SendAsync());
    EXPECT_TRUE(request.HasSucceeded);

    JsonApiGetRequest<Answer> missing(files, Route("absent.json"));
    missing.BlockThread = true;
    EXPECT_EQ(Await(missing.SendAsync()).word, "");
    EXPECT_FALSE(missing.HasSucceeded);
    EXPECT_EQ(TakeErrors("received an error defined by connection protocol"), 1);
    EXPECT_THROW(missing.SetTimeout(-1), ArgumentError);
}

}  // namespace
}  // namespace sw::test
