#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/tester/element_factory.h"
#include "tester_panel/console/console_line_handler.h"

namespace sw::Halvex::TesterGUI {

/// A sub-section with an "Enabled" switch and a stored switch for each option. It only reports what is chosen.
/// It must not outlive its factory, nor the console's line settings.
class FilterSubFoldout : public Tracked, public IGetVisualElement {
public:
    explicit FilterSubFoldout(IElementFactory& itsFactory) : factory(&itsFactory) {}

    /// Also part of the options' keys in the preferences.
    virtual std::string Name() const = 0;
    virtual std::vector<std::string> GetFilterOptions() const = 0;
    /// Builds it, so call it once.
    std::shared_ptr<Doc::Element> GetVisualElement() final;

    /// Empty unless enabled.
    std::vector<std::string> CurrentFilter() const;

    Event<> onChanged;

protected:
    /// Runs before the switches report, so what it subscribes to them is up to date in `onChanged`.
    virtual void Complete(Doc::Foldout& content) = 0;
    virtual std::vector<std::string> ChosenTexts() const;
    /// Asked when "Enabled" is switched on, and only then.
    virtual bool CanBeEnabled() const { return true; }
    /// Makes the control usable only while "Enabled" is on.
    void FollowEnableToggle(Doc::Element& control);

    Ref<IElementFactory> factory;
    Ref<Doc::Toggle> enableToggle;
    std::vector<Ref<Doc::Toggle>> createdToggles;

private:
    bool enabled = false;
};

/// Chooses the lines to show, by presets and one typed text.
class StringFilter final : public FilterSubFoldout {
public:
    StringFilter(IElementFactory& itsFactory, const ConsoleLineHandlerConfiguration& itsConfig, std::string itsLabel)
        : FilterSubFoldout(itsFactory), config(itsConfig), label(std::move(itsLabel)) {}

    std::string Name() const override { return "Preconfigured Filters"; }
    std::vector<std::string> GetFilterOptions() const override;

private:
    void Complete(Doc::Foldout& content) override;
    std::vector<std::string> ChosenTexts() const override;

    const ConsoleLineHandlerConfiguration& config;
    std::string label;
    Ref<Doc::Toggle> useCustom;
    Ref<Doc::TextField> customText;
};

/// Switches the colour presets.
class ColorSubFilter final : public FilterSubFoldout {
public:
    ColorSubFilter(IElementFactory& itsFactory, ConsoleLineHandlerConfiguration& itsConfig)
        : FilterSubFoldout(itsFactory), config(itsConfig) {}

    std::string Name() const override { return "Custom colors"; }
    std::vector<std::string> GetFilterOptions() const override;

private:
    void Complete(Doc::Foldout& content) override;
    bool CanBeEnabled() const override;

    ConsoleLineHandlerConfiguration& config;
};

}  // namespace sw::Halvex::TesterGUI
