/*
 * Gives logs their shared look: dimmed at rest, with rows that start with a time, and a short
 * flash that fades back.
 */
#include "tester_panel/sections/log_look.h"

#include "base/clock.h"
#include "base/format.h"
#include "framework/tester/element_factory_extensions.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

// Both the resting opacity and the end of a flash, so the two have to stay one value.
constexpr float minimumLogOpacity = 0.7f;
/// Opacity a second.
constexpr float logFadeSpeed = 0.6f;
constexpr float clearButtonHeight = 22;
constexpr float timeFontSize = 9;
constexpr float timeWidth = 40;

}  // namespace

void StyleAsLog(IElementFactory& log, IElementFactory::Action clear) {
    log.Content()->EditStyle().opacity = minimumLogOpacity;
    AddButtonTo(log, "Clear", std::move(clear), log.Foldout()->Header())->EditStyle().height = clearButtonHeight;
}

std::shared_ptr<Doc::Element> MakeTimedRow(std::string_view timeForm, std::shared_ptr<Doc::Label> message) {
    auto row = std::make_shared<Doc::Element>(UIStyles::logRow);
    row->EditStyle().flexDirection = Doc::FlexDirection::Row;
    const auto time = row->AddNew<Doc::Label>(ToText(Clock::RealTime(), timeForm) + "s");
    time->AddClass(UIStyles::dimText);
    time->EditStyle().fontSize = timeFontSize;
    // A fixed width makes the messages of all rows start at the same place.
    time->EditStyle().width = timeWidth;
    message->AddClass(UIStyles::logLabel);
    row->Add(std::move(message));
    return row;
}

Task<> Flash(Ref<Doc::Element> log) {
    // The log can disappear between frames, so it is checked before each write. From 1 to 0.7 at
    // 0.6 a second takes 0.5 seconds, and unscaled time keeps the fade going while the game is
    // frozen.
    for (float opacity = 1; log && opacity > minimumLogOpacity;) {
        log->EditStyle().opacity = opacity;
        opacity -= logFadeSpeed * Clock::UnscaledDeltaTime();
        co_await NextFrame();
    }
}

}  // namespace sw::Halvex::TesterGUI
