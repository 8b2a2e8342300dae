/*
 * Pairs the making of a tester element with placing it. Each `Add...` asks the factory for the
 * element and hands the result to one of the two `Place` overloads, which adds it to the target
 * and gives it back, so that a caller can go on changing it. The plain versions place into the
 * factory's own content, the `...To` versions into an element that the caller names.
 * `ExecuteEvery` stands apart: it places nothing and hangs a repeated action on the factory's
 * content.
 */
#include "framework/tester/element_factory_extensions.h"

namespace sw::Halvex {
namespace {

// Works for a factory and for a plain element as target, since both take a shared element through
// `Add`.
template <class Target, class Made>
std::shared_ptr<Made> Place(Target& target, std::shared_ptr<Made> made) {
    // Progress bars, bool statuses and log foldouts are not elements themselves but wrap one. The
    // wrapped element goes into the target, while the caller still gets the wrapper with its
    // setters.
    if constexpr (std::derived_from<Made, IGetVisualElement>) {
        target.Add(made->GetVisualElement());
    } else {
        // Passes a copy of the pointer, because `made` is still needed for the return.
        target.Add(made);
    }
    return made;
}

// Chosen for `GetSubFactory` and `GetRow`, which return a factory by reference and so cannot match
// the template's `shared_ptr`. The content of `inner` is placed, and `inner` comes back for
// filling. The reference is good only until the panel hides, as the factories are owned there.
IElementFactory& Place(IElementFactory& target, IElementFactory& inner) {
    target.Add(inner.Content());
    return inner;
}

}  // namespace

inline namespace ElementFactoryExtensions {

std::shared_ptr<Doc::Label> AddLabel(IElementFactory& factory, const std::string& label) {
    return Place(factory, factory.GetLabel(label));
}

std::shared_ptr<Doc::Button> AddButton(IElementFactory& factory, const std::string& label,
                                       IElementFactory::Action callback) {
    return Place(factory, factory.GetButton(label, std::move(callback)));
}

std::shared_ptr<Doc::Toggle> AddToggle(IElementFactory& factory, const std::string& label,
                                       IElementFactory::Callback<bool> callback, bool defaultValue) {
    return Place(factory, factory.GetToggle(label, std::move(callback), defaultValue));
}

// Differs from the overload above only in the order of the last two arguments, and forwards to the
// `GetToggle` with the same order.
std::shared_ptr<Doc::Toggle> AddToggle(IElementFactory& factory, const std::string& label, bool defaultValue,
                                       IElementFactory::Callback<bool> callback) {
    return Place(factory, factory.GetToggle(label, defaultValue, std::move(callback)));
}

std::shared_ptr<Doc::TextField> AddTextField(IElementFactory& factory, const std::string& textFieldLabel) {
    return Place(factory, factory.GetTextField(textFieldLabel));
}

std::shared_ptr<Doc::TextField> AddTextField(IElementFactory& factory, const std::string& textFieldLabel,
                                             const std::string& initialValue,
                                             IElementFactory::Callback<std::string> onChanged) {
    return Place(factory, factory.GetTextField(textFieldLabel, initialValue, std::move(onChanged)));
}

std::shared_ptr<Doc::Slider> AddSlider(IElementFactory& factory, const std::string& label) {
    return Place(factory, factory.GetSlider(label));
}

std::shared_ptr<Doc::Slider> AddSlider(IElementFactory& factory, const std::string& label, float defaultValue,
                                       IElementFactory::Callback<float> callback) {
    return Place(factory, factory.GetSlider(label, defaultValue, std::move(callback)));
}

std::shared_ptr<Doc::DropdownField> AddDropdownField(IElementFactory& factory, const std::string& label,
                                                     IElementFactory::Callback<std::string> callback,
                                                     std::vector<std::string> choices) {
    return Place(factory, factory.GetDropdownField(label, std::move(callback), std::move(choices)));
}

std::shared_ptr<Doc::Foldout> AddSubFoldout(IElementFactory& factory, const std::string& name) {
    return Place(factory, factory.GetSubFoldout(name));
}

std::shared_ptr<Doc::Foldout> AddConfirmation(IElementFactory& factory, const std::string& foldoutName,
                                              IElementFactory::Action confirmed) {
    return Place(factory, factory.GetConfirmation(foldoutName, std::move(confirmed)));
}

std::shared_ptr<Doc::Element> AddCopiableValue(IElementFactory& factory, const std::string& label,
                                               std::optional<std::string> value) {
    return Place(factory, factory.GetCopiableValue(label, std::move(value)));
}

std::shared_ptr<Doc::Element> AddValueLabel(IElementFactory& factory, const std::string& label,
                                            std::optional<std::string> value, bool copyable) {
    return Place(factory, factory.GetValueLabel(label, std::move(value), copyable));
}

std::shared_ptr<IBoolStatusDisplay> AddBoolStatus(IElementFactory& factory, const std::string& name, bool value) {
    return Place(factory, factory.GetBoolStatus(name, value));
}

std::shared_ptr<IProgressBar> AddProgressBar(IElementFactory& factory, const std::string& name) {
    return Place(factory, factory.GetProgressBar(name));
}

std::shared_ptr<ILogFoldout> AddLogFoldout(IElementFactory& factory, const std::string& name) {
    return Place(factory, factory.GetLogFoldout(name));
}

std::shared_ptr<Doc::Element> AddRoundedBox(IElementFactory& factory) {
    return Place(factory, factory.GetRoundedBox());
}

// Everything added to the returned factory lands inside the new foldout, not next to it.
IElementFactory& AddSubFactory(IElementFactory& factory, const std::string& name) {
    return Place(factory, factory.GetSubFactory(name));
}

IElementFactory& AddRow(IElementFactory& factory, const std::string& name) {
    return Place(factory, factory.GetRow(name));
}

// The factory only makes the label here; its own content stays as it was, and the label becomes a
// child of `target`.
std::shared_ptr<Doc::Label> AddLabelTo(IElementFactory& factory, const std::string& text, Doc::Element& target) {
    return Place(target, factory.GetLabel(text));
}

std::shared_ptr<Doc::Button> AddButtonTo(IElementFactory& factory, const std::string& text,
                                         IElementFactory::Action callback, Doc::Element& target) {
    return Place(target, factory.GetButton(text, std::move(callback)));
}

std::shared_ptr<IProgressBar> AddProgressBarTo(IElementFactory& factory, const std::string& text,
                                               Doc::Element& target) {
    return Place(target, factory.GetProgressBar(text));
}

std::shared_ptr<ILogFoldout> AddLogFoldoutTo(IElementFactory& factory, const std::string& text, Doc::Element& target) {
    return Place(target, factory.GetLogFoldout(text));
}

// The timer belongs to the content element, not to the caller. With 500 and `onlyWhenExpanded`
// set, the timer comes round every 500 ms, but the action is skipped while this foldout or one
// around it is closed. After reopening, it runs at the next tick.
void ExecuteEvery(IElementFactory& factory, IElementFactory::Action toExecute, int intervalMs, bool onlyWhenExpanded) {
    // Holds the factory through a `Ref`, since the callback outlives this call and a plain
    // reference could dangle.
    factory.Content()->Every(intervalMs, [owner = Ref(&factory), toExecute = std::move(toExecute), onlyWhenExpanded] {
        // A factory that is gone counts as collapsed. Without `onlyWhenExpanded` the factory is
        // not looked at, and the action runs on each tick.
        if (!onlyWhenExpanded || (owner && owner->IsBranchExpanded())) toExecute();
    });
}

}  // namespace ElementFactoryExtensions
}  // namespace sw::Halvex
