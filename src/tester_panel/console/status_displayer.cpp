/*
 * Shows short texts in the status bar and fades each one. DisplayStatus sets the text and resets
 * fadePhase, and a repeating job calls Fade until the phase reaches 1. The label is taken from the
 * layout's bar or added to it.
 */
#include "tester_panel/console/status_displayer.h"

#include "base/clock.h"
#include "engine/ui/document/document.h"
#include "engine/ui/document/label.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

/// Drawing clamps the green, which therefore stays full for the whole fade.
constexpr Color freshColor{0, 9, 0.2f, 1};
constexpr float targetOpacity = 0.4f;
/// Phases a second.
constexpr float fadeSpeed = 2;

}  // namespace

StatusDisplayer::StatusDisplayer(const Doc::Document& document) {
    const auto bar = Ref<Doc::Element>(document.Root())->Query(UIObjectNames::statusBar);
    if (!bar) return;
    statusLabel = bar->Query<Doc::Label>();
    if (statusLabel) return;
    statusLabel = bar->AddNew<Doc::Label>();
    statusLabel->AddClass(UIStyles::statusText);
}

void StatusDisplayer::DisplayStatus(std::string text) {
    if (!statusLabel) return;
    statusLabel->SetText(std::move(text));
    fadePhase = 0;
    // A text that arrives during a fade needs no second job, since the reset phase starts the
    // running one over.
    if (!previousItem) previousItem = statusLabel->Every(0, WhileAlive(this, [this] { Fade(); }));
}

void StatusDisplayer::Fade() {
    // Unscaled time keeps the fade at half a second even when the game is paused by its time
    // scale.
    fadePhase = Clamp01(fadePhase + Clock::UnscaledDeltaTime() * fadeSpeed);
    Doc::Style& style = statusLabel->EditStyle();
    style.color = Lerp(freshColor, Colors::white, fadePhase);
    style.opacity = Lerp(1.0f, targetOpacity, fadePhase);
    if (fadePhase >= 1) previousItem->Stop();
}

}  // namespace sw::Halvex::TesterGUI
