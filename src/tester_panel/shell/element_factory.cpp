/*
 * Builds the styled controls that sections are made of, and the tree of factories that holds them.
 * A `Get` method hands back something that is not yet in the panel, and the caller adds it.
 * Starting values are set before callbacks are attached, so a callback hears later changes only.
 * Inner factories belong to the one that made them and point back to it, which is how log messages
 * and the question of open branches travel upwards. When the service hides, each factory tells its
 * own listeners.
 */
#include "tester_panel/shell/element_factory.h"

#include "base/format.h"
#include "engine/input/input.h"
#include "engine/log/engine_log.h"
#include "framework/core/core.h"
#include "framework/tester/tester_gui_foldout.h"
#include "framework/tester/tester_gui_service.h"
#include "tester_panel/sections/log_foldout.h"
#include "tester_panel/shell/prefs_param.h"
#include "tester_panel/shell/status_elements.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr float idleButtonOpacity = 0.4f;

// Hands back the same pointer with its type kept, so a control can be styled in the expression
// that creates it.
template <class T>
std::shared_ptr<T> WithClass(std::shared_ptr<T> element, const char* className) {
    element->AddClass(className);
    return element;
}

// An empty callback subscribes nothing. The control must already hold its starting value, or
// setting it could reach the callback.
template <class Control, class T>
std::shared_ptr<Control> Reporting(std::shared_ptr<Control> control, IElementFactory::Callback<T> callback) {
    if (callback) {
        control->changed.Subscribe(
            [callback = std::move(callback)](const Doc::Change<T>& change) { callback(change.value); });
    }
    return control;
}

void ShowNumber(const Doc::Slider& slider) {
    // The number is found by its class, so a slider that did not come from `GetSlider` and lacks
    // such a label is left alone.
    if (const auto number = slider.Query<Doc::Label>({}, UIStyles::sliderValueClass)) {
        number->SetText(ToShortestText(slider.Value()));
    }
}

}  // namespace

ElementFactory::ElementFactory(std::string name) : ElementFactory(std::make_shared<Doc::Element>(), nullptr) {
    labelText = std::move(name);
}

ElementFactory::ElementFactory(std::shared_ptr<Doc::Element> element, Ref<ElementFactory> parent)
    : content(std::move(element)), parentFactory(parent), service(Core::GetService<ITesterGUIService>()) {
    // Checked once here, so the other methods use `content` without a test.
    if (!content) throw ArgumentError("A factory needs an element to add into.");
    // Without a service at this moment nothing is subscribed, and `destroyed` is not raised for
    // this factory.
    if (service) service->hidden.Subscribe(this, &ElementFactory::OnHidden);
}

void ElementFactory::OnHidden() {
    // Unsubscribing comes first, so a later hide can't raise `destroyed` again, even if a listener
    // fails.
    if (service) service->hidden.Unsubscribe(this, &ElementFactory::OnHidden);
    Guarded([this] { destroyed.Raise(); }, "TesterGUI");
}

std::string ElementFactory::Text() const {
    // Buttons are tried first. Foldouts and toggles share the boolean base and so need one cast
    // for both. Any other content gives an empty text, and `SetText` ignores it.
    if (const auto* button = dynamic_cast<const Doc::Button*>(content.get())) return button->Text();
    const auto* foldoutOrToggle = dynamic_cast<const Doc::ValueElement<bool>*>(content.get());
    return foldoutOrToggle ? foldoutOrToggle->Text() : "";
}

void ElementFactory::SetText(std::string text) {
    if (auto* button = dynamic_cast<Doc::Button*>(content.get())) {
        button->SetText(std::move(text));
    } else if (auto* foldoutOrToggle = dynamic_cast<Doc::ValueElement<bool>*>(content.get())) {
        foldoutOrToggle->SetText(std::move(text));
    }
}

bool ElementFactory::IsExpanded() const {
    const auto foldout = Foldout();
    // Content that is no foldout counts as collapsed, and `SetIsExpanded` does nothing to it.
    return foldout && foldout->Value();
}

void ElementFactory::SetIsExpanded(bool isExpanded) {
    if (const auto foldout = Foldout()) foldout->SetValue(isExpanded);
}

bool ElementFactory::IsBranchExpanded() const {
    // Climbs until a closed level or the top. With an open section, a closed foldout in it and an
    // open one inside that, the innermost factory is open itself but gets false, because its
    // parent answers false.
    return IsExpanded() && (!parentFactory || parentFactory->IsBranchExpanded());
}

std::shared_ptr<Doc::Foldout> ElementFactory::Foldout() const {
    return std::dynamic_pointer_cast<Doc::Foldout>(content);
}

void ElementFactory::LogResult(const std::string& message) {
    // Climbs to the nearest factory with a log target, or to the top one if none has it. The
    // prefix is that factory's name and not the caller's: "done" from a button deep in the section
    // "Ads" adds the label "done" to that section and logs "[Ads] done". A top factory without a
    // target writes the log line only.
    if (!logTarget && parentFactory) return parentFactory->LogResult(message);
    if (logTarget) logTarget->Add(GetLabel(message));
    EngineLog::Info("[" + labelText + "] " + message);
}

IElementFactory& ElementFactory::GetSubFactory(const std::string& name) {
    return GetFactory(GetSubFoldout(name));
}

IElementFactory& ElementFactory::GetFactory(std::shared_ptr<Doc::Element> element) {
    // The vector holds pointers, so the reference returned here stays valid when later factories
    // make the vector grow.
    return *innerFactories.emplace_back(std::make_unique<ElementFactory>(std::move(element), this));
}

IElementFactory& ElementFactory::GetRow(const std::string& name) {
    return *innerFactories.emplace_back(std::make_unique<RowFactory>(name, *this));
}

std::shared_ptr<Doc::Label> ElementFactory::GetLabel(const std::string& label) {
    return std::make_shared<Doc::Label>(label);
}

std::shared_ptr<Doc::Button> ElementFactory::GetButton(const std::string& label, Action callback) {
    return std::make_shared<Doc::Button>(label, std::move(callback));
}

std::shared_ptr<Doc::Toggle> ElementFactory::GetToggle(const std::string& label, Callback<bool> callback,
                                                       bool defaultValue) {
    return Reporting(WithClass(std::make_shared<Doc::Toggle>(label, defaultValue), UIStyles::toggleClass),
                     std::move(callback));
}

std::shared_ptr<Doc::Toggle> ElementFactory::GetToggle(const std::string& label, bool defaultValue,
                                                       Callback<bool> callback) {
    return GetToggle(label, std::move(callback), defaultValue);
}

std::shared_ptr<Doc::Toggle> ElementFactory::GetToggle(const std::string& label, const std::string& prefKey,
                                                       Callback<bool> callback, bool defaultValue) {
    // The stored preference gives the starting value, and `defaultValue` is its fallback. The
    // callback should use the value it is handed and not read the preference again: it is
    // subscribed before `StoreChanges` here, but after it in the slider's overload.
    auto toggle = GetToggle(label, std::move(callback), BoolParam(prefKey, defaultValue).Value());
    StoreChanges(*toggle, prefKey);
    return toggle;
}

std::shared_ptr<Doc::TextField> ElementFactory::GetTextField(const std::string& textFieldLabel) {
    return GetTextField(textFieldLabel, {}, {});
}

std::shared_ptr<Doc::TextField> ElementFactory::GetTextField(const std::string& textFieldLabel,
                                                             const std::string& initialValue,
                                                             Callback<std::string> onChanged) {
    return Reporting(std::make_shared<Doc::TextField>(textFieldLabel, initialValue), std::move(onChanged));
}

std::shared_ptr<Doc::Slider> ElementFactory::GetSlider(const std::string& label) {
    return GetSlider(label, 0, 1, 0);
}

std::shared_ptr<Doc::Slider> ElementFactory::GetSlider(const std::string& label, float lowValue, float highValue,
                                                       float currentValue) {
    auto slider = WithClass(std::make_shared<Doc::Slider>(label, lowValue, highValue), UIStyles::sliderClass);
    slider->Caption().AddClass(UIStyles::sliderLabelClass);
    // This label is the one `ShowNumber` looks for, so it must exist before the first
    // `MoveSilently`.
    slider->AddNew<Doc::Label>()->AddClass(UIStyles::sliderValueClass);
    // The slider's own event holds this function. A shared pointer in it would make the slider
    // keep itself alive.
    slider->changed.Subscribe([self = Ref(slider.get())] { ShowNumber(*self); });
    MoveSilently(*slider, currentValue);
    return slider;
}

std::shared_ptr<Doc::Slider> ElementFactory::GetSlider(const std::string& label, float defaultValue,
                                                       Callback<float> callback) {
    // `GetSlider` has already placed the default when the callback is attached, so the callback is
    // not run for it.
    return Reporting(GetSlider(label, 0, 1, defaultValue), std::move(callback));
}

std::shared_ptr<Doc::Slider> ElementFactory::GetSlider(const std::string& label, const std::string& prefKey,
                                                       float defaultValue, Callback<float> callback) {
    auto slider = GetSlider(label, 0, 1, FloatParam(prefKey, defaultValue).Value());
    StoreChanges(*slider, prefKey);
    return Reporting(std::move(slider), std::move(callback));
}

std::shared_ptr<Doc::DropdownField> ElementFactory::GetDropdownField(const std::string& label,
                                                                     Callback<std::string> callback,
                                                                     std::vector<std::string> choices) {
    auto field = std::make_shared<Doc::DropdownField>(label, std::move(choices));
    return Reporting(WithClass(std::move(field), UIStyles::dropdownFieldClass), std::move(callback));
}

std::shared_ptr<Doc::Foldout> ElementFactory::GetSubFoldout(const std::string& name) {
    return WithClass(std::make_shared<Doc::Foldout>(name), UIStyles::subFoldout);
}

// Only "Cancel" collapses the foldout. "Confirm" runs the given action and nothing else, so the
// foldout stays open unless that action closes it.
std::shared_ptr<Doc::Foldout> ElementFactory::GetConfirmation(const std::string& foldoutName, Action confirmed) {
    auto foldout = GetSubFoldout(foldoutName);
    // The button sits inside the foldout that it closes, so it refers to it without owning it.
    // Shared ownership would form a cycle.
    const auto collapse = [self = Ref(foldout.get())] { self->SetValue(false); };
    foldout->Add(WithClass(GetButton("Cancel", collapse), UIStyles::cancelButton));
    foldout->Add(WithClass(GetButton("Confirm", std::move(confirmed)), UIStyles::confirmButton));
    return foldout;
}

std::shared_ptr<Doc::Element> ElementFactory::GetCopiableValue(const std::string& label,
                                                               std::optional<std::string> value) {
    return GetValueLabel(label, std::move(value), true);
}

std::shared_ptr<Doc::Element> ElementFactory::GetValueLabel(const std::string& label, std::optional<std::string> value,
                                                            bool copyable) {
    auto box = std::make_shared<Doc::Element>(UIStyles::valueBoxClass);
    const auto header = box->AddNew(UIStyles::label);
    header->EditStyle().flexDirection = Doc::FlexDirection::Row;
    header->Add(WithClass(GetLabel(label), UIStyles::dimText));
    // A missing value gets no "Copy" button and shows "no value" in the description style, so the
    // placeholder can't end up on the clipboard.
    if (value && copyable) {
        header->Add(
            WithClass(GetButton("Copy", [text = *value] { Input::SetClipboardText(text); }), UIStyles::valueCopyClass));
    }
    const auto line = box->AddNew<Doc::Label>(value.value_or("no value"));
    // Markup in a value is shown as it is written, which keeps the line equal to what "Copy" puts
    // on the clipboard.
    line->SetRich(false);
    line->AddClass(value ? UIStyles::valueTextClass : UIStyles::valueDescriptionClass);
    return box;
}

std::shared_ptr<IBoolStatusDisplay> ElementFactory::GetBoolStatus(const std::string& name, bool value) {
    return std::make_shared<BoolStatusDisplay>(name, value);
}

std::shared_ptr<IProgressBar> ElementFactory::GetProgressBar(const std::string& name) {
    return std::make_shared<ProgressBar>(*this, name);
}

std::shared_ptr<ILogFoldout> ElementFactory::GetLogFoldout(const std::string& name) {
    // The factory keeps a share, so the log lives on when the caller drops the returned pointer.
    return logs.emplace_back(std::make_shared<LogFoldout>(*this, name, false));
}

std::shared_ptr<Doc::Element> ElementFactory::GetRoundedBox() {
    return std::make_shared<Doc::Element>(UIStyles::roundedBox);
}

std::shared_ptr<Doc::Element> ElementFactory::GetOnOffToggle(const std::string& name, bool defaultValue,
                                                             Action onAction, Action offAction) {
    IElementFactory& row = GetRow(name);
    // In a row layout this empty element takes the width that the title and the buttons leave.
    row.Content()->AddNew()->EditStyle().width = Doc::Length::Percent(100);
    const Ref<Doc::Button> on = WithClass(AddButton(row, "On", std::move(onAction)), UIStyles::onClass);
    const Ref<Doc::Button> off = WithClass(AddButton(row, "Off", std::move(offAction)), UIStyles::offClass);
    // Only changes the look. The row is captured by reference, which holds because this factory
    // owns it, and the buttons are captured without ownership, because their own events store this
    // function.
    const auto display = [&row, name, on, off](bool isOn) {
        on->EditStyle().opacity = isOn ? 1 : idleButtonOpacity;
        off->EditStyle().opacity = isOn ? idleButtonOpacity : 1;
        row.SetText(Format("{0} : {1}", name, isOn));
    };
    // The state shown follows the last click and is not read back from what the action did.
    on->clicked.Subscribe(&row, [display] { display(true); });
    off->clicked.Subscribe(&row, [display] { display(false); });
    // Draws the default without a click, so neither action runs. With true, "On" gets opacity 1
    // and "Off" 0.4.
    display(defaultValue);
    return row.Content();
}

std::shared_ptr<Doc::Element> ElementFactory::AddOnOffToggle(const std::string& name, bool defaultValue,
                                                             Action onAction, Action offAction) {
    auto row = GetOnOffToggle(name, defaultValue, std::move(onAction), std::move(offAction));
    Add(row);
    return row;
}

FoldoutFactory::FoldoutFactory(const ITesterGUIFoldout& section)
    : ElementFactory(WithClass(std::make_shared<Doc::Foldout>(section.Name()), UIStyles::toolbarFoldout), nullptr) {
    labelText = section.Name();
    // Being its own log target ends the climb of `LogResult` at the section, so messages from
    // inner factories land here.
    logTarget = Content();
}

RowFactory::RowFactory(std::string name, IElementFactory& parent)
    : ElementFactory(std::make_shared<Doc::Element>(UIStyles::rowClass), dynamic_cast<ElementFactory*>(&parent)),
      label(Content()->AddNew<Doc::Label>()) {
    Content()->EditStyle().flexDirection = Doc::FlexDirection::Row;
    SetText(std::move(name));
}

void RowFactory::SetText(std::string text) {
    // A row without a title hides the label, so it takes no room. The test must come before the
    // text is moved away on the next line.
    label->SetDisplayed(!text.empty());
    label->SetText(std::move(text));
}

std::shared_ptr<Doc::Slider> AddRangeSlider(IElementFactory& factory, const std::string& label,
                                            std::pair<float, float> range, float value,
                                            IElementFactory::Callback<float> callback) {
    // Goes through the interface alone, so it works with any factory and not just the ones defined
    // here.
    auto slider = Reporting(factory.GetSlider(label, range.first, range.second, value), std::move(callback));
    factory.Add(slider);
    return slider;
}

void MoveSilently(Doc::Slider& slider, float value) {
    slider.SetValueWithoutNotify(value);
    // No `changed` is raised, so the slider's own subscription does not run and the number must be
    // refreshed by hand. It is read back from the slider, so it shows the value the slider holds.
    ShowNumber(slider);
}

}  // namespace sw::Halvex::TesterGUI
