// The start of the packaged application, with all its modules.
#include <gmock/gmock.h>

#include "ads/ad_service.h"
#include "app/play/player.h"
#include "app/wiring.h"
#include "base/files.h"
#include "base/text.h"
#include "base/type_registry.h"
#include "engine/log/engine_log.h"
#include "engine/storage/folders.h"
#include "framework/assets/assets.h"
#include "framework/config/config_tools.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/logger_configurator.h"
#include "framework/privacy/consent.h"
#include "framework/services/advertising_id/advertising_id.h"
#include "framework/services/app_links/app_links_service.h"
#include "framework/services/metadata/application_metadata.h"
#include "support/engine_run.h"

namespace sw::Halvex {
namespace {

/// Starts the application, lets the SDKs answer, and expects the services to run.
void Start(LaunchOptions options, FunctionRef<void(Player&)> check = [](Player&) {}) {
    // Every start made here uses the folder that test::DataFolder names, so what one launch
    // stores, such as a patch, is met by the next launch in the same test.
    options.dataFolder = test::DataFolder();
    options.settings.emplace_back("sandbox.consent=accept");
    test::Launch([&] {
        // The order test still gets the info lines through EngineLog::lineLogged; only their echo
        // is turned off.
        EngineLog::SetEchoInfo(false);
        Player player(options);
        player.Wait(0.25);
        // A failed ASSERT returns from this lambda, so check never runs against services that did
        // not start.
        ASSERT_TRUE(Core::IsInitialized());
        check(player);
    });
}

LaunchOptions WithDiff(const std::string& diff) {
    return {.settings = {"remote.CORE_CONFIG_DIFF=" + diff}};
}

/// The first service in the registry decides much of the order, through what it depends on.
struct CrossPromoService : CoreService {
    static void Describe(TypeBuilder<CrossPromoService>& type) {
        // All four interfaces named here have their services ahead of CrossPromoService in the
        // expected list below, so a change to these dependencies can shift that list.
        DescribeService(type)
            .Requires<IAssetsService>()
            .After<IConsentService, IAdvertisingIdService, IApplicationMetadataService>();
    }
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// Fills a registry of its own instead of asking the global one, so a type that a test has added
// globally does not count as packaged.
bool IsPackaged(const std::string& className) {
    TypeRegistry registry;
    RegisterAllTypes(registry);
    return std::ranges::count(registry.All(), className, &Type::Name) > 0;
}

TEST(ApplicationStart, StartsEveryServiceInOrder) {
    std::vector<std::string> expected = Split(
        "ConsentService ApplicationMetadataService LoggerConfiguratorService ActivityService ComponentHostService "
        "InputService AssetsService AndroidAdvertisingIdService CrossPromoService TesterGUIService FpsCounterService "
        "TesterGUILauncherService FirebaseService AppsFlyerService AdvertisementsService AttributionLogicService "
        "FacebookService FirebaseRemoteConfigService BusinessLogicService AndroidGameServicesService "
        "AndroidFirebaseCrashlyticsService AndroidAppLinksService",
        ' ');
    // Has to come before the launch, which takes its services from the registered types.
    if (!IsPackaged("CrossPromoService")) TypeRegistry::Global().Add<CrossPromoService>();
    // Takes out entries 9 to 11, TesterGUIService, FpsCounterService and TesterGUILauncherService,
    // since the end of the range is exclusive.
    if (!IsPackaged("TesterGUIService")) expected.erase(expected.begin() + 9, expected.begin() + 12);

    std::vector<std::string> started;
    // Without its configured filter, the log tells of each service.
    Core::willInitialize.Subscribe([] { Log::RemoveConfig(*LoggerConfiguratorOutputLoader::node); });
    // Subscribed before Start because the services are initialized, and logged, while the
    // application starts; a later subscriber would miss them.
    EngineLog::lineLogged.Subscribe([&](const LogLine& line) {
        if (!line.text.starts_with("Initialize service of type '")) return;
        // Keeps the bare class name: from 'a.b.InputService' the split at the quotes gives
        // a.b.InputService as part 1, and the split at the dots leaves InputService.
        started.push_back(Split(Split(line.text, '\'').at(1), '.').back());
    });
    Start({}, [&](Player& player) {
        EXPECT_EQ(started, expected);
        EXPECT_EQ(player.ErrorCount(), 0);
    });
}

TEST(ApplicationStart, SurvivesCorruptPatchFiles) {
    // Makes a check for Start that cuts a patch file off in the middle of its JSON. The check runs
    // once the services are up, so the damage is met by the following launch. The assertion before
    // the write proves that the launch really stored a file under that name.
    const auto cutOff = [](const char* file) {
        return [file](Player&) {
            ASSERT_TRUE(exists(Folders::Persistent() / file));
            WriteFileAtomically(Folders::Persistent() / file, R"({"appsFlyer":{"de)");
        };
    };
    Start(WithDiff(R"({"appsFlyer":{"debugMode":true}})"), cutOff(ConfigTools::lastPatchFilename));
    Start(WithDiff(R"({"appsFlyer":{"debugMode":true}})"), cutOff(ConfigTools::lastCounterPatchFilename));
    // Begins with the counter patch cut off by the launch before, and must still start, with
    // exactly one error counted.
    Start(WithDiff(R"({"facebook":{"xfbml":true}})"), [](Player& player) { EXPECT_EQ(player.ErrorCount(), 1); });
}

TEST(ApplicationStart, SurvivesAMalformedDiffAlsoOnceItIsStored) {
    // Each launch begins with the diff of the one before.
    for (const char* diff : {
             R"({"appsFlyer":{"debugMode":)",
             R"([1,{"consent":2}])",
             R"({"consent":{"consentTypeViewConfigurations":{"0":5,"x":[]}},"CoreAssets":{"resources":[{"identifier":
                 "../save"}],"timeout":"soon"},"businessLogic":{"mmpAdRevenueThresholds":null}})",
             R"({"servicesFacade":null,"diagnostics":null})",
         }) {
        SCOPED_TRACE(diff);
        // The raw string of the third case runs over two source lines, so the line break it holds
        // is taken out before it becomes a setting.
        Start(WithDiff(Replace(diff, "\n", "")));
    }
    // Brings no diff of its own, so the last case also gets a launch that begins with it stored.
    Start({});
}

TEST(ApplicationStart, APatchThatFailsOneStartIsGoneAtTheNext) {
    // This launch passes although its diff empties the key: the diff takes effect only at the next
    // launch, which then fails, and the third one starts again.
    Start(WithDiff(R"({"appsFlyer":{"devKey":""}})"));
    test::Launch([] {
        // Builds the Player directly because Start would assert that the core is initialized, the
        // opposite of what is expected here.
        const Player player({.dataFolder = test::DataFolder()});
        EXPECT_FALSE(Core::IsInitialized());
    });
    Start({});
}

TEST(ApplicationStart, DoesWithoutAnAdUnitThatADiffHasBroken) {
    Start(WithDiff(R"({"AdvertisementsConfigNode":{"adUnitConfigs":{"1":{"selectorType":""}}}})"));
    // The first launch only has to store the broken unit; this one runs with it and must start,
    // offering no rewarded ad controller.
    Start({}, [](Player&) {
        const Ref ads = Core::GetService<Advertisements::IAdvertisementsService>();
        EXPECT_FALSE(ads->GetAdUnitController<Advertisements::IRewardedAdResult>());
    });
}

TEST(ApplicationStart, SurvivesAMalformedLinkAndFailedDownloads) {
    Start({.settings = {"sandbox.offline=on"}, .link = "::bad"}, [](Player& player) {
        EXPECT_FALSE(Core::GetService<IAppLinksService>()->appLink);
        const auto picture = Core::assets->LoadTexture("emblem");
        // A failed download must still finish: isDone is awaited first, as isSuccessful would also
        // be false while the download was running.
        ASSERT_TRUE(player.WaitUntil([&] { return picture->isDone; }, 1));
        EXPECT_FALSE(picture->isSuccessful);
    });
    Start({.settings = {"sandbox.remote_config=garbage"}, .link = "https://example.test/?=&%zz&a=1&a=2&"},
          [](Player& player) {
              // The empty name, the bad escape %zz and the trailing ampersand do not spoil the
              // rest of the query, and of the two values for a the first one counts.
              EXPECT_EQ(Core::GetService<IAppLinksService>()->appLink->parsedQuery->GetProperty("a")->Value(), "1");
              const auto picture = Core::assets->LoadTexture("emblem");
              EXPECT_TRUE(player.WaitUntil([&] { return picture->isSuccessful; }, 1));
          });
}

// Without the key the stored sign-in cannot be read, and each start would make another guest.
TEST(ApplicationStart, RefusesAMissingOrMalformedRequestKeyByName) {
    // Besides the empty, blank and short keys, one has 32 characters but ends in an exclamation
    // mark, and one has 33.
    for (const char* key :
         {"", "  ", "short", "SparkwheelSandboxRequestKey0000!", "SparkwheelSandboxRequestKey000012"}) {
        SCOPED_TRACE(key);
        test::Launch([&] {
            const LaunchOptions options{.dataFolder = test::DataFolder(),
                                        .settings = {std::string("rewards.request_key=") + key}};
            // The constructor itself must throw, and the message must name the setting, so that
            // whoever configures the application knows which one to mend.
            EXPECT_THAT([&] { Player player(options); },
                        testing::ThrowsMessage<InvalidOperationError>(testing::HasSubstr("\"rewards.request_key\"")));
        });
    }
}

}  // namespace
}  // namespace sw::Halvex
