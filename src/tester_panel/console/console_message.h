#pragma once

#include <string>
#include <vector>

#include "engine/log/engine_log.h"
#include "tester_panel/console/limited_list.h"

namespace sw::Halvex::TesterGUI {

struct ConsoleMessage {
    std::string message;
    LogKind type = LogKind::Log;
    /// From 1.
    int sequenceNumber = 0;
};

class MessageList : public LimitedList<ConsoleMessage> {
public:
    using LimitedList::LimitedList;
    /// Unbounded, with a plain message for each line.
    explicit MessageList(std::vector<std::string> lines = {});
};

class ConsoleMessageFilter {
public:
    /// One match is enough. With `ignoreCase`, give them in lower case.
    void SetFilters(std::vector<std::string> filters, bool inverted);
    const std::vector<std::string>& FilterStrings() const { return filterStrings; }
    bool ShouldDisplayMessage(const ConsoleMessage& message) const;

    bool ignoreCase = false;

private:
    std::vector<std::string> filterStrings;
    bool invert = false;
};

}  // namespace sw::Halvex::TesterGUI
