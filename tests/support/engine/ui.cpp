/*
 * Plays the user: finds a target among the items that the UI router lists, queues input at its
 * centre and runs frames until the queue is empty. `Look` settles which item a target means, and
 * the queries and actions by name go through it, so they agree. An item is a snapshot; a position
 * taken from it does not follow a target that moves later.
 */
#include "support/engine/ui.h"

#include <fmt/core.h>

#include "base/text.h"
#include "engine/input/screen_items.h"
#include "engine/input/ui_router.h"
#include "engine/render/text.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_run.h"

namespace sw::test {
namespace {

// An uncovered item of that name comes first, then an uncovered one showing the text. If neither
// exists, a covered item of that name goes before a covered text, so callers can get a covered
// item and must check `covered` themselves.
std::optional<ScreenItem> Look(std::string_view target) {
    const std::vector<ScreenItem> items = UiRouter::ListItems();
    const std::optional<ScreenItem> named = FindItemNamed(items, target);
    if (named && !named->covered) return named;
    const std::optional<ScreenItem> showing = FindItemShowing(items, target);
    return named && (!showing || showing->covered) ? named : showing;
}

void DeliverInput() {
    while (Input::HasQueuedEvents()) Frames();
}

}  // namespace

void AddEventSystem() {
    StartEngine();
    if (!EventSystem::Current()) SceneObject::Create("Event System")->AddComponent<EventSystem>();
}

Scene& LoadCanvas(std::string_view objects) {
    Scene& scene = LoadScene(fmt::format(R"(<Ui name="Canvas"><Canvas/>{}</Ui>)", objects));
    AddEventSystem();
    Frames();
    return scene;
}

bool IsShown(std::string_view target) {
    const std::optional<ScreenItem> item = Look(target);
    return item && !item->covered;
}

bool CanTap(std::string_view target) {
    const std::optional<ScreenItem> item = Look(target);
    return item && item->tappable;
}

ScreenItem ItemOnScreen(std::string_view target) {
    if (const std::optional<ScreenItem> item = Look(target)) return *item;
    throw Error(fmt::format("'{}' is not on the screen, which shows:\n{}", target, ScreenText()));
}

std::string ShownText(std::string_view target) {
    return ItemOnScreen(target).text;
}

std::string ScreenText() {
    return DescribeItems(UiRouter::ListItems());
}

std::string DrawnText(Text& text) {
    UiRouter::Layout();
    const Vec2 box = text.GetRect().LocalRect().Size();
    TextLayout layout;
    layout.Set(text.GetText(), text.Style(), box);
    // Glyph edges may land a rounding error past the box.
    constexpr float allowance = 0.5f;
    std::u32string drawn;
    for (const PlacedGlyph& glyph : layout.Glyphs()) {
        // In a box 100 wide, a glyph that ends at 100.4 still counts and one that ends at 100.6
        // does not.
        if (glyph.pen.x >= -allowance && glyph.pen.x + glyph.advance <= box.x + allowance) drawn += glyph.glyph->code;
    }
    return EncodeUtf8(drawn);
}

void Tap(std::string_view target) {
    TapAt(ItemOnScreen(target).rect.Center());
}

void TapAt(Vec2 pixel) {
    Input::QueuePress(pixel);
    Input::QueueRelease(pixel);
    DeliverInput();
}

void Drag(Vec2 fromPixel, Vec2 toPixel, int frames) {
    Input::QueuePress(fromPixel);
    // The press is handled in frames of its own, before the first move.
    DeliverInput();
    for (int frame = 1; frame <= frames; ++frame) {
        // With 10 frames the first move goes a tenth of the way and the last lands on `toPixel`.
        // With none, the release follows the press directly.
        Input::QueueMove(Lerp(fromPixel, toPixel, static_cast<float>(frame) / static_cast<float>(frames)));
        DeliverInput();
    }
    Input::QueueRelease(toPixel);
    DeliverInput();
}

void Drag(std::string_view target, Vec2 byPixels, int frames) {
    const Vec2 from = ItemOnScreen(target).rect.Center();
    Drag(from, from + byPixels, frames);
}

void TurnWheel(std::string_view target, float notches) {
    // The pointer goes to the target first, because the wheel event itself carries no position.
    Input::QueueMove(ItemOnScreen(target).rect.Center());
    Input::QueueWheel({0, notches});
    DeliverInput();
}

void TypeText(std::string text) {
    Input::QueueText(std::move(text));
    DeliverInput();
}

void PressKey(Key key) {
    Input::QueueKey(key);
    DeliverInput();
}

void FillIn(std::string_view target, std::string text) {
    const ScreenItem field = ItemOnScreen(target);
    TapAt(field.rect.Center());
    Input::QueueKey(Key::End);
    // One Backspace for each byte, which is at least one for each character: "é" gets two in
    // UTF-8. Going from the end, the surplus meets an empty field.
    for (std::size_t i = 0; i < field.text.size(); ++i) Input::QueueKey(Key::Backspace);
    TypeText(std::move(text));
}

}  // namespace sw::test
