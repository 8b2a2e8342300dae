/*
 * Enters the game's component and data types in the registry that the caller passes in. The work
 * is one function made of `Add` calls, whose template arguments are the types themselves, grouped
 * roughly by the part of the game they serve. It keeps no state of its own, so the registry holds
 * the whole result.
 */
#include "game/register_types.h"

#include "base/type_registry.h"
#include "game/arena/arena_controls.h"
#include "game/arena/arena_equipment.h"
#include "game/camera_animator.h"
#include "game/characters.h"
#include "game/fx_manager.h"
#include "game/game_manager.h"
#include "game/game_upgrade.h"
#include "game/global_upgrades.h"
#include "game/global_vars.h"
#include "game/items.h"
#include "game/level_database.h"
#include "game/mission_generator.h"
#include "game/power_generator.h"
#include "game/prize_object.h"
#include "game/remote_parameter_manager.h"
#include "game/reward_screen.h"
#include "game/showcase/showcase_controls.h"
#include "game/sound_manager.h"
#include "game/ui/ad_visibility.h"
#include "game/ui/automatic_animation.h"
#include "game/ui/boost_offers.h"
#include "game/ui/fomo_offers.h"
#include "game/ui/share_button.h"
#include "game/ui/small_widgets.h"
#include "game/ui/ui_collect_mission_reward_screen.h"
#include "game/ui/ui_level_up_interface.h"
#include "game/ui/ui_main_screen.h"
#include "game/ui/ui_money_slider.h"
#include "game/ui/ui_reward_screen.h"
#include "game/ui/ui_settings_screen.h"
#include "game/ui/ui_spin_button.h"
#include "game/ui/upgrade_displays.h"
#include "game/visuals/generator_animations.h"
#include "game/visuals/generator_lights.h"
#include "game/visuals/power_generator_wire.h"
#include "game/visuals/powered_colors.h"
#include "game/visuals/prize_wheel_skins.h"
#include "game/visuals/scene_effects.h"
#include "game/wheel/prize_wheel_prizes.h"
#include "game/wheel/sector.h"
#include "game/wheel/spin_manager.h"
#include "game/wheel/wheel_authoring.h"
#include "game/wheel/wheel_controller.h"
#include "game/wheel/wheel_pointers.h"

namespace sw::Game {

// A new type needs its header included above and its name in one of these lists. Names are checked
// when this is compiled, so renaming or removing a class breaks the build here rather than going
// unnoticed until run time. Each type is named once.
void RegisterTypes(TypeRegistry& registry) {
    registry
        .Add<GlobalVars, GlobalUpgrades, GameUpgrade, Level, LevelDatabase, MissionGenerator, SpinnerMissionReward>();
    // `RemoteParamterConfig` has a `Describe` too but is not listed: it is no component, and lives
    // by value inside the manager's `remoteParameters`.
    registry.Add<SoundManager, FXManager, RemoteParameterManager>();

    // `RewardScreen` and `PrizeObject` work together at run time: the screen holds references to
    // the prizes and shatters the active one.
    registry.Add<PowerGenerator, TapCollector, RewardScreen, PrizeObject, CameraAnimator>();
    registry.Add<WheelController, Sector, PrizeWheelPrizes, ArrowBeviour, PointerBehavior>();
    registry.Add<LampsPositions, Instantiator, TestEvent>();
    registry.Add<PowerGeneratorAnimation, OldPowerGeneratorAnimation, PowerGeneratorLightController, SceneLights>();
    registry.Add<PowerGeneratorWire, PrizeWheelPower, SpinButtonPower, PrizeWheelSkins>();

    // Classes of the user interface start here; a few more stand in the last group, such as
    // `UIMoneySlider`.
    registry
        .Add<UIMainScreen, UITapPrompt, UISpinButton, UIHandClickAnimation, UIRewardScreen, ReceiveMoneyNotification>();
    registry.Add<UILevelUpInterface, UILevelList, UILevelListItem, UICollectMissionRewardScreen, UISettingsScreen>();
    registry.Add<UIUpgradeDisplay, UIJackpotUpgradeDisplay, UIRVTimeOffer, UITimedUpgradeRV>();
    registry.Add<UIRvFomoOffer, UIRvPureFomoOffer, RVRefresh, UIAndroidAdIcon>();
    registry.Add<ShareButton, TextMeshColorAlternator, BobUpDown, UIHud>();

    registry.Add<GameManager, SpinManager, ArenaControls, ShowcaseControls>();
    registry.Add<Rotate, CameraShake, AnimatorOffset, UIMoneySlider, AutomaticAnimation>();
    registry.Add<GameCharacter, PlayerCharacter, AICharacter, EnemyCharacter>();
    registry.Add<GameItem, GameEquipableItem, ArenaEquipment>();
}

}  // namespace sw::Game
