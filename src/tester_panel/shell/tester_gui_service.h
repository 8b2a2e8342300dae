#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/tester/tester_gui_foldout.h"
#include "framework/tester/tester_gui_service.h"

namespace sw::Halvex::TesterGUI {

class DocumentBinding;
class ElementFactory;
class OutputPanel;
class StatusDisplayer;
class TesterGUIConfigNode;

/// Owns the console and the sections, which outlast hiding, and builds the panel from them at each show.
class TesterGUIService final : public ServiceBase,
                               public ITesterGUIService,
                               public std::enable_shared_from_this<TesterGUIService> {
public:
    using Sections = std::vector<std::shared_ptr<ITesterGUIFoldout>>;

    static void Describe(TypeBuilder<TesterGUIService>& type);

    TesterGUIService();
    ~TesterGUIService() override;

    /// The service counts as initialized only once the whole framework has started.
    void Initialize() override;
    void Deinitialize() override;

    void AttachToDocument(Doc::Document& uiDocument) override;
    void Show() override;
    void Hide() override { Hide(true); }
    /// Without `savePreference` the panel reopens at the next start.
    void Hide(bool savePreference);
    bool IsVisible() const override { return isVisible; }
    /// Dropped while the panel is hidden.
    void DisplayStatus(std::string text);

    void ShowFPSCounter() override;
    void HideFPSCounter() override;
    void PlaceFPSMarker(const std::string& description) override;
    void SetFPSPosition(const Rect& normalizedRect) override;

    const TesterGUIConfigNode& ConfigNode();
    /// Throws `AbsentError` before `Initialize`.
    OutputPanel& Console() const;
    /// In the panel's order. They are created on first use.
    const Sections& ToolFoldouts();

private:
    void OnCoreInitializationSucceeded();
    void HideOnceCoreHasStopped();
    Sections CreateToolInstances();

    std::unique_ptr<ElementFactory> consoleFactory;
    std::unique_ptr<OutputPanel> console;
    std::optional<Sections> toolFoldouts;
    std::shared_ptr<TesterGUIConfigNode> configNode;
    std::unique_ptr<StatusDisplayer> statusDisplayHandler;
    std::unique_ptr<DocumentBinding> binding;
    Subscription coreStopped = Subscription::None;
    bool isVisible = false;
};

/// `DisplayStatus` of the running service, if there is one.
void DisplayStatusViaService(std::string text);

}  // namespace sw::Halvex::TesterGUI
