#include "app/wiring.h"

#include "ads/register_types.h"
#include "app/back_key.h"
#include "base/type_registry.h"
#include "cross_promo/register_types.h"
#include "framework/core/core.h"
#include "framework/register_types.h"
#include "game/register_types.h"
#include "game/ui/ui_settings_screen.h"
#include "game_framework/core/register_types.h"
#include "game_framework/model/register_types.h"
#include "rewards/accounts/register_types.h"
#include "rewards/core/register_types.h"
#include "rewards/features/register_types.h"
#include "rewards/home/register_types.h"
#include "tester_panel/register_types.h"

namespace sw {

void RegisterAllTypes(TypeRegistry& registry) {
    KVT::RegisterCoreTypes(registry);
    KVT::RegisterModelTypes(registry);
    TindraWeb3SDK::RegisterCoreTypes(registry);
    TindraWeb3SDK::RegisterAccountTypes(registry);
    // Its service is the first of the registry, and its dependencies order much of the start.
    Halvex::CrossPromo::RegisterTypes(registry);
    Halvex::TesterGUI::RegisterTypes(registry);
    Halvex::Advertisements::RegisterTypes(registry);
    // After every module that has services: where nothing else orders them, they start as they were registered.
    Halvex::RegisterTypes(registry);
    TindraWeb3SDK::RegisterFeatureTypes(registry);
    TindraWeb3SDK::RegisterHomeTypes(registry);
    Game::RegisterTypes(registry);
}

void ConnectModules() {
    Halvex::Core::InstallStartHook();
    Game::UISettingsScreen::InstallStartHook();
    BackKey::Install();
}

}  // namespace sw
