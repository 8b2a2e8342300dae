#pragma once

#include "base/date_time.h"
#include "engine/scene/component.h"

namespace sw {
class Text;
}

namespace sw::TindraWeb3SDK::Engagement {

/// "Expires in 3 days", "Expires in 5 hours 12 min" or "Expires in 4 min 30 sec", counting down while it is active.
class TimeLeftDisplay final : public Component {
public:
    static void Describe(TypeBuilder<TimeLeftDisplay>& type);

    /// Takes effect when the display is next activated, or at the running countdown's next step.
    /// `DateTime::MinValue()` empties the text and counts nothing.
    void StartCountdown(DateTime endTime);

    Ref<Text> timeText;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Task<> UpdateTimeRoutine();

    /// In UTC; `DateTime::MinValue()` is none.
    DateTime targetTime;
    Task<> updateRoutine;
};

}  // namespace sw::TindraWeb3SDK::Engagement
