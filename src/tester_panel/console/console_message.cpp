/*
 * Numbers the lines of a loaded log as messages, and decides which messages pass the text filters.
 */
#include "tester_panel/console/console_message.h"

#include <algorithm>

#include "base/text.h"

namespace sw::Halvex::TesterGUI {

MessageList::MessageList(std::vector<std::string> lines) : LimitedList(0, 0) {
    // `Count()` is read before the line is added, so the first gets number 1.
    for (std::string& line : lines) Add({std::move(line), LogKind::Log, Count() + 1});
}

void ConsoleMessageFilter::SetFilters(std::vector<std::string> filters, bool inverted) {
    filterStrings = std::move(filters);
    invert = inverted;
}

bool ConsoleMessageFilter::ShouldDisplayMessage(const ConsoleMessage& message) const {
    const std::string text = ignoreCase ? ToLower(message.message) : message.message;
    // An empty text would occur in every message, so it is skipped.
    const auto occurs = [&](const std::string& part) { return !part.empty() && text.contains(part); };
    // With no filters nothing matches, so everything is hidden, or everything is shown if
    // inverted.
    return std::ranges::any_of(filterStrings, occurs) != invert;
}

}  // namespace sw::Halvex::TesterGUI
