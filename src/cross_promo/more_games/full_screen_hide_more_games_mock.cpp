/*
 * Waits for its document's tree, subscribes to the first button found there, and on a click raises
 * the event and destroys its own object.
 */
#include "cross_promo/more_games/full_screen_hide_more_games_mock.h"

#include "base/type_builder.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/document/document.h"
#include "engine/ui/document/label.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo {

void FullScreenHideMoreGamesMock::Describe(TypeBuilder<FullScreenHideMoreGamesMock>& type) {
    type.Base<Component>();
    type.Field("Clicked", &FullScreenHideMoreGamesMock::Clicked);
}

void FullScreenHideMoreGamesMock::OnCreated() {
    Scenes::KeepAcrossLoads(Object());
    registering = RegisterClick();
}

Task<> FullScreenHideMoreGamesMock::RegisterClick() {
    const Ref<Doc::Document> document = GetComponent<Doc::Document>();
    if (!document) {
        Log::Warning("[FullScreenHideMoreGamesMock] There is no document to take the click.");
        co_return;
    }
    // The wait also ends if the document goes away first; the next line then yields no button
    // instead of reading a dead document.
    co_await WaitUntil([&] { return !document || document->Root(); });
    const std::shared_ptr<Doc::Button> button = document ? document->Root()->Query<Doc::Button>() : nullptr;
    if (!button) {
        Log::Warning("[FullScreenHideMoreGamesMock] Its document has no button.");
        co_return;
    }
    button->clicked.Subscribe(this, &FullScreenHideMoreGamesMock::OnClick);
}

void FullScreenHideMoreGamesMock::OnClick() {
    // The event is a member, so it has to be raised while the object still exists.
    Clicked.Raise();
    Object().Destroy();
}

}  // namespace sw::Halvex::CrossPromo
