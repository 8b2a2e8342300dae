#include "app/back_key.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen_items.h"
#include "engine/input/ui_router.h"
#include "rewards/home/onboarding/window_walkthrough.h"
#include "tester_panel/shell/document_handler.h"

namespace sw::BackKey {
namespace {

// The first ones are on the sandbox's stand-ins for what a phone shows of its own, which its back key closes too. A
// first visit's introduction over a page is skipped, and the home's tour left, before the page is left. A page's back
// button comes before its close button, which leaves the whole client.
constexpr std::array<std::string_view, 13> ways{
    "FirstButton",   "AlertClose",    "WalletAppClose",  "PaymentClose",
    "BrowserClose",  "BrowserCancel", "ContinueAsGuest", "MediationCloseButton",
    "AdCloseButton", "CloseButton",   "IntroSkip",       "Back",
    "Close"};
/// The first of a page's own ways out.
constexpr std::string_view pageBack = "Back";

/// The tester panel on top closes itself, and a text field takes Escape to end its editing, within the frame of the
/// press: what counts is who had the key when the frame began. What lies over the panel goes first.
bool keyWasTaken = false;

void OnFrameEnded(double) {
    const bool wasTaken =
        std::exchange(keyWasTaken, Halvex::TesterGUI::TesterGUIDocumentHandler::IsOnTop() || UiRouter::WantsKeyboard());
    if (Input::KeyDown(Key::Escape) && !wasTaken && !keyWasTaken) Step();
}

}  // namespace

std::span<const std::string_view> Ways() {
    return ways;
}

bool Step() {
    const std::vector<ScreenItem> items = UiRouter::ListItems();
    for (const std::string_view name : ways) {
        if (name == pageBack && TindraWeb3SDK::OverviewSteppedOnboarding::LeaveShownTour()) return true;
        const auto item = FindItemNamed(items, name);
        if (!item || item->covered || !item->tappable) continue;
        Input::QueuePress(item->rect.Center());
        Input::QueueRelease(item->rect.Center());
        return true;
    }
    return false;
}

void Install() {
    Engine::frameEnded.Subscribe(&OnFrameEnded);
}

}  // namespace sw::BackKey
