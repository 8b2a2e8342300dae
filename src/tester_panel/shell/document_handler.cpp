/*
 * Puts the panel's document on screen and takes it off again, through one component that the
 * static calls share as `instance`. Showing checks the document and its assets, turns the event
 * system off and lets the service attach to the tree. Hiding gives the input and the developer
 * console back, and a failed build ends there too. Escape and the component's destruction tell the
 * service first and hide the document after it.
 */
#include "tester_panel/shell/document_handler.h"

#include "base/rounding.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/input/ui_router.h"
#include "engine/scene/scene.h"
#include "engine/system/developer_console.h"
#include "engine/ui/document/document.h"
#include "engine/ui/document/document_layout.h"
#include "engine/ui/document/element.h"
#include "engine/ui/document/immediate_pass.h"
#include "engine/ui/event_system.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "tester_panel/shell/config_node.h"
#include "tester_panel/shell/tester_gui_service.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr const char* objectName = "TesterGUI";
constexpr const char* className = "TesterGUIDocumentHandler";

/// A faulty resource is reported and counts as missing.
template <class T>
std::shared_ptr<T> TryLoad(const std::string& name) {
    std::shared_ptr<T> asset;
    Guarded([&] { asset = Resources::Find<T>(name); }, className);
    return asset;
}

}  // namespace

void AssetCollection::ApplyCollection() const {
    if (!doc) return;
    doc->SetLayout(visualTreeAsset);
    doc->SetPanelSettings(panelSettings);
}

void TesterGUIDocumentHandler::Describe(TypeBuilder<TesterGUIDocumentHandler>& type) {
    type.Base<Component>();
    type.Field("showOnStart", &TesterGUIDocumentHandler::showOnStart);
}

TesterGUIDocumentHandler& TesterGUIDocumentHandler::Instance() {
    // A component that a scene already holds is taken before a new host is made, so its
    // `showOnStart` and its own document stay in use.
    if (!instance) instance = Scenes::FindComponent<TesterGUIDocumentHandler>();
    if (!instance) {
        const Ref<SceneObject> host = SceneObject::Create(objectName);
        Scenes::KeepAcrossLoads(*host);
        instance = host->AddComponent<TesterGUIDocumentHandler>();
    }
    return *instance;
}

bool TesterGUIDocumentHandler::IsOnTop() {
    if (!IsVisible()) return false;
    const AssetCollection& shown = instance->collection;
    // The weak pointer runs empty once the button's tree is gone, so a rebuilt tree is searched
    // again.
    std::shared_ptr<Doc::Element> close = instance->closeButton.lock();
    // Asked in every frame while the panel shows: the button is looked up once for each tree.
    if (!close) {
        const auto root = shown.doc ? shown.doc->Root() : nullptr;
        close = root ? root->Query(UIObjectNames::closeButtonName) : nullptr;
        instance->closeButton = close;
    }
    // With no button or no settings there is nothing to compare, and the panel counts as on top,
    // so Escape still closes it.
    if (!close || !shown.panelSettings) return true;
    const UiSurface* top = UiRouter::SurfaceAt(close->ScreenRect().Center());
    // An equal order passes, since the surface found may be the panel's own. For a panel at order
    // 50, a surface at 50 leaves it on top and one at 51 does not.
    return !top || top->SortingOrder() <= shown.panelSettings->sortingOrder;
}

void TesterGUIDocumentHandler::ShowStatic() {
    if (!Instance().ShowUIDocument()) Log::Error("[TesterGUI] Could not show UI Document.");
}

void TesterGUIDocumentHandler::HideStatic() {
    // Tests `instance` and does not call `Instance()`, which would create a host just to hide it.
    if (instance) instance->HideUIDocument();
}

// The event system is not kept: a restart of the framework replaces it.
void TesterGUIDocumentHandler::SetEventActive(bool active) {
    if (const Ref<EventSystem> eventSystem = EventSystem::Current()) eventSystem->SetEnabled(active);
}

bool TesterGUIDocumentHandler::ShowUIDocument() {
    // A second call must stop here: going on would overwrite `wasDeveloperConsoleVisible` with the
    // false set by the first.
    if (isShowing) return true;
    if (!isDocumentValid) isDocumentValid = CheckDocument();
    if (!*isDocumentValid) return false;

    wasDeveloperConsoleVisible = std::exchange(DeveloperConsole::isVisible, false);
    collection.doc->SetEnabled(true);
    // Set before `BuildUI`, because `HideUIDocument` restores the input and the console only while
    // this flag is true. Set later, a failed build would leave the event system off.
    isShowing = true;
    SetEventActive(false);
    if (BuildUI()) return true;
    HideUIDocument();
    return false;
}

void TesterGUIDocumentHandler::HideUIDocument() {
    if (collection.doc) collection.doc->SetEnabled(false);
    // Past this point only a real change from shown to hidden counts. A repeated hide must not
    // turn on an event system that it did not turn off.
    if (!std::exchange(isShowing, false)) return;
    SetEventActive(true);
    DeveloperConsole::isVisible = wasDeveloperConsoleVisible;
}

bool TesterGUIDocumentHandler::CheckDocument() {
    collection.doc = GetComponent<Doc::Document>();
    if (!collection.doc) collection.doc = Object().AddComponent<Doc::Document>();
    const DisplayConfiguration display = Core::GetConfigNode<TesterGUIConfigNode>()->displayConfiguration;

    // A layout already set on the document wins over the configured one. The panel settings have
    // no such choice and come from the configuration.
    collection.visualTreeAsset = collection.doc->GetLayout();
    if (!collection.visualTreeAsset) collection.visualTreeAsset = TryLoad<Doc::DocumentLayout>(display.uxmlFileName);
    if (!collection.visualTreeAsset) {
        Log::ErrorFormat("[{0}:{1}] Failed to load UXML Layout.", className, "CheckDocument");
        return false;
    }

    const auto packaged = TryLoad<Doc::PanelSettings>(display.panelSettingsFileName);
    if (!packaged) {
        Log::InfoFormat("[{0}:{1}] Failed to load panel settings.", className, "CheckDocument");
        return false;
    }
    // The name, order and picture flag are changed on a copy, so the packaged settings keep their
    // values.
    collection.panelSettings = CopyAsset(*packaged);
    collection.panelSettings->name = objectName;
    // The fraction is dropped: 10.9 becomes 10.
    collection.panelSettings->sortingOrder = TruncateToInt(display.sortingOrder);
    // Its log and lists are thousands of glyphs that change now and then.
    collection.panelSettings->keptAsPicture = true;
    collection.ApplyCollection();
    return true;
}

bool TesterGUIDocumentHandler::BuildUI() {
    if (!collection.doc->Root()) {
        Log::Error("[TesterGUI] Could not find root visual element, loading document failed?");
        return false;
    }
    const Ref service = Core::GetService<ITesterGUIService>();
    // With no service the bare document stays up and this counts as success. With one, its
    // visibility after attaching decides whether `ShowUIDocument` keeps the document or hides it
    // again.
    if (!service) return true;
    service->AttachToDocument(*collection.doc);
    return service->IsVisible();
}

void TesterGUIDocumentHandler::Close(bool savePreference) {
    if (const Ref service = Core::GetService<TesterGUIService>()) service->Hide(savePreference);
    HideUIDocument();
}

void TesterGUIDocumentHandler::OnCreated() {
    Doc::ImmediatePass::Drawing().Subscribe(this, [this](Doc::ImmediatePass& pass) { drawing.Raise(pass); });
}

void TesterGUIDocumentHandler::OnStarted() {
    if (!instance) instance = this;
    // A second component removes itself before `showOnStart` is read, so it can't show another
    // panel.
    if (instance != this) return DestroyImmediate();
    if (showOnStart) ShowUIDocument();
}

void TesterGUIDocumentHandler::OnFrame() {
    // The key is tested first, so the search under the pointer's place runs here only on a press.
    if (Input::KeyDown(Key::Escape) && IsOnTop()) Close(true);
}

void TesterGUIDocumentHandler::OnQuit() {
    quitting.Raise();
}

// A host that a scene brought goes with that scene, and must not leave the game's input off.
void TesterGUIDocumentHandler::OnDestroyed() {
    if (isShowing) Close(false);
}

}  // namespace sw::Halvex::TesterGUI
