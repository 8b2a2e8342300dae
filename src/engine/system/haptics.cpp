/*
 * Sends each pattern to the one installed handler; until `SetHandler` gives one, the empty
 * `std::function` drops it.
 */
#include "engine/system/haptics.h"

#include "base/immortal.h"

namespace sw {
namespace {

Haptics::Handler& TheHandler() {
    static Immortal<Haptics::Handler> handler;
    return *handler;
}

}  // namespace

void Haptics::Play(HapticKind kind) {
    if (kind != HapticKind::None && TheHandler()) TheHandler()(kind);
}

void Haptics::SetHandler(Handler handler) {
    TheHandler() = std::move(handler);
}

}  // namespace sw
