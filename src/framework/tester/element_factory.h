#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/ui/document/widgets.h"
#include "framework/tester/tester_elements.h"

namespace sw::Halvex {

/// Makes elements in the tester panel's look. `Get...` places nothing; see element_factory_extensions.h for `Add...`.
///
/// The panel owns its factories, and each factory those it makes, until the panel hides. Implementations are `Tracked`:
/// to keep one, or to use it in a callback, hold a `Ref<IElementFactory>`.
class IElementFactory {
public:
    using Action = std::function<void()>;
    template <class T>
    using Callback = std::function<void(const T&)>;

    virtual ~IElementFactory() = default;

    /// Of the content, if that is a foldout, a button or a toggle; else empty.
    virtual std::string Text() const = 0;
    virtual void SetText(std::string text) = 0;
    /// The element that this factory adds into.
    virtual std::shared_ptr<Doc::Element> Content() const = 0;
    virtual bool IsExpanded() const = 0;
    virtual void SetIsExpanded(bool isExpanded) = 0;
    /// Whether the content is an open foldout, and so is that of every factory around this one.
    virtual bool IsBranchExpanded() const = 0;
    virtual Event<>& Destroyed() = 0;
    /// The content; null unless it is a foldout.
    virtual std::shared_ptr<Doc::Foldout> Foldout() const = 0;

    virtual void Clear() = 0;
    virtual void Add(std::shared_ptr<Doc::Element> element) = 0;
    /// Shows the message in the section and writes it to the engine's log.
    virtual void LogResult(const std::string& message) = 0;

    /// Over a new closed foldout.
    virtual IElementFactory& GetSubFactory(const std::string& name) = 0;
    virtual IElementFactory& GetFactory(std::shared_ptr<Doc::Element> element) = 0;

    virtual std::shared_ptr<Doc::Label> GetLabel(const std::string& label) = 0;
    virtual std::shared_ptr<Doc::Button> GetButton(const std::string& label, Action callback) = 0;

    virtual std::shared_ptr<Doc::Toggle> GetToggle(const std::string& label, Callback<bool> callback,
                                                   bool defaultValue) = 0;
    virtual std::shared_ptr<Doc::Toggle> GetToggle(const std::string& label, bool defaultValue,
                                                   Callback<bool> callback) = 0;
    /// Keeps its value in the preferences.
    virtual std::shared_ptr<Doc::Toggle> GetToggle(const std::string& label, const std::string& prefKey,
                                                   Callback<bool> callback, bool defaultValue) = 0;

    virtual std::shared_ptr<Doc::TextField> GetTextField(const std::string& textFieldLabel) = 0;
    virtual std::shared_ptr<Doc::TextField> GetTextField(const std::string& textFieldLabel,
                                                         const std::string& initialValue,
                                                         Callback<std::string> onChanged) = 0;

    /// From 0 to 1, as is every slider without a range.
    virtual std::shared_ptr<Doc::Slider> GetSlider(const std::string& label) = 0;
    virtual std::shared_ptr<Doc::Slider> GetSlider(const std::string& label, float lowValue, float highValue,
                                                   float currentValue) = 0;
    virtual std::shared_ptr<Doc::Slider> GetSlider(const std::string& label, float defaultValue,
                                                   Callback<float> callback) = 0;
    /// Keeps its value in the preferences.
    virtual std::shared_ptr<Doc::Slider> GetSlider(const std::string& label, const std::string& prefKey,
                                                   float defaultValue, Callback<float> callback) = 0;

    virtual std::shared_ptr<Doc::DropdownField> GetDropdownField(const std::string& label,
                                                                 Callback<std::string> callback,
                                                                 std::vector<std::string> choices) = 0;
    /// Closed.
    virtual std::shared_ptr<Doc::Foldout> GetSubFoldout(const std::string& name) = 0;
    /// A foldout that asks before it runs the action.
    virtual std::shared_ptr<Doc::Foldout> GetConfirmation(const std::string& foldoutName, Action confirmed) = 0;

    virtual std::shared_ptr<Doc::Element> GetCopiableValue(const std::string& label,
                                                           std::optional<std::string> value) = 0;
    virtual std::shared_ptr<Doc::Element> GetValueLabel(const std::string& label, std::optional<std::string> value,
                                                        bool copyable) = 0;
    virtual std::shared_ptr<IBoolStatusDisplay> GetBoolStatus(const std::string& name, bool value) = 0;
    virtual std::shared_ptr<IProgressBar> GetProgressBar(const std::string& name) = 0;
    /// Over a new row, with `name` as its caption unless that is empty.
    virtual IElementFactory& GetRow(const std::string& name) = 0;
    virtual std::shared_ptr<ILogFoldout> GetLogFoldout(const std::string& name) = 0;
    virtual std::shared_ptr<Doc::Element> GetRoundedBox() = 0;
};

}  // namespace sw::Halvex
