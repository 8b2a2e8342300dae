/*
 * Runs the life cycle of the panel: console at initialization, sections on first use, and a fresh
 * binding to the document at each show. `Show` merely asks the document handler for a document;
 * the panel counts as visible once `AttachToDocument` has run through its setup. `Hide` reverses
 * this and tells the listeners, but keeps console and sections for the next show. At shutdown the
 * sections that started early and the console are ended first, and the panel is hidden when the
 * core reports that it has stopped.
 */
#include "tester_panel/shell/tester_gui_service.h"

#include <algorithm>

#include "base/clock.h"
#include "base/rounding.h"
#include "base/text.h"
#include "engine/storage/preferences.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"
#include "tester_panel/console/output_panel.h"
#include "tester_panel/console/status_displayer.h"
#include "tester_panel/sections/fps_counter_service.h"
#include "tester_panel/shell/config_node.h"
#include "tester_panel/shell/document_binding.h"
#include "tester_panel/shell/document_handler.h"
#include "tester_panel/shell/element_factory.h"

namespace sw::Halvex::TesterGUI {
namespace {

void RememberOpen(bool isOpen) {
    Preferences::SetInt(TesterGUIConfigNode::visibilityPrefsKey, isOpen ? 1 : 0);
    Preferences::Save();
}

/// As in a dictionary: case only breaks ties, with lower case first.
bool SortsBefore(const Type* a, const Type* b) {
    const int order = CompareIgnoreCase(a->Name(), b->Name());
    // "cheats" and "Cheats" tie without case; the lower-case letter has the greater code, so
    // "cheats" comes first.
    return order != 0 ? order < 0 : a->Name() > b->Name();
}

/// Null when it fails.
std::shared_ptr<ITesterGUIFoldout> CreateSection(const Type& type) {
    // A section that throws while being created or started is logged and left out, and the others
    // still appear.
    try {
        auto section = ReflectionUtility::CreateInstance(&type).AsShared<ITesterGUIFoldout>();
        // Runs when the section is created, which is at the first use of `ToolFoldouts` and not in
        // `Initialize`.
        if (auto* early = dynamic_cast<IStartOnTesterGUIServiceInitialize*>(section.get())) early->OnInitialize();
        return section;
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}] Error while  creating foldout of type {1}: {2}.", "TesterGUIService", type.FullName(),
                         error);
        return nullptr;
    }
}

}  // namespace

void TesterGUIService::Describe(TypeBuilder<TesterGUIService>& type) {
    DescribeService<ITesterGUIService>(type).Requires<IComponentHostService>();
}

// Defined here because the header just declares the types held by `unique_ptr`, and destroying
// them needs their full definitions.
TesterGUIService::TesterGUIService() = default;
TesterGUIService::~TesterGUIService() = default;

void TesterGUIService::Initialize() {
    // The console is built on this factory, which is declared before it in the class and so is
    // destroyed after it.
    consoleFactory = std::make_unique<ElementFactory>();
    console = std::make_unique<OutputPanel>(*consoleFactory);
    console->Setup();
    // If the core is already up, the handler is called directly instead of waiting for the event.
    if (Core::IsInitialized()) return OnCoreInitializationSucceeded();
    Core::initializationSucceeded.Subscribe(this, &TesterGUIService::OnCoreInitializationSucceeded);
}

void TesterGUIService::OnCoreInitializationSucceeded() {
    Core::initializationSucceeded.Unsubscribe(this, &TesterGUIService::OnCoreInitializationSucceeded);
    isInitialized = true;
    if (ConfigNode().ShouldShowOnStart()) Show();
}

void TesterGUIService::Deinitialize() {
    // `value_or` avoids creating sections merely to end them when the panel was never used. It
    // also yields a copy, so the loop holds its own references.
    for (const auto& section : toolFoldouts.value_or(Sections())) {
        if (auto* early = dynamic_cast<IStartOnTesterGUIServiceInitialize*>(section.get())) {
            Guarded([early] { early->OnDeinitialize(); }, "TesterGUI");
        }
    }
    if (console) console->Teardown();
    isInitialized = false;
    HideOnceCoreHasStopped();
}

// The framework lets go of its services before it raises the event, so the handler has to own this one.
void TesterGUIService::HideOnceCoreHasStopped() {
    // Drops the handler of an earlier `Deinitialize`, so that there is one at most.
    Core::deinitialized.Unsubscribe(coreStopped);
    coreStopped = Core::deinitialized.Subscribe([self = shared_from_this()] {
        Core::deinitialized.Unsubscribe(self->coreStopped);
        self->Hide(false);
    });
}

void TesterGUIService::Show() {
    // `isVisible` is not set here but in `AttachToDocument`.
    if (!isVisible) TesterGUIDocumentHandler::ShowStatic();
}

void TesterGUIService::AttachToDocument(Doc::Document& uiDocument) {
    try {
        statusDisplayHandler = std::make_unique<StatusDisplayer>(uiDocument);
        // The sections are created before the binding, and the count is kept for the message
        // below.
        const std::size_t sectionCount = ToolFoldouts().size();
        binding = std::make_unique<DocumentBinding>(uiDocument, *this);
        // Must come before `DisplayStatus`, which drops its text while this is false. If a step
        // above throws, the panel stays marked as hidden and is not remembered as open.
        isVisible = true;
        RememberOpen(true);
        onVisibilityChanged.Raise(true);
        DisplayStatus(Format("TesterGUI started with {0} foldouts.", sectionCount));
    } catch (const std::exception& error) {
        Log::ErrorFormat("[TesterGUI] Exception {0}", error);
    }
}

void TesterGUIService::Hide(bool savePreference) {
    if (!isVisible) return;
    if (savePreference) RememberOpen(false);
    // Cleared before the events, so that a listener's `Show` passes its test. Such a call can fill
    // `binding` anew, while `ending` keeps the old one alive until `hidden` has been raised.
    isVisible = false;
    // Its factories still have to hear `hidden`, and a listener may show the panel again.
    const std::unique_ptr<DocumentBinding> ending = std::move(binding);
    TesterGUIDocumentHandler::HideStatic();
    onVisibilityChanged.Raise(false);
    hidden.Raise();
}

void TesterGUIService::DisplayStatus(std::string text) {
    // The handler outlives hiding, so the pointer alone does not tell whether the panel is shown.
    if (isVisible && statusDisplayHandler) statusDisplayHandler->DisplayStatus(std::move(text));
}

void TesterGUIService::ShowFPSCounter() {
    // The counter is a service of its own: this works without the panel being visible, and does
    // nothing if the counter is absent.
    if (const Ref counter = Core::GetService<FpsCounterService>()) counter->Show();
}

void TesterGUIService::HideFPSCounter() {
    if (const Ref counter = Core::GetService<FpsCounterService>()) counter->Hide();
}

void TesterGUIService::PlaceFPSMarker(const std::string& description) {
    if (const Ref counter = Core::GetService<FpsCounterService>()) counter->PlaceFPSMarker(description);
}

void TesterGUIService::SetFPSPosition(const Rect& normalizedRect) {
    if (const Ref counter = Core::GetService<FpsCounterService>()) counter->Displayer().SetRect(normalizedRect, true);
}

const TesterGUIConfigNode& TesterGUIService::ConfigNode() {
    if (!configNode) configNode = Core::GetConfigNode<TesterGUIConfigNode>();
    return *configNode;
}

OutputPanel& TesterGUIService::Console() const {
    return *Ref(console.get());
}

const TesterGUIService::Sections& TesterGUIService::ToolFoldouts() {
    // Kept for the life of the service, so a section that failed or was disabled is not tried
    // again at the next show.
    if (!toolFoldouts) toolFoldouts = CreateToolInstances();
    return *toolFoldouts;
}

TesterGUIService::Sections TesterGUIService::CreateToolInstances() {
    const double start = Clock::RealTime();
    std::vector<const Type*> types = ReflectionUtility::GetInheritingTypes(TypeOf<ITesterGUIFoldout>());
    std::ranges::stable_sort(types, SortsBefore);

    Sections sections;
    std::vector<std::string> skipped;
    for (const Type* type : types) {
        // A disabled type is never instantiated, so its early start does not run either.
        if (!ConfigNode().enabledStatusConfiguration.ShouldDisplayFoldout(*type)) {
            skipped.push_back(type->Name());
        } else if (auto section = CreateSection(*type)) {
            sections.push_back(std::move(section));
        }
    }

    // Truncated, not rounded: 0.0487 seconds are logged as 48 ms. Sorting and creating the
    // sections are both included.
    const int milliseconds = TruncateToInt((Clock::RealTime() - start) * 1000);
    if (skipped.empty()) {
        // Counts types, including those that failed. With 12 types and one failure this says 12,
        // while the status text in `AttachToDocument` says 11.
        Log::InfoFormat("[TesterGUI] Generation for {0} foldouts took {1} ms.", types.size(), milliseconds);
    } else {
        Log::InfoFormat(
            "[TesterGUI] not displaying {0} foldouts ({1}) as they were disabled in ConfigNode. Generation took {2} "
            "ms.",
            skipped.size(), Join(skipped, ",  "), milliseconds);
    }
    return sections;
}

void DisplayStatusViaService(std::string text) {
    if (const Ref service = Core::GetService<TesterGUIService>()) service->DisplayStatus(std::move(text));
}

}  // namespace sw::Halvex::TesterGUI
