/*
 * Builds a sub-section for each ad result type, with buttons that call that type's controller and
 * a log of what was called and answered. Filling the section makes the testers, keeps the factory,
 * then asks the testers for their elements, which they build from that kept factory. A click
 * writes a log entry and calls the controller; the answer comes back through a callback and is
 * logged too. The controller is looked up at each use and not stored by the tester.
 */
#include "tester_panel/sections/advertisements_foldout.h"

#include "ads/advertisements_config.h"
#include "ads/advertisements_service.h"
#include "base/clock.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/tester/element_factory_extensions.h"

namespace sw::Halvex::TesterGUI {
namespace {

using namespace Advertisements;

constexpr float needlessPrepareOpacity = 0.8f;

std::string TimeStamp() {
    return Format("(t={0:F2}s)", Clock::RealTime());
}

}  // namespace

void AdvertisementsFoldout::Describe(TypeBuilder<AdvertisementsFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void AdvertisementsFoldout::FillContent(IElementFactory& itsFactory) {
    subElements.clear();
    for (const Type* kind : AdvertisementsService::GetAdResultTypes()) {
        subElements.push_back(std::make_unique<TesterGUIAdUnitTester>(*this, *kind, AdUnitNameOf(*kind)));
    }
    // Must be set before the loop below: GetVisualElement reads it through Factory(), and on a
    // first fill would otherwise log an error and return null.
    factory = &itsFactory;
    AddLabel(itsFactory, "Available ad units:");
    for (const auto& tester : subElements) itsFactory.Add(tester->GetVisualElement());
}

TesterGUIAdUnitTester::TesterGUIAdUnitTester(const AdvertisementsFoldout& itsSource, const Type& itsResultKind,
                                             std::string itsNameString)
    : source(itsSource), resultKind(itsResultKind), nameString(std::move(itsNameString)) {
    // A missing controller is logged but does not stop construction. If it is still missing when
    // the element is built, the foldout has no buttons.
    if (!Controller())
        Log::ErrorFormat("[{0}:{1}] Controller was not returned", "TesterGUIAdUnitTester", resultKind.Name());
}

Ref<IAdUnitControllerBase> TesterGUIAdUnitTester::Controller() const {
    const Ref service = Core::GetService<IAdvertisementsService>();
    return service ? service->GetAdUnitController(resultKind) : nullptr;
}

std::shared_ptr<Doc::Element> TesterGUIAdUnitTester::GetVisualElement() {
    if (foldout) return foldout;
    if (!source.Factory()) {
        Log::Error("no source IElementFactory");
        return nullptr;
    }
    IElementFactory& factory = source.Factory()->GetSubFactory(nameString);
    foldout = factory.Foldout();
    const Ref controller = Controller();
    if (!controller) return foldout;

    // Banners, told apart by the display name, get Hide and Destroy buttons and no status view.
    const bool isBanner = nameString == "Banner";
    logPanel = std::make_unique<AdUnitControllerLogFoldout>(factory, controller, foldout, true);
    AddButtons(factory);
    if (isBanner) AddBannerButtons(factory);
    foldout->Add(logPanel->Root());
    if (!isBanner) {
        status = std::make_unique<AdUnitControllerStatus>(factory, *controller, foldout, false);
        foldout->Add(status->Root());
    }
    return foldout;
}

void TesterGUIAdUnitTester::AddButtons(IElementFactory& factory) {
    const bool autoPrepare =
        Core::GetConfigNode<AdvertisementsConfigNode>()->GetConfigForAdUnit(resultKind).autoPrepare;
    AddButton(factory, "Show()", [self = Ref(this)] { self->Show(); });
    const auto prepare = AddButton(factory, "Prepare()", [self = Ref(this)] { self->Prepare(); });
    // Changes the look alone; the button still prepares when clicked.
    if (autoPrepare) prepare->EditStyle().opacity = needlessPrepareOpacity;
    AddLabel(factory, Format("Auto prepare: {0}", autoPrepare ? "Enabled" : "Disabled"));
}

void TesterGUIAdUnitTester::AddBannerButtons(IElementFactory& factory) {
    const auto add = [&](const char* label, const char* entry, void (IBannerController::*call)()) {
        // The handler runs after this function has returned, so it copies the entry pointer and
        // the member pointer instead of holding references.
        AddButton(factory, label, [self = Ref(this), entry, call] {
            self->logPanel->LogSent(entry);
            // A controller that is not a banner controller casts to null: the entry is logged and
            // nothing is called.
            if (const Ref banner = self->Controller().As<IBannerController>()) std::invoke(call, *banner);
        });
    };
    AddLabel(factory, "Hide:");
    add("Hide()", "Called: Hide();", &IBannerController::Hide);
    add("Destroy()", "Called: Destroy()", &IBannerController::Destroy);
}

void TesterGUIAdUnitTester::Show() {
    // Logged first, so the entry precedes the answer even if the controller answers at once.
    logPanel->LogSent(Format("Called: Show(OnShowResult,\"{0}\");", defaultPlacement));
    Controller()->ShowAny(WhileAlive(this, [this](const AdResultPtr& result) { OnShowResult(result); }),
                          defaultPlacement);
}

void TesterGUIAdUnitTester::Prepare() {
    logPanel->LogSent(Format("Called: .Prepare(OnPrepare,\"{0}\");", defaultPlacement));
    Controller()->Prepare(WhileAlive(this, [this](bool ready) { OnPrepare(ready); }), defaultPlacement);
}

void TesterGUIAdUnitTester::OnShowResult(const AdResultPtr& result) {
    // The cast also gives null for a null result, which then takes the plain branch.
    if (const auto* rewarded = dynamic_cast<const IRewardedAdResult*>(result.get())) {
        logPanel->LogIncoming(Format("ShowResult Callback: {0} WasRewarded:{1} Result: {2} {3}", nameString,
                                     rewarded->wasRewarded, result, TimeStamp()));
    } else {
        logPanel->LogIncoming(Format("ShowResult Callback for {0} Result: {1} {2}", nameString, result, TimeStamp()));
    }
}

void TesterGUIAdUnitTester::OnPrepare(bool ready) {
    logPanel->LogIncoming(Format("PrepareResult Callback for {0} Ready : {1} {2}", nameString, ready, TimeStamp()));
}

}  // namespace sw::Halvex::TesterGUI
