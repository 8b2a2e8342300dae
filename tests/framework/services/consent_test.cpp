/*
 * Covers the consent service, its views and the advertising id. StartWithViews configures which
 * view serves which kind, 1 being the legal one and 2 the advertising identifier; a test then
 * asks, awaits the result and compares it with the events raised. Whether attribution has started
 * serves as the outward sign that the asking is finished.
 */
#include "base/format.h"
#include "framework/attribution/attribution.h"
#include "framework/privacy/usercentrics_consent_view.h"
#include "framework/services/advertising_id/advertising_id.h"
#include "platform/plugin_bridge.h"
#include "support/framework/services_run.h"

namespace sw::Halvex {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// These names are written into the configuration, from which the service finds the view, so they
// must match the names the views are known by.
constexpr const char* legalView = "Halvex.UsercentricsConsentView";
constexpr const char* identifierView = "Halvex.AdvertisingIdentifierConsentView";

/// Nothing is asked automatically.
Ref<IConsentService> StartWithViews(const std::vector<std::pair<int, const char*>>& views) {
    // Entries keep the order of the pairs, and a comma goes before each one but the first. No
    // pairs give an empty list, which is a valid configuration.
    std::string list;
    for (const auto& [kind, name] : views) {
        list +=
            Format(R"({0}{{"consentType": {1}, "consentViewTypeName": "{2}"}})", list.empty() ? "" : ",", kind, name);
    }
    StartServices(R"({"consent": {"consentTypeViewConfigurations": [)" + list + "]}}");
    return Core::GetService<IConsentService>();
}

bool IsAttributionStarted() {
    return Core::GetService<IAttributionService>()->IsAttributionProviderStarted();
}

TEST(Consent, AsksForTheLegalKindFirstAndAnnouncesEachKindOnceTheBatchIsWhole) {
    // The identifier is listed first on purpose: the order expected below must come from the
    // service, not from the configuration.
    const Ref consent = StartWithViews({{2, identifierView}, {1, legalView}});
    std::vector<ConsentType> kinds;
    int statuses = 0;
    consent->consentStatusChanged.Subscribe([&] { ++statuses; });
    consent->consentChanged.Subscribe([&](ConsentType kind) {
        // Already true at the first announcement, so a handler can rely on the whole batch being
        // answered.
        EXPECT_TRUE(consent->DidAskForConsent(ConsentType::All));
        kinds.push_back(kind);
    });
    // Asking for None completes without consents and leaves attribution waiting.
    EXPECT_THAT(Await(consent->AskForConsentAsync(ConsentType::None)).consents, IsEmpty());
    EXPECT_EQ(consent->GetConsents(ConsentType::AdvertisingIdentifier).at(0).status, ConsentStatus::Unknown);
    EXPECT_FALSE(IsAttributionStarted());

    const ConsentViewResult result = Await(consent->AskForConsentAsync(ConsentType::All));
    EXPECT_EQ(result.error, "");
    EXPECT_THAT(kinds, ElementsAre(ConsentType::Legal, ConsentType::AdvertisingIdentifier));
    // One change per consent: five legal ones and one for the identifier.
    EXPECT_EQ(statuses, 6);
    EXPECT_EQ(consent->GetConsents(ConsentType::Legal).size(), 5u);
    // All is accepted when asking, but looking up consents by it yields nothing.
    EXPECT_THAT(consent->GetConsents(ConsentType::All), IsEmpty());
    EXPECT_EQ(consent->GetConsentStatus("unheard of"), ConsentStatus::Unknown);
    EXPECT_FALSE(consent->DidAskForConsent(ConsentType::None));
    EXPECT_TRUE(IsAttributionStarted());
}

TEST(Consent, AFailedOrUnreadableLegalAnswerCountsAsAskedAndGrantsNothing) {
    for (const std::string fault : {"consent fail", "consent garbage", ""}) {
        Launch([&] {
            const Ref consent = StartWithViews({{1, legalView}, {2, identifierView}});
            // Two of the faults are switches of the sandbox; the remaining case registers a plugin
            // class instead. All three must end the same way.
            if (fault.empty()) {
                Platform::PluginClass::Register("com.halvex.privacy.usercentrics.CoreUsercentrics");
            } else {
                SetSwitch(fault);
            }
            std::vector<std::string> failures;
            consent->askForConsentFailed.Subscribe([&](const std::string& error) { failures.push_back(error); });

            const ConsentViewResult result = Await(consent->AskForConsentAsync(ConsentType::All));
            // The result carries a general message, while the reason is kept per kind in
            // consentErrors. That reason is also what the event passes on, once, since the
            // identifier view does not fail.
            EXPECT_EQ(result.error, "Error while showing consents in at least one consent view.");
            EXPECT_THAT(failures, ElementsAre(result.consentErrors.at(ConsentType::Legal)));
            EXPECT_THAT(consent->GetConsents(ConsentType::Legal), IsEmpty());
            // A failed legal answer still counts as asked, so attribution is not held back for
            // good.
            EXPECT_TRUE(IsAttributionStarted());
            EXPECT_EQ(TakeErrors("Usercentrics"), 1);
        });
    }
}

TEST(Consent, AFaultyConfigurationIsRefusedAndMarksNothing) {
    struct Case {
        std::vector<std::pair<int, const char*>> views;
        const char* error;
        // How many logged errors mention ConsentConfigNode.
        int errorLines;
    };
    const char* unsupported = "Unable to ask for consent. Unsupported consent type.";
    // In turn: All is asked for but the identifier has no view; the legal view name is unknown; 3
    // is not accepted as the kind of a view.
    for (const Case& c :
         {Case{{{1, legalView}}, unsupported, 1}, Case{{{1, "Nobody"}, {2, identifierView}}, unsupported, 2},
          Case{{{3, legalView}}, "Configuration error. Invalid consent type for view.", 1}}) {
        Launch([&] {
            const Ref consent = StartWithViews(c.views);
            EXPECT_EQ(Await(consent->AskForConsentAsync(ConsentType::All)).error, c.error);
            EXPECT_FALSE(consent->DidAskForConsent(ConsentType::Legal));
            // Managing consent needs a usable legal view, which just the first case has, so the
            // other two must return an error.
            EXPECT_EQ(Await(consent->OpenConsentManagementAsync()).error.empty(),
                      c.views[0] == std::pair(1, legalView));
            EXPECT_EQ(TakeErrors("ConsentConfigNode"), c.errorLines);
        });
    }
}

TEST(Consent, AnEntryWithoutAViewDeclaresTheIdentifierUnavailable) {
    // Kind 2 is listed twice, and the entry without a view decides even though a working one
    // follows.
    const Ref consent = StartWithViews({{1, legalView}, {2, ""}, {2, identifierView}});
    Await(consent->AskForConsentAsync(ConsentType::All));
    EXPECT_EQ(consent->GetConsents(ConsentType::AdvertisingIdentifier).at(0).status, ConsentStatus::Unavailable);
    EXPECT_TRUE(IsAttributionStarted());
}

TEST(Consent, ABusyViewRefusesASecondRequestAndFinishesTheFirst) {
    StartWithViews({});
    UsercentricsConsentView view;
    const auto first = view.Show();
    // The refusal is complete at once, so its result is read without awaiting, while the first
    // request is still running.
    EXPECT_THAT(view.Show().Result().error, testing::HasSubstr("already busy"));
    EXPECT_EQ(Await(first).consents.size(), 5u);
    EXPECT_EQ(TakeErrors("already busy"), 1);
}

TEST(AdvertisingId, CallersShareAFetchAndOnlyAChangeOfStatusIsAnnounced) {
    StartWithViews({});
    const Ref service = Core::GetService<IAdvertisingIdService>();
    std::vector<ConsentStatus> changes;
    service->consentStatusChanged.Subscribe([&](ConsentStatus status) { changes.push_back(status); });

    const auto first = service->GetAdvertisingIdInfoAsync();
    // Requested before the first fetch has finished, so both are served by one call to the phone.
    const std::string id = Await(service->GetAdvertisingIdInfoAsync()).id;
    EXPECT_EQ(first.Result().id, id);
    EXPECT_EQ(TheJournal().Calls("phone").size(), 1u);

    EXPECT_EQ(Await(service->GetAdvertisingIdInfoAsync()).id, id);
    // Limiting tracking changes the id and the status. Four requests thus give two announcements,
    // as the repeated Granted is not raised again.
    SetSwitch("limit_ad_tracking on");
    EXPECT_NE(Await(service->GetAdvertisingIdInfoAsync()).id, id);
    EXPECT_THAT(changes, ElementsAre(ConsentStatus::Granted, ConsentStatus::Denied));
}

}  // namespace
}  // namespace sw::Halvex
