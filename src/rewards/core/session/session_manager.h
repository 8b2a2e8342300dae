#pragma once

#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK {

/// Starts the rewards client a second after the scene: sign-in, ad tracker, game data and play-session pings.
class SessionManager final : public Component {
protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    Task<> StartSession();
    void OnUserLoggedIn();

    static inline Ref<SessionManager> instance;
};

}  // namespace sw::TindraWeb3SDK
