#pragma once

#include <memory>

#include "engine/ui/document/label.h"
#include "tester_panel/console/console_message.h"
#include "tester_panel/shell/config_node.h"

namespace sw::Halvex::TesterGUI {

/// How lines are shown. The console's section changes it, and it outlasts the section's controls.
struct ConsoleLineHandlerConfiguration {
    explicit ConsoleLineHandlerConfiguration(ConsoleConfiguration itsSettings)
        : settings(std::move(itsSettings)), maxMessageLen(settings.maxMessageLen) {}

    ConsoleConfiguration settings;
    /// By the presets, in place of by kind.
    bool enableColorFiltering = false;
    bool lineNumbers = false;
    bool caseInsensitive = false;
    bool invertFilter = false;
    int maxMessageLen;
    /// Shows a window of each line, counted in characters, in place of its start.
    bool useMessageZoom = false;
    int zoomStart = 20;
    int zoomLength = 200;
};

/// Makes the list's rows. It must not outlive the settings or the buffer.
class ConsoleLineHandler {
public:
    ConsoleLineHandler(const ConsoleLineHandlerConfiguration& itsSettings, const MessageList& itsBuffer)
        : settings(itsSettings), buffer(&itsBuffer) {}

    void SetBuffer(const MessageList& newBuffer) { buffer = &newBuffer; }
    int Count() const { return buffer->Count(); }
    static std::shared_ptr<Doc::Label> MakeItem();
    void BindItem(Doc::Label& row, int index) const;

private:
    std::string TextOf(const ConsoleMessage& message) const;
    Color ColorOf(const ConsoleMessage& message) const;

    const ConsoleLineHandlerConfiguration& settings;
    const MessageList* buffer;
};

}  // namespace sw::Halvex::TesterGUI
