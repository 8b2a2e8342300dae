#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/task.h"
#include "framework/tester/element_factory.h"
// What the sections' logs have in common.

namespace sw::Halvex::TesterGUI {

inline constexpr const char* leftArrow = "← ";
inline constexpr const char* rightArrow = "→ ";

/// Dims the log and puts a "Clear" button beside its title.
void StyleAsLog(IElementFactory& log, IElementFactory::Action clear);
/// The real time since the start, in that number form, and then the message.
std::shared_ptr<Doc::Element> MakeTimedRow(std::string_view timeForm, std::shared_ptr<Doc::Label> message);
/// Lights the log up and dims it again in half a second. Stop an earlier flash first.
Task<> Flash(Ref<Doc::Element> log);

}  // namespace sw::Halvex::TesterGUI
