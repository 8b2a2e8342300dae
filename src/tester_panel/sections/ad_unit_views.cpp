/*
 * Fills two kinds of foldout about an ad unit: a log of its controller's events and a live status
 * of the controller and its providers. The log is driven by events, which end up in Log as timed
 * rows. The status polls instead, through jobs that repeat on its labels. Both share the `update`
 * flag, which follows the surrounding section; while it is off the log drops messages and the
 * controller's status stands still.
 */
#include "tester_panel/sections/ad_unit_views.h"

#include "base/format.h"
#include "base/text.h"
#include "framework/tester/element_factory_extensions.h"
#include "tester_panel/sections/log_look.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

using namespace Advertisements;

// Subscribe and Unsubscribe both walk this table, so an event added here is covered by both. The
// event anyFinished is handled apart from it, because it carries a result.
constexpr std::pair<Event<> IAdStateChangeEvents::*, const char*> loggedEvents[] = {
    {&IAdStateChangeEvents::ready, "Ready event"},
    {&IAdStateChangeEvents::showing, "Showing event"},
    {&IAdStateChangeEvents::clicked, "Clicked event"},
    {&IAdStateChangeEvents::willShow, "WillShow event"},
    {&IAdStateChangeEvents::showFailed, "ShowFailed event"},
    {&IAdStateChangeEvents::prepareFailed, "PrepareFailed event"},
};
constexpr Vec2 entryMargin{-10, -5};

constexpr const char* providerPlacement = "testergui";
constexpr int statusRefreshTimeMs = 100;
constexpr float labelOpacity = 0.7f;
constexpr Color selectedProviderColor{0.6f, 0.3f, 0.7f, 0.8f};
constexpr Color idleProviderColor{1, 0, 0, 0};
constexpr float nameLeftMargin = -2;
constexpr Doc::Length nameRightMargin = Doc::Length::Percent(25);
constexpr float buttonHeight = 20;
constexpr Doc::Length buttonWidth = Doc::Length::Percent(47);
constexpr float buttonGap = 5;
constexpr float providerGap = 30;

/// "Rewarded" for `IRewardedAdResult`.
std::string ShortNameOf(const Type& resultKind) {
    // "IRewardedAdResult" becomes "IRewardedAd", then "IRewarded", and loses its first letter at
    // the end. Only one 'I' goes, so "IInterstitialAdResult" gives "Interstitial".
    const std::string name = Replace(Replace(resultKind.Name(), "Result", ""), "Ad", "");
    return name.starts_with('I') ? name.substr(1) : name;
}

void AddProviderButtons(IElementFactory& factory, Doc::Element& row, const AdProviderPtr& provider) {
    row.EditStyle().flexDirection = Doc::FlexDirection::Row;
    row.EditStyle().height = buttonHeight;
    // Binds the provider and the placement into the click handler, so a click calls the provider
    // directly and not through the controller. Two buttons of 47% leave 6% of the row for the gap
    // between them.
    const auto add = [&](const char* label, void (IAdUnitProviderBase::*call)(std::string)) {
        Doc::Style& style =
            AddButtonTo(factory, label, std::bind_front(call, provider, providerPlacement), row)->EditStyle();
        style.width = buttonWidth;
        style.height = buttonHeight;
    };
    add("Prepare", &IAdUnitProviderBase::Prepare);
    row.AddNew()->EditStyle().width = buttonGap;
    add("Show", &IAdUnitProviderBase::Show);
}

}  // namespace

AdUnitView::AdUnitView(std::shared_ptr<Doc::Foldout> itsRoot, Ref<Doc::Foldout> parent, bool startOpen)
    : root(std::move(itsRoot)) {
    root->SetValue(startOpen);
    if (parent) AttachToFoldoutWIthUpdates(*parent);
}

void AdUnitView::AttachToFoldoutWIthUpdates(Doc::Foldout& section) {
    // The section counts as open until its first change says otherwise; its present state is not
    // asked for.
    update = true;
    section.changed.Subscribe(this, [this](const Doc::Change<bool>& change) { update = change.value; });
}

AdUnitControllerLogFoldout::AdUnitControllerLogFoldout(IElementFactory& factory,
                                                       Ref<IAdUnitControllerBase> itsController,
                                                       Ref<Doc::Foldout> parent, bool startOpen)
    : AdUnitView(factory.GetSubFoldout("Logs (0)"), parent, startOpen), controller(itsController) {
    root->AddClass(UIStyles::eventLog);
    StyleAsLog(factory.GetFactory(root), WhileAlive(this, [this] { Clear(); }));
    // Without a controller the foldout still works for messages written to it directly.
    if (controller) Subscribe();
    factory.Destroyed().Subscribe(this, &AdUnitControllerLogFoldout::Unsubscribe);
}

void AdUnitControllerLogFoldout::Subscribe() {
    for (const auto& [event, text] : loggedEvents)
        ((*controller).*event).Subscribe(this, [this, text] { LogIncoming(text); });
    controller->anyFinished.Subscribe(this, &AdUnitControllerLogFoldout::OnFinished);
}

void AdUnitControllerLogFoldout::Unsubscribe() {
    // The controller may have gone before the panel did, and then there is nothing left to
    // unsubscribe from.
    if (!controller) return;
    for (const auto& [event, text] : loggedEvents) ((*controller).*event).UnsubscribeAll(this);
    controller->anyFinished.UnsubscribeAll(this);
}

void AdUnitControllerLogFoldout::OnFinished(const AdResultPtr& result) {
    // A result without a provider type gets an empty last line in place of the name.
    const std::string provider = result->providerType ? result->providerType->Name() : "";
    if (const auto* rewarded = dynamic_cast<const IRewardedAdResult*>(result.get())) {
        LogIncoming(Format("Finished Success:{0} Rewarded:{1} Clicked:{2} \n{3}", result->wasSuccess,
                           rewarded->wasRewarded, result->wasClicked, provider));
    } else {
        LogIncoming(
            Format("Finished Success:{0} Clicked:{1}  \n{2}", result->wasSuccess, result->wasClicked, provider));
    }
}

void AdUnitControllerLogFoldout::Log(const std::string& message) {
    // Messages that come while the section is closed are neither kept for later nor counted in the
    // title.
    if (!update) return;
    const auto row = MakeTimedRow("F3", std::make_shared<Doc::Label>(message));
    row->EditStyle().margin.left = entryMargin.x;
    row->EditStyle().margin.top = entryMargin.y;
    root->Add(row);
    root->SetText(Format("Logs ({0})", ++logCount));
    // Ends the flash of the previous message first, so that a burst of messages does not run
    // several on the same foldout.
    fade.Stop();
    fade = Flash(root);
}

void AdUnitControllerLogFoldout::LogIncoming(const std::string& message) {
    Log(leftArrow + message);
}

void AdUnitControllerLogFoldout::LogSent(const std::string& message) {
    Log(rightArrow + message);
}

AdUnitControllerStatus::AdUnitControllerStatus(IElementFactory& factory, IAdUnitControllerBase& itsController,
                                               Ref<Doc::Foldout> parent, bool startOpen)
    : AdUnitView(factory.GetSubFoldout("Controller Status " + ShortNameOf(itsController.ResultKind())), parent,
                 startOpen),
      controller(&itsController),
      adUnitName(ShortNameOf(itsController.ResultKind())) {
    // Needs adUnitName, which is set by now; the base class is built before that member, which is
    // why the title works the name out for itself. The providers are read once, so one that joins
    // later gets no entry.
    for (const AdProviderPtr& provider : controller->Providers()) AddProvider(factory, provider);
    AddLabelTo(factory, "Controller status:", *root)->EditStyle().opacity = labelOpacity;
    // The label above stays as the caption. This one starts with the same text and loses it at the
    // first refresh.
    const Ref<Doc::Label> status = AddLabelTo(factory, "Controller status:", *root);
    status->Every(statusRefreshTimeMs, WhileAlive(this, [this, status] {
                      if (root->Value() && update && controller) RefreshController(*status);
                  }));
}

void AdUnitControllerStatus::AddProvider(IElementFactory& factory, const AdProviderPtr& provider) {
    // With an ad unit "Rewarded", a provider named "FooRewardedProvider" is listed as "Foo".
    const auto name = AddLabelTo(factory, Replace(Replace(provider->Name(), "Provider", ""), adUnitName, ""), *root);
    Doc::Style& style = name->EditStyle();
    style.margin.left = nameLeftMargin;
    style.margin.right = nameRightMargin;
    style.opacity = labelOpacity;
    // Keyed by the full name, not the shortened one, because RefreshController compares it with
    // the current provider's full name. Providers of the same name would share one entry, held by
    // the last.
    providerStatusLabels[provider->Name()] = name;

    AddProviderButtons(factory, *root->AddNew(UIStyles::providerButtons), provider);

    const Ref<Doc::Label> status = AddLabelTo(factory, "Status: ", *root);
    status->EditStyle().padding.bottom = providerGap;
    // Depends only on this foldout being open, unlike the controller's status, which also heeds
    // `update`.
    status->Every(
        statusRefreshTimeMs, WhileAlive(this, [this, status, provider] {
            if (root->Value())
                status->SetText(Format("   Status: [{0}]\n   [Ready:{1}]", provider->State(), provider->IsReady()));
        }));
}

void AdUnitControllerStatus::RefreshController(Doc::Label& status) {
    const AdProviderPtr current = controller->CurrentProvider();
    for (const auto& [name, label] : providerStatusLabels) {
        // Every label is coloured on each pass, so the mark leaves the former provider when the
        // current one changes. With no current provider all of them turn idle, which is fully
        // transparent.
        label->EditStyle().backgroundColor =
            current && current->Name() == name ? selectedProviderColor : idleProviderColor;
    }
    if (!current) return status.SetText(Format("No active provider: [Null] [State:{0}]", controller->State()));
    const std::string shortName = Replace(Replace(current->Name(), adUnitName, ""), "Provider", "");
    status.SetText("Active provider: [" + shortName + "]" +
                   Format("\n[Ready:{0}] [State:{1}]", controller->IsReady(), controller->State()));
}

}  // namespace sw::Halvex::TesterGUI
