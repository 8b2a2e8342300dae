#pragma once

#include "base/task.h"
#include "framework/tester/element_factory.h"
#include "framework/tester/tester_gui_foldout.h"
// The sections that change the running application.

namespace sw::Halvex::TesterGUI {

class CleanupFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<CleanupFoldout>& type);

    std::string Name() const override { return "Cleanup"; }
    void FillContent(IElementFactory& factory) override;
};

/// A slider for each `ICustomParameter` in the scenes.
class CustomParameters final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<CustomParameters>& type);

    std::string Name() const override { return "Custom Params"; }
    void FillContent(IElementFactory& factory) override;
};

class TimeFoldout final : public Tracked, public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<TimeFoldout>& type);

    std::string Name() const override { return "Time"; }
    void FillContent(IElementFactory& factory) override;

    void SetTime(float timeScale);
    void SetFrameRate(int frameRate);
    /// Keeps changing the frame rate at random, until the tester moves its slider or `slider` is gone.
    Task<> FrameRateNoise(Ref<Doc::Slider> slider);

private:
    Ref<Doc::Slider> timeScaleSlider;
    Ref<Doc::Slider> frameRateSlider;
    bool notMoved = true;
};

/// The slider "Target Frame Rate", which sets whole rates and reports them in the status bar.
std::shared_ptr<Doc::Slider> AddFrameRateSlider(IElementFactory& factory);

}  // namespace sw::Halvex::TesterGUI
