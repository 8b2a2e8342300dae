/*
 * Declares the factory that sections use to build their controls, with one variant for a section's
 * foldout and one for a titled row. Each wraps a single element, adds into it and owns the
 * factories made from it. The variants differ in what they wrap, where log messages end and what
 * `Text` means.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/tester/element_factory_extensions.h"

namespace sw::Halvex {
// Used only by reference or through `Ref` here, so the full definitions are needed in the source
// file alone.
class ITesterGUIFoldout;
class ITesterGUIService;
}  // namespace sw::Halvex

namespace sw::Halvex::TesterGUI {

// Being `Tracked` lets inner factories refer to their parent through `Ref`. The element may
// outlive the factory, since the tree it was added to shares it.
class ElementFactory : public Tracked, public IElementFactory {
public:
    /// Over a new plain element. The name prefixes `LogResult`'s lines.
    explicit ElementFactory(std::string name = {});
    // Throws `ArgumentError` for a null element. The parent may be null, and naming one does not
    // make it the owner: `GetFactory` does both.
    ElementFactory(std::shared_ptr<Doc::Element> element, Ref<ElementFactory> parent);

    Ref<ElementFactory> ParentFactory() const { return parentFactory; }

    std::string Text() const override;
    void SetText(std::string text) override;
    // Never null, since the constructor refuses an empty pointer and nothing replaces it later.
    std::shared_ptr<Doc::Element> Content() const override { return content; }
    bool IsExpanded() const override;
    void SetIsExpanded(bool isExpanded) override;
    bool IsBranchExpanded() const override;
    /// Raised once, when the panel next hides.
    Event<>& Destroyed() override { return destroyed; }
    // Null when the content is something other than a foldout.
    std::shared_ptr<Doc::Foldout> Foldout() const override;

    // Empties the element only. Inner factories and logs stay until this factory goes, so
    // references handed out before remain valid.
    void Clear() override { content->Clear(); }
    void Add(std::shared_ptr<Doc::Element> element) override { content->Add(std::move(element)); }
    /// An inner factory hands the message to its section's.
    void LogResult(const std::string& message) override;

    // The result belongs to this factory and must not be used after it. Its `Content` still has to
    // be added somewhere to be seen.
    IElementFactory& GetSubFactory(const std::string& name) override;
    IElementFactory& GetFactory(std::shared_ptr<Doc::Element> element) override;
    std::shared_ptr<Doc::Label> GetLabel(const std::string& label) override;
    std::shared_ptr<Doc::Button> GetButton(const std::string& label, Action callback) override;
    std::shared_ptr<Doc::Toggle> GetToggle(const std::string& label, Callback<bool> callback,
                                           bool defaultValue) override;
    // The same toggle with the last two arguments swapped.
    std::shared_ptr<Doc::Toggle> GetToggle(const std::string& label, bool defaultValue,
                                           Callback<bool> callback) override;
    // Pass all four arguments. With three, a literal key would convert to bool and pick the
    // overload above.
    std::shared_ptr<Doc::Toggle> GetToggle(const std::string& label, const std::string& prefKey,
                                           Callback<bool> callback, bool defaultValue) override;
    std::shared_ptr<Doc::TextField> GetTextField(const std::string& textFieldLabel) override;
    std::shared_ptr<Doc::TextField> GetTextField(const std::string& textFieldLabel, const std::string& initialValue,
                                                 Callback<std::string> onChanged) override;
    std::shared_ptr<Doc::Slider> GetSlider(const std::string& label) override;
    // The only overload with a free range; the others run from 0 to 1.
    std::shared_ptr<Doc::Slider> GetSlider(const std::string& label, float lowValue, float highValue,
                                           float currentValue) override;
    std::shared_ptr<Doc::Slider> GetSlider(const std::string& label, float defaultValue,
                                           Callback<float> callback) override;
    std::shared_ptr<Doc::Slider> GetSlider(const std::string& label, const std::string& prefKey, float defaultValue,
                                           Callback<float> callback) override;
    std::shared_ptr<Doc::DropdownField> GetDropdownField(const std::string& label, Callback<std::string> callback,
                                                         std::vector<std::string> choices) override;
    std::shared_ptr<Doc::Foldout> GetSubFoldout(const std::string& name) override;
    std::shared_ptr<Doc::Foldout> GetConfirmation(const std::string& foldoutName, Action confirmed) override;
    std::shared_ptr<Doc::Element> GetCopiableValue(const std::string& label, std::optional<std::string> value) override;
    std::shared_ptr<Doc::Element> GetValueLabel(const std::string& label, std::optional<std::string> value,
                                                bool copyable) override;
    std::shared_ptr<IBoolStatusDisplay> GetBoolStatus(const std::string& name, bool value) override;
    std::shared_ptr<IProgressBar> GetProgressBar(const std::string& name) override;
    IElementFactory& GetRow(const std::string& name) override;
    std::shared_ptr<ILogFoldout> GetLogFoldout(const std::string& name) override;
    std::shared_ptr<Doc::Element> GetRoundedBox() override;

    /// A row with the buttons "On" and "Off". Either action may be empty, and neither runs for the default.
    std::shared_ptr<Doc::Element> GetOnOffToggle(const std::string& name, bool defaultValue, Action onAction,
                                                 Action offAction);
    // `GetOnOffToggle` followed by `Add`, so the row must not be added again.
    std::shared_ptr<Doc::Element> AddOnOffToggle(const std::string& name, bool defaultValue, Action onAction,
                                                 Action offAction);

protected:
    // Prefix of the log line, used where the climb of `LogResult` ends. Factories made by
    // `GetFactory` and `GetRow` leave it empty, as their messages go to the parent.
    std::string labelText;
    // Where results appear as labels. Null passes the message on to the parent. It doesn't own the
    // element, which `content` keeps alive.
    Ref<Doc::Element> logTarget;

private:
    void OnHidden();

    std::shared_ptr<Doc::Element> content;
    // Not owning, because the parent already owns this factory through `innerFactories`.
    Ref<ElementFactory> parentFactory;
    Ref<ITesterGUIService> service;
    Event<> destroyed;
    // Held by pointer, because callers and the on/off rows keep references to the factories
    // themselves.
    std::vector<std::unique_ptr<ElementFactory>> innerFactories;
    std::vector<std::shared_ptr<ILogFoldout>> logs;
};

/// Over a section's entry in the panel.
class FoldoutFactory final : public ElementFactory {
public:
    // Takes the section's name and keeps no reference to the section.
    explicit FoldoutFactory(const ITesterGUIFoldout& section);
};

/// Its `Text` is the row's title.
class RowFactory final : public ElementFactory {
public:
    RowFactory(std::string name, IElementFactory& parent);

    // The content is a plain element, for which the base would return an empty text, so the title
    // label answers instead.
    std::string Text() const override { return label->Text(); }
    void SetText(std::string text) override;

private:
    // Also a child of the content, and created after the base, which provides that content.
    std::shared_ptr<Doc::Label> label;
};

/// Adds a slider whose callback hears the moves, and not the starting value.
std::shared_ptr<Doc::Slider> AddRangeSlider(IElementFactory& factory, const std::string& label,
                                            std::pair<float, float> range, float value,
                                            IElementFactory::Callback<float> callback);
/// Moves a factory's slider, and the number beside it, without raising `changed`.
void MoveSilently(Doc::Slider& slider, float value);

}  // namespace sw::Halvex::TesterGUI
