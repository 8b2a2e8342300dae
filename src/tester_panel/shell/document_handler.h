#pragma once

#include <memory>
#include <optional>

#include "base/event.h"
#include "engine/scene/component.h"

namespace sw::Doc {
class Document;
class DocumentLayout;
class Element;
class ImmediatePass;
class PanelSettings;
}  // namespace sw::Doc

namespace sw::Halvex::TesterGUI {

struct AssetCollection {
    void ApplyCollection() const;

    Ref<Doc::Document> doc;
    std::shared_ptr<Doc::DocumentLayout> visualTreeAsset;
    std::shared_ptr<Doc::PanelSettings> panelSettings;
};

/// Hosts the panel's document, and keeps the game's canvases deaf while it shows. It outlives restarts of the
/// framework.
class TesterGUIDocumentHandler final : public Component {
public:
    static void Describe(TypeBuilder<TesterGUIDocumentHandler>& type);

    /// The one in the scenes, or else a new one that survives loads.
    static TesterGUIDocumentHandler& Instance();
    static bool IsVisible() { return instance && instance->isShowing; }
    /// Shown, and not under something that takes the pointer there, such as an ad or an outside page: only then is a
    /// press of the back key its own.
    static bool IsOnTop();
    static void ShowStatic();
    static void HideStatic();
    static void SetEventActive(bool active);

    Ref<Doc::Document> GetDoc() const { return collection.doc; }
    /// A failure leaves the game's input as it was.
    bool ShowUIDocument();
    void HideUIDocument();

    bool showOnStart = false;
    Event<Doc::ImmediatePass&> drawing;
    Event<> quitting;

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnQuit() override;
    void OnDestroyed() override;

    bool CheckDocument();
    bool BuildUI();
    void Close(bool savePreference);

    static inline Ref<TesterGUIDocumentHandler> instance;

    AssetCollection collection;
    /// Empty until checked. A failed check is not repeated.
    std::optional<bool> isDocumentValid;
    bool isShowing = false;
    bool wasDeveloperConsoleVisible = false;
    std::weak_ptr<Doc::Element> closeButton;
};

}  // namespace sw::Halvex::TesterGUI
