/*
 * Gives tester sections one-call helpers for filling themselves through an `IElementFactory`. The
 * helpers are free functions over the interface, so they work with every implementation and add
 * nothing that an implementation must provide. Most place into the factory's content; those ending
 * in `To` place into a given element instead. Because the namespace is inline, code in
 * `sw::Halvex` calls them without naming it.
 */
#pragma once

#include "framework/tester/element_factory.h"

namespace sw::Halvex {

/// Each `Add...` makes what the factory's `Get...` makes, places it and returns it: `AddButton(factory, "Go", go)`.
inline namespace ElementFactoryExtensions {

std::shared_ptr<Doc::Label> AddLabel(IElementFactory& factory, const std::string& label);
std::shared_ptr<Doc::Button> AddButton(IElementFactory& factory, const std::string& label,
                                       IElementFactory::Action callback);
// The two overloads accept the callback and the starting value in either order, and behave as the
// matching `GetToggle` does. To keep the value in the preferences, call the `GetToggle` that takes
// a `prefKey` and pass its result to the factory's `Add`.
std::shared_ptr<Doc::Toggle> AddToggle(IElementFactory& factory, const std::string& label,
                                       IElementFactory::Callback<bool> callback, bool defaultValue);
std::shared_ptr<Doc::Toggle> AddToggle(IElementFactory& factory, const std::string& label, bool defaultValue,
                                       IElementFactory::Callback<bool> callback);
std::shared_ptr<Doc::TextField> AddTextField(IElementFactory& factory, const std::string& textFieldLabel);
std::shared_ptr<Doc::TextField> AddTextField(IElementFactory& factory, const std::string& textFieldLabel,
                                             const std::string& initialValue,
                                             IElementFactory::Callback<std::string> onChanged);
// The range is 0 to 1 in both versions, so a `defaultValue` such as 0.5 means the middle. For
// other ends, make the slider with `GetSlider` and place it with `Add`.
std::shared_ptr<Doc::Slider> AddSlider(IElementFactory& factory, const std::string& label);
std::shared_ptr<Doc::Slider> AddSlider(IElementFactory& factory, const std::string& label, float defaultValue,
                                       IElementFactory::Callback<float> callback);
std::shared_ptr<Doc::DropdownField> AddDropdownField(IElementFactory& factory, const std::string& label,
                                                     IElementFactory::Callback<std::string> callback,
                                                     std::vector<std::string> choices);
// Returns the bare foldout. Use `AddSubFactory` to go on adding tester elements inside the new
// foldout.
std::shared_ptr<Doc::Foldout> AddSubFoldout(IElementFactory& factory, const std::string& name);
std::shared_ptr<Doc::Foldout> AddConfirmation(IElementFactory& factory, const std::string& foldoutName,
                                              IElementFactory::Action confirmed);
std::shared_ptr<Doc::Element> AddCopiableValue(IElementFactory& factory, const std::string& label,
                                               std::optional<std::string> value);
std::shared_ptr<Doc::Element> AddValueLabel(IElementFactory& factory, const std::string& label,
                                            std::optional<std::string> value, bool copyable = false);
std::shared_ptr<IBoolStatusDisplay> AddBoolStatus(IElementFactory& factory, const std::string& name, bool value);
std::shared_ptr<IProgressBar> AddProgressBar(IElementFactory& factory, const std::string& name);
std::shared_ptr<ILogFoldout> AddLogFoldout(IElementFactory& factory, const std::string& name);
std::shared_ptr<Doc::Element> AddRoundedBox(IElementFactory& factory);
IElementFactory& AddSubFactory(IElementFactory& factory, const std::string& name);
// Called without a name, it gives a row with no caption.
IElementFactory& AddRow(IElementFactory& factory, const std::string& name = {});

// The `...To` helpers take their look from `factory` but put the result into `target`, which suits
// a layout element made by hand.
std::shared_ptr<Doc::Label> AddLabelTo(IElementFactory& factory, const std::string& text, Doc::Element& target);
std::shared_ptr<Doc::Button> AddButtonTo(IElementFactory& factory, const std::string& text,
                                         IElementFactory::Action callback, Doc::Element& target);
std::shared_ptr<IProgressBar> AddProgressBarTo(IElementFactory& factory, const std::string& text, Doc::Element& target);
std::shared_ptr<ILogFoldout> AddLogFoldoutTo(IElementFactory& factory, const std::string& text, Doc::Element& target);

/// Repeats for as long as the factory's content is in the panel.
void ExecuteEvery(IElementFactory& factory, IElementFactory::Action toExecute, int intervalMs,
                  bool onlyWhenExpanded = false);

}  // namespace ElementFactoryExtensions
}  // namespace sw::Halvex
