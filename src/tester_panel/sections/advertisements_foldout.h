#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/tester/tester_gui_foldout.h"
#include "tester_panel/sections/ad_unit_views.h"

namespace sw::Halvex::TesterGUI {

class IVisualElement : public IGetVisualElement {};

/// Has a sub-section for every kind of ad that has a controller, whichever module brings it.
class AdvertisementsFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<AdvertisementsFoldout>& type);

    std::string Name() const override { return "Advertisements Tester"; }
    void FillContent(IElementFactory& itsFactory) override;

    /// Of the last `FillContent`.
    Ref<IElementFactory> Factory() const { return factory; }

private:
    Ref<IElementFactory> factory;
    std::vector<std::unique_ptr<IVisualElement>> subElements;
};

/// Calls the controller of one kind of ad, and logs the calls and the answers.
class TesterGUIAdUnitTester final : public Tracked, public IVisualElement {
public:
    TesterGUIAdUnitTester(const AdvertisementsFoldout& itsSource, const Type& itsResultKind, std::string itsNameString);

    /// Built on the first call. Null while the source has no factory.
    std::shared_ptr<Doc::Element> GetVisualElement() override;

private:
    Ref<Advertisements::IAdUnitControllerBase> Controller() const;
    void AddButtons(IElementFactory& factory);
    void AddBannerButtons(IElementFactory& factory);
    void Show();
    void Prepare();
    void OnShowResult(const Advertisements::AdResultPtr& result);
    void OnPrepare(bool ready);

    const AdvertisementsFoldout& source;
    const Type& resultKind;
    std::string nameString;
    std::shared_ptr<Doc::Foldout> foldout;
    std::unique_ptr<AdUnitControllerLogFoldout> logPanel;
    std::unique_ptr<AdUnitControllerStatus> status;
};

}  // namespace sw::Halvex::TesterGUI
