/*
 * Fills the parts of the home that lead out of it: the featured offers, the first campaign's
 * tasks, and the buttons that open outside links. Offers and campaign data arrive asynchronously,
 * and their rows are rebuilt from templates before a new layout is requested. The campaign button
 * asks the server for a tracking code, opens the page built from it and sets isAwayAtCampaign,
 * which makes OnFocus read the balance again on return.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "engine/settings.h"
#include "engine/system/address_opener.h"
#include "engine/system/app_info.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/features/offerwall/offerwall_api.h"
#include "rewards/features/offerwall/offerwall_manager.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "rewards/home/overview/overview_manager.h"
#include "rewards/home/overview/overview_window.h"
#include "rewards/home/overview/overview_window_parts.h"

namespace sw::TindraWeb3SDK {

using namespace OverviewParts;

// The remote parameter takes precedence, and the expanded consumerAppLink is passed as its
// fallback.
void OverviewWindow::OnOrvelleAppButtonClick() {
    AnalyticsManager::LogEvent("user_clicked_consumer_points_button");
    // Only our own default may name settings: a remote value that did could carry a secret one into the link.
    AddressOpener::Open(
        KVT::SDKManager::RemoteConfig::GetParameter("ORVELLE_APP_LINK", Settings::Expand(consumerAppLink)));
}

void OverviewWindow::OnDiscordButtonClick() {
    AnalyticsManager::LogEvent("user_opened_discord_link");
    AddressOpener::Open(Settings::Expand(discordLink));
}

// Hides the strip before asking, so tiles from an earlier show are not seen while the new answer
// is on its way.
void OverviewWindow::UpdateFeaturedOffers() {
    SetActive(data.featuredOffersSection, false);
    SW_WAIT_FOR_MANAGER(UpdateFeaturedOffers)
    ShowFeaturedOffers();
}

Task<> OverviewWindow::ShowFeaturedOffers() {
    // A build without the offerwall has no use for its tiles.
    if (!Offerwall::OfferwallManager::Instance()) co_return;
    const std::optional<Offerwall::OfferwallData> featured = co_await Offerwall::OfferwallAPI::GetFeaturedOffersAsync();
    // A failed answer leaves the strip hidden until the home is shown again.
    if (!featured || !featured->offers || featured->offers->empty()) co_return;
    SetActive(data.featuredOffersSection, true);
    // The member is emptied before the tiles are destroyed, so featuredOffers does not keep
    // references to them. Without this step, a second show would add its tiles after the old ones.
    for (const Ref<Offerwall::OfferwallOffer>& tile : std::exchange(featuredOffers, {})) {
        if (tile) tile->Object().Destroy();
    }
    if (data.offerTemplate && data.offersList) {
        for (const Offerwall::OfferData& offer : *featured->offers) {
            const Ref<Offerwall::OfferwallOffer> tile = CopyObjectOf(data.offerTemplate, data.offersList);
            tile->Initialize(offer, nullptr);
            // Activated after Initialize, so a tile does not appear before it has its offer.
            tile->Object().SetActive(true);
            featuredOffers.push_back(tile);
        }
    }
    // Sizes the list at once; the pass requested next handles the containers around it a frame
    // later.
    RebuildNow(data.offersList);
    RebuildLayout();
}

void OverviewWindow::UpdateCampaignSection() {
    SW_WAIT_FOR_MANAGER(UpdateCampaignSection)
    DisplayCampaignSection();
}

void OverviewWindow::DisplayCampaignSection() {
    // It waits through the step that leads to it.
    OverviewManager::InstanceCreated.Unsubscribe(this, &OverviewWindow::UpdateCampaignSection);
    // Without a manager, the whole step is put off until one is created. The unsubscribing above
    // keeps repeated shows from queuing it more than once.
    const Ref<OverviewManager> manager = OverviewManager::Instance();
    if (!manager) {
        OverviewManager::InstanceCreated.Subscribe(this, &OverviewWindow::UpdateCampaignSection);
        return;
    }
    // The callback captures a bare this, and the answer may come late, so WhileAlive ties it to
    // the window's life.
    manager->GetCampaignData(false, WhileAlive(this, [this](const auto& response) { ProcessCampaginData(response); }));
}

// Shows only the first campaign of the answer. A failed or empty answer returns before anything is
// cleared, so the rows drawn earlier stay.
void OverviewWindow::ProcessCampaginData(const std::optional<CampaignProgressResponse>& response) {
    if (!response || response->items.empty()) return;
    const CampaignItem& campaign = response->items.front();
    EngineLog::Info("Got Campaign Data! ");
    EngineLog::Info("Campaign Details: " + campaign.name);
    // The old handler carries the previous activity id; left in place, one click would request two
    // links.
    if (data.campaginButton) data.campaginButton->onClick.Clear();
    DestroyChildren(data.campaginParent);
    if (data.UICampaignQuest && data.campaginParent) {
        const std::size_t count = campaign.tasks.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Ref<UICampaignQuest> row = CopyObjectOf(data.UICampaignQuest, data.campaginParent);
            // The dotted line joins a row to the next, so the last has none, and the first has no
            // struck-through amount. With three tasks, rows 0 and 1 get the line and rows 1 and 2
            // the crossed-out amount.
            row->Init(campaign.tasks[i], "SATS", i + 1 != count, i != 0);
            row->Object().SetActive(true);
        }
    }
    if (data.campaginButton) {
        // Copies the id, because the click comes long after the response has gone.
        data.campaginButton->onClick.Subscribe(this,
                                               [this, activityId = campaign.activityId] { RequestLink(activityId); });
    }
    RebuildLayout();
}

// Takes the id by value, since the coroutine still needs it after the caller's string may be gone.
Task<> OverviewWindow::RequestLink(std::string activityId) {
    const Ref<Button> button = data.campaginButton;
    // Stops a second tap from requesting another link while this one is pending. It is enabled
    // again before the result is checked, so a failure can be retried.
    if (button) button->interactable = false;
    const std::optional<std::string> code =
        co_await CampaignAPI::CreateTrackingLinkAsync(activityId, AppInfo::PackageId());
    if (button) button->interactable = true;
    if (!code || code->empty()) {
        Toast::MakeToast("Something went wrong");
        co_return;
    }
    // Encoding keeps characters such as & or # in the code from ending the query value early.
    const std::string link = Settings::Expand(campaignSiteUrl) + "/activities?tracking=" + PercentEncode(*code);
    EngineLog::Info("Final link url: " + link);
    // Stays false when the page could not be opened, so a later focus does not read the balance
    // for nothing.
    isAwayAtCampaign = AddressOpener::Open(link);
}

}  // namespace sw::TindraWeb3SDK
