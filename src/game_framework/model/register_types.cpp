#include "game_framework/model/register_types.h"

#include "base/type_registry.h"
#include "game_framework/model/combat/interaction.h"
#include "game_framework/model/combat/interaction_points.h"
#include "game_framework/model/combat/ui_health_bar.h"
#include "game_framework/model/economy/currency_display.h"
#include "game_framework/model/economy/transfer_animation.h"
#include "game_framework/model/economy/ui_currency_display.h"
#include "game_framework/model/entities/base_enemy_character.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/entities/character_activities.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_cosmetics.h"
#include "game_framework/model/entities/character_hold_objects.h"
#include "game_framework/model/entities/character_job_manager.h"
#include "game_framework/model/entities/character_ragdoll.h"
#include "game_framework/model/entities/level_xp.h"
#include "game_framework/model/gateway/privacy_policy_viewer.h"
#include "game_framework/model/gateway/ui_timed_booster_item.h"
#include "game_framework/model/missions/mission_screens.h"
#include "game_framework/model/missions/quest_helpers.h"
#include "game_framework/model/missions/quest_screens.h"
#include "game_framework/model/purchasables/purchase_manager.h"
#include "game_framework/model/purchasables/upgrade.h"
#include "game_framework/model/purchasables/upgrade_displays.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/item_inventory.h"
#include "game_framework/model/stats/skill_collection.h"
#include "game_framework/model/stats/skill_displays.h"
#include "game_framework/model/stats/ui_item_display.h"
#include "game_framework/model/stats/weapon.h"
#include "game_framework/model/world/fx_manager.h"
#include "game_framework/model/world/icon_renderer.h"
#include "game_framework/model/world/pool_manager.h"

namespace sw::KVT {

void RegisterModelTypes(TypeRegistry& registry) {
    registry.Add<Entity, EntityModule, BaseHealthEntity, Damageable, BaseCharacter, BasePlayerCharacter>();
    registry.Add<CharacterAnimation, CharacterActivity, CharacterActivities, CharacterHoldObjects>();
    registry.Add<EntityLevelXP, CosmeticItem, CosmeticItemDatabase, CharacterCosmetics, UIHealthBar>();
    registry.Add<BaseAICharacter, BaseEnemyCharacter, CharacterJobManager, CharacterRagdoll>();
    registry.Add<Currency, CurrencyDatabase, EntityCurrencyInventory, CurrencyDisplay, UICurrencyDisplay,
                 TransferAnimation>();
    registry.Add<Resource, ResourceDatabase, EntityResourceInventory>();
    registry.Add<Stat, StatDatabase>();
    registry.Add<Item, EquipableItem, ItemDatabase, Weapon, WeaponModel, WeaponAttackFX, WeaponAttackFXMelee,
                 WeaponAttackFXTracer, FXEvent>();
    registry.Add<CharacterEquipment, EntityItemInventory, UIItemDisplay>();
    registry.Add<Skill, BaseUpgradableSkill, SkillDatabase, SkillExecutable, EntitySkillCollection>();
    registry.Add<UISkillDisplay, UISkillIcon, UISkillList, UIStatAffectList, UIStatAffectListItem>();
    registry.Add<BaseFXManager, PoolManager, ParticlePoolRelease, VisualiserTest, IconRenderer>();

    registry.Add<AdVariant, AdVariantDatabase, PrivacyPolicyViewer, TimedUpgradeManager, UITimedBoosterItem>();

    registry.Add<LinearGrowthFunction, ExponentialGrowthFunction, PolynomialGrowthFunction, LogarithmicGrowthFunction,
                 PolynomialLogGrowthFunction, QuasilinearGrowthFunction>();
    registry.Add<PurchasableItemScriptable, PurchasableItemComponent, PurchasableEntityModule, Upgrade>();
    registry.Add<StatUpgradeScriptable, StatUpgradeComponent, StatUpgradeModule, MultiStatUpgradeScriptable>();
    registry.Add<PurchaseManager, UIPurchaseableButton, UIStatUpgradeDisplay, UIUpgrade>();

    registry.Add<BaseReward, CurrencyReward, RewardDatabase, UIRewardDisplay>();
    registry.Add<Quest, ManualProgressQuest, DynamicProgressQuest, QuestReward>();
    registry.Add<QuestCollectItem, QuestHelperCollectItems, QuestHelperCollectResources>();
    registry.Add<UIQuest, UIQuestList, UIQuestRewardScreen>();
    registry.Add<MissionData, MissionDatabase, MissionQuest, MissionCollection>();
    registry.Add<UIMissionList, UIMissionListItem, UIMissionNotification, UIMissionScreen>();

    registry.Add<BaseInteraction, EnterInteraction, DynamicInteractionEntity, DynamicInteractionEditorEvents>();
    registry.Add<
        BaseCollectionPoint<Currency, CurrencyReference, CurrencyQuantity, EntityCurrencyInventory, CurrencyDisplay>,
        CurrencyCollectionPoint>();
    registry
        .Add<BaseDepositPoint<Currency, CurrencyReference, CurrencyQuantity, EntityCurrencyInventory, CurrencyDisplay>,
             CurrencyDepositPoint>();
}

}  // namespace sw::KVT
