#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/ad_controller.h"
#include "base/task.h"
#include "framework/tester/element_factory.h"

namespace sw::Halvex::TesterGUI {

/// A sub-section about one ad unit, which rests once the section around it has been closed.
class AdUnitView : public Tracked {
public:
    const std::shared_ptr<Doc::Foldout>& Root() const { return root; }

    void AttachToFoldoutWIthUpdates(Doc::Foldout& section);

protected:
    /// `parent` may be absent.
    AdUnitView(std::shared_ptr<Doc::Foldout> itsRoot, Ref<Doc::Foldout> parent, bool startOpen);

    std::shared_ptr<Doc::Foldout> root;
    bool update = true;
};

/// The controller's events, for as long as the panel shows, and whatever else is written to it.
class AdUnitControllerLogFoldout final : public AdUnitView {
public:
    AdUnitControllerLogFoldout(IElementFactory& factory, Ref<Advertisements::IAdUnitControllerBase> itsController,
                               Ref<Doc::Foldout> parent, bool startOpen);

    void Log(const std::string& message);
    void LogIncoming(const std::string& message);
    void LogSent(const std::string& message);
    /// The count in the title stays.
    void Clear() { root->Clear(); }

private:
    void Subscribe();
    void Unsubscribe();
    void OnFinished(const Advertisements::AdResultPtr& result);

    Ref<Advertisements::IAdUnitControllerBase> controller;
    Task<> fade;
    int logCount = 0;
};

/// The states of the controller and of its providers, with buttons that go straight to a provider.
class AdUnitControllerStatus final : public AdUnitView {
public:
    AdUnitControllerStatus(IElementFactory& factory, Advertisements::IAdUnitControllerBase& itsController,
                           Ref<Doc::Foldout> parent, bool startOpen);

private:
    void AddProvider(IElementFactory& factory, const Advertisements::AdProviderPtr& provider);
    void RefreshController(Doc::Label& status);

    Ref<Advertisements::IAdUnitControllerBase> controller;
    std::string adUnitName;
    /// By the provider's class name.
    std::map<std::string, std::shared_ptr<Doc::Label>> providerStatusLabels;
};

}  // namespace sw::Halvex::TesterGUI
