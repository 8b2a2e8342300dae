/*
 * Fills the console's rows from the message buffer: `BindItem` picks the message, `TextOf` cuts
 * its text and `ColorOf` chooses its color. The settings are read at each bind, so a change shows
 * once the rows are bound again.
 */
#include "tester_panel/console/console_line_handler.h"

#include "base/text.h"
#include "framework/logging/log.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

Color ColorOfKind(LogKind kind) {
    switch (kind) {
        case LogKind::Error: return UIStyles::errorColor;
        case LogKind::Warning: return UIStyles::warningColor;
        case LogKind::Exception: return UIStyles::exceptionColor;
        default: return UIStyles::normalColor;
    }
}

}  // namespace

std::shared_ptr<Doc::Label> ConsoleLineHandler::MakeItem() {
    auto row = std::make_shared<Doc::Label>();
    row->AddClass(UIStyles::consoleLine);
    return row;
}

void ConsoleLineHandler::BindItem(Doc::Label& row, int index) const {
    // An index out of range is logged and leaves the row as it was.
    if (index < 0 || index >= Count())
        return Log::ErrorFormat("requested index {0} is larger than {1}", index, Count());
    const ConsoleMessage& message = buffer->list[index];
    std::string text = TextOf(message);
    row.SetText(settings.lineNumbers ? Format("{0} {1}", message.sequenceNumber, text) : std::move(text));
    // Set on every bind, since a row bound before would otherwise keep the last message's color.
    row.EditStyle().color = ColorOf(message);
}

std::string ConsoleLineHandler::TextOf(const ConsoleMessage& message) const {
    const std::string& text = message.message;
    // Zoom goes before trimming. A start of 20 and a length of 200 show characters 20 to 219,
    // counted from 0.
    if (settings.useMessageZoom) return "〖  " + Utf8Substring(text, settings.zoomStart, settings.zoomLength) + " 〗";
    // A negative limit means no trimming.
    if (settings.maxMessageLen < 0) return text;
    const std::string start = Utf8Substring(text, 0, settings.maxMessageLen);
    // Comparing bytes is enough, as the prefix is shorter only if something was cut. With a limit
    // of 5, "abcdefgh" becomes "abcde (log trimmed)".
    return start.size() < text.size() ? start + " (log trimmed)" : text;
}

Color ConsoleLineHandler::ColorOf(const ConsoleMessage& message) const {
    if (!settings.enableColorFiltering) return ColorOfKind(message.type);
    const auto occurs = [&](const std::string& part) {
        return settings.caseInsensitive ? ContainsIgnoreCase(message.message, part) : message.message.contains(part);
    };
    // The first enabled preset that occurs in the message wins, so the order of the presets
    // matters. A message that matches none is dimmed, whatever its kind.
    for (const ColorFilterConfiguration& preset : settings.settings.colorFilters) {
        if (preset.enabled && occurs(preset.filterString)) return preset.color;
    }
    return UIStyles::dimColor;
}

}  // namespace sw::Halvex::TesterGUI
