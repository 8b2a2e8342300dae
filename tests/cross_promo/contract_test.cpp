/*
 * Pins down the rules of the records an ad is built from: when a content is valid, how selector
 * data prints, and how an ad is made from a waterfall entry and turns through its contents.
 * AssetAt supplies the assets, and a null pointer stands for an absent one. The records are filled
 * by hand and read back, with no service running.
 */
#include <gmock/gmock.h>

#include "cross_promo/contract/records.h"
#include "cross_promo/service/ad_data.h"

namespace sw::Halvex::CrossPromo {
namespace {

// The info stays null unless a flag is asked for, so a plain asset also covers the path where
// there is no info to look at.
AssetPtr AssetAt(std::string remote, bool isSplit = false, bool isMoreGames = false) {
    auto asset = std::make_shared<Asset>();
    asset->RemoteUri = std::move(remote);
    if (isSplit || isMoreGames) {
        asset->AssetInfo = std::make_shared<AssetInfo>(AssetInfo{.isSplitScreen = isSplit, .isMoreGames = isMoreGames});
    }
    return asset;
}

TEST(ContentTest, IsValidWithAVideoOrAsASplitPage) {
    struct Case {
        const char* what;
        AssetPtr html;
        AssetPtr video;
        bool valid;
    };
    // An asset that is present needs an address, even beside a good one: a video with an
    // addressless page is invalid. A page without a video is enough only when it is split or
    // more-games.
    const Case cases[] = {
        {"nothing", nullptr, nullptr, false},
        {"a video alone", nullptr, AssetAt("v.mp4"), true},
        {"a video and a page", AssetAt("p.html"), AssetAt("v.mp4"), true},
        {"a video and a page without address", AssetAt(""), AssetAt("v.mp4"), false},
        {"a video without address", nullptr, AssetAt(""), false},
        {"a page alone", AssetAt("p.html"), nullptr, false},
        {"a split page alone", AssetAt("p.html", true), nullptr, true},
        {"a split page without address", AssetAt("", true), nullptr, false},
        {"a more-games page alone", AssetAt("p.html", false, true), nullptr, true},
        {"a more-games page without address", AssetAt("", false, true), AssetAt("v.mp4"), false},
    };
    for (const Case& test : cases) {
        const Content content(test.html, test.video);
        EXPECT_EQ(content.IsValid(), test.valid) << test.what;
        // Both slots stay in Assets even when their pointers are null.
        EXPECT_EQ(content.Assets.size(), 2u) << test.what;
    }
    EXPECT_FALSE(Content(nullptr, nullptr).IsSplitAd());
    EXPECT_TRUE(Content(AssetAt("p.html", true), nullptr).IsSplitAd());
    EXPECT_FALSE(Content(AssetAt("p.html", true), nullptr).IsMoreGames());
    EXPECT_TRUE(Content(AssetAt("p.html", false, true), nullptr).IsMoreGames());
    EXPECT_FALSE(Content(AssetAt("p.html", false, true), nullptr).IsSplitAd());
}

TEST(ContentTest, ListsTheAddressesOfThePresentAssets) {
    const Content content(nullptr, AssetAt("v.mp4"));
    const auto remote = content.RemoteAssets();
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_EQ(remote.at("video"), "v.mp4");
}

TEST(SelectorDataTest, WritesWhatDiffersFromTheDefaults) {
    EXPECT_EQ(SelectorData().ToString(), "Timeout: 0, ");
    SelectorData changed;
    changed.payerPattern = "ccm";
    changed.timeoutMs = 250;
    EXPECT_EQ(changed.ToString(), "Payer: ccm, Timeout: 250, ");
    // Set after the payer but printed before it: the order of the output is fixed, not that of the
    // changes.
    changed.defaultPattern = "mc";
    changed.ecpmOn = true;
    changed.ecpmThreshold = 1.5F;
    EXPECT_EQ(changed.ToString(), "D: mc, Payer: ccm, eCPM: 1.5, Timeout: 250, ");
}

TEST(AdDataTest, BuildsOneContentFromTheAssetAddressesAndDefaultsTheStore) {
    WaterfallEntry entry;
    entry.internalId = "com.sandbox.g1";
    entry.hostAssetUrl = "https://files/p.html";
    entry.contentAssetsUrl["video"] = "https://files/v.mp4";
    entry.clickUrls = {"https://t/click?a=1"};
    const AdDataPtr ad = AdData::FromWaterfallEntry(entry);
    EXPECT_EQ(ad->remoteHostAssetUrl(), "https://files/p.html");
    EXPECT_EQ(ad->remoteContentAssetUrl(), "https://files/v.mp4");
    EXPECT_EQ(ad->vendorBundleId, "com.android.vending");
    EXPECT_FALSE(ad->ContentAssetReady());
    EXPECT_EQ(ad->ClickUrls(), entry.clickUrls);

    // The info is attached after the ad was built, so ClickUrls has to work out the added
    // parameters when it is called. They join with & because the address already has a query.
    ad->CurrentVideoAsset()->AssetInfo = std::make_shared<AssetInfo>(AssetInfo{.assetId = "7", .originalName = "v"});
    EXPECT_THAT(ad->ClickUrls(), testing::ElementsAre("https://t/click?a=1&af_ad_id=7&af_ad=v"));
}

TEST(AdDataTest, RotatesThroughItsContentsAndLeavesAnAdWithoutThemAlone) {
    AdData ad;
    ad.RotateContent();
    EXPECT_EQ(ad.ContentIndex, 0);
    EXPECT_EQ(ad.CurrentContent(), nullptr);
    // With no contents there is nothing to wait for, so the ad counts as ready.
    EXPECT_TRUE(ad.ContentAssetReady());

    ad.contents.assign(3, Content(nullptr, AssetAt("v.mp4")));
    // The index is noted before each turn: 0, 1, 2, and the third turn wraps back to 0.
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(ad.ContentIndex);
        ad.RotateContent();
    }
    EXPECT_THAT(seen, testing::ElementsAre(0, 1, 2, 0));
}

}  // namespace
}  // namespace sw::Halvex::CrossPromo
