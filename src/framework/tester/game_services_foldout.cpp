/*
 * Fills the game services section with login, achievements and rankings, and keeps the first two
 * current through the service's events. `FillContent` sets the fields that the refresh methods
 * depend on, subscribes them and then draws the first state. A login result redraws the login
 * part, which in turn asks for the achievements and redraws them. Each refresh clears its own
 * foldout and builds it anew.
 */
#include "framework/tester/game_services_foldout.h"

#include "base/format.h"
#include "base/type_builder.h"
#include "framework/core/core.h"
#include "framework/services/game_services/android_game_services_service.h"
#include "framework/tester/element_factory_extensions.h"

namespace sw::Halvex {

void GameServicesFoldout::Describe(TypeBuilder<GameServicesFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void GameServicesFoldout::FillContent(IElementFactory& factory) {
    configNode = Core::GetConfigNode<GameServicesConfigNode>();
    service = Core::GetService<IGameServicesService>();
    // Without the service the section stays empty and nothing is subscribed.
    if (!service) return;

    login = &AddSubFactory(factory, "Login");
    achievements = &AddSubFactory(factory, "Achievements");
    IElementFactory& rankings = AddSubFactory(factory, "Rankings");
    for (const GameServicesDataContainer& board : configNode->androidLeaderboards) {
        AddButton(rankings, "Open " + board.name, [games = service, name = board.name] { games->GetWorldRank(name); });
    }

    const auto follow = [this](Event<>& event, void (GameServicesFoldout::*refresh)()) {
        // `FillContent` runs each time the panel is shown. Without this removal, the third showing
        // would leave three subscriptions and redraw three times for each event.
        event.Unsubscribe(this, refresh);
        event.Subscribe(this, refresh);
    };
    follow(service->logInSuccessful, &GameServicesFoldout::RefreshLogin);
    follow(service->logInFailed, &GameServicesFoldout::RefreshLogin);
    follow(service->getAchievementsSuccessful, &GameServicesFoldout::RefreshAchievements);
    RefreshLogin();
}

void GameServicesFoldout::RefreshLogin() {
    // A login event can arrive after the panel has hidden and its factories are gone; the `Ref` is
    // then empty and there is nothing to draw into.
    if (!login) return;
    login->Clear();
    if (!service->IsLoggedIn()) {
        AddButton(*login, "Login", [games = service] { games->LogIn(); });
        AddLabel(*login, "Logged out");
        return;
    }
    // A successful answer raises `getAchievementsSuccessful`, which redraws the achievements. The
    // direct call below shows what is known until then.
    service->GetAchievements();
    AddLabel(*login, "Logged in");
    AddLabel(*login, "Name: " + service->DisplayName());
    AddLabel(*login, "PlayerID: " + service->PlayerID());
    RefreshAchievements();
}

void GameServicesFoldout::RefreshAchievements() {
    if (!achievements || !service->IsLoggedIn()) return;
    achievements->Clear();
    for (const GameServicesDataContainer& entry : configNode->androidAchievements) AddAchievement(entry.name, entry.id);
    AddButton(*achievements, "ShowAchievements", [games = service] { games->ShowAchievements(); });
    AddButton(*achievements, "Reset", [self = Ref(this)] {
        self->service->ResetAchievements();
        self->RefreshAchievements();
    });
}

void GameServicesFoldout::AddAchievement(const std::string& name, const std::string& id) {
    AddLabel(*achievements,
             name.empty() ? "Null key." : Format("{0} Reached: {1}", name, service->IsAchievementReached(id)));
    IElementFactory& row = AddRow(*achievements);
    // Lays the children out from the right, so "Set 0", added first, stands at the right end and
    // "Set 100" to its left.
    row.Content()->EditStyle().flexDirection = Doc::FlexDirection::RowReverse;
    for (const float percent : {0.0f, 100.0f}) {
        AddButton(row, Format("Set {0}", percent), [self = Ref(this), name, percent] {
            self->service->ReportAchievement(name, percent);
            self->RefreshAchievements();
        });
    }
}

}  // namespace sw::Halvex
