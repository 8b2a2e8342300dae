/*
 * Turns the time left until a UTC end time into text, refreshed more often as the end nears.
 * Setting the end time only stores it; the routine that reads it starts on enabling and stops on
 * disabling. Each pass compares with the clock again, so waits that run long do not add up to an
 * error.
 */
#include "rewards/features/engagement/time_left_display.h"

#include <cmath>

#include "base/format.h"
#include "engine/ui/text.h"

namespace sw::TindraWeb3SDK::Engagement {

void TimeLeftDisplay::Describe(TypeBuilder<TimeLeftDisplay>& type) {
    type.Base<Component>();
    type.Field("timeText", &TimeLeftDisplay::timeText);
}

void TimeLeftDisplay::StartCountdown(DateTime endTime) {
    targetTime = endTime;
    if (endTime == DateTime::MinValue() && timeText) timeText->SetText("");
}

void TimeLeftDisplay::OnEnabled() {
    // Stopped first, so that two countdowns never write to the same text.
    updateRoutine.Stop();
    if (targetTime != DateTime::MinValue()) updateRoutine = StartRoutine(UpdateTimeRoutine());
}

void TimeLeftDisplay::OnDisabled() {
    updateRoutine.Stop();
}

Task<> TimeLeftDisplay::UpdateTimeRoutine() {
    const auto show = [this](const std::string& text) {
        if (timeText) timeText->SetText(text);
    };
    while (true) {
        const TimeSpan left = targetTime - DateTime::UtcNow();
        if (left.TotalSeconds() <= 0) {
            show("Expires in 0m 0s");
            co_return;
        }
        // Rounded down and written once per activation: 2.5 days left gives "2 days", while 36
        // hours falls through to "36 hours 0 min".
        if (left.TotalDays() > 2) {
            show(Format("Expires in {0} days", std::floor(static_cast<float>(left.TotalDays()))));
            co_return;
        }
        if (left.TotalHours() > 1) {
            const int minutes = left.Minutes();
            show(Format("Expires in {0} hours {1} min", std::floor(static_cast<float>(left.TotalHours())), minutes));
            // Wakes when the minute shown is out of date, which a new end time can also bring
            // about.
            co_await WaitUntil([this, minutes] { return (targetTime - DateTime::UtcNow()).Minutes() != minutes; });
            continue;
        }
        show(Format("Expires in {0} min {1} sec", left.Minutes(), left.Seconds()));
        co_await Delay(1);
    }
}

}  // namespace sw::TindraWeb3SDK::Engagement
