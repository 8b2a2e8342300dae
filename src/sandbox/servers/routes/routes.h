#pragma once

#include <string>

#include "sandbox/servers/ledger.h"

namespace sw::Sandbox {

class Servers;

/// "sats", "orv" or "points", as the commands write them. Throws `ArgumentError` for anything else.
Currency CurrencyNamed(const std::string& name);

// One file per feature. Each function defines the feature's tables and switches and adds its routes.
void AddLoginRoutes(Servers& servers);
void AddUserRoutes(Servers& servers);
void AddGameRoutes(Servers& servers);
void AddOnboardingRoutes(Servers& servers);
void AddCampaignRoutes(Servers& servers);
void AddCurrencyRoutes(Servers& servers);
void AddPayoutRoutes(Servers& servers);
void AddSpinWheelRoutes(Servers& servers);
void AddJarRoutes(Servers& servers);
void AddChestDropRoutes(Servers& servers);
void AddFeaturedGamesRoutes(Servers& servers);
void AddOfferwallRoutes(Servers& servers);
void AddAdvertisementRoutes(Servers& servers);
void AddPaymentRoutes(Servers& servers);
void AddWalletAuthRoutes(Servers& servers);
void AddBrowserLoginRoutes(Servers& servers);
void AddFileRoutes(Servers& servers);
void AddReferralRoutes(Servers& servers);
void AddConsumerScoreRoutes(Servers& servers);
void AddDailyRewardsRoutes(Servers& servers);
void AddCrossPromoRoutes(Servers& servers);
void AddRewardedVideoRoutes(Servers& servers);

}  // namespace sw::Sandbox
