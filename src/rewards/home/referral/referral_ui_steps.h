#pragma once

#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Small steps that the referral window and the profile's referral section share. Each skips what is not set.
namespace sw::TindraWeb3SDK::ReferralUi {

inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

inline void SetText(const Ref<Text>& label, std::string_view text) {
    if (label) label->SetText(text);
}

/// Colours the mark of the last applied code green or red and shows it. A text inside the mark shows a check or a
/// cross, so that the outcome does not rest on the colour alone.
void ShowCodeMark(const Ref<Image>& tick, bool ok);

/// A dialog whose one button, "OK", hides it; nothing without a dialog window.
void ShowOkDialog(const std::string& title, const std::string& message);

}  // namespace sw::TindraWeb3SDK::ReferralUi
