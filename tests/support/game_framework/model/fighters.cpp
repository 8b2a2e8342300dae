/*
 * Supplies what a fight needs: item and skill assets, markup for fighters and effects, and ways to
 * read the effects back. The registry functions first write their assets and then return markup
 * that refers to them by path. LoadArena registers ArmedPlayer, joins both registries with the
 * caller's objects and loads the scene; Fighter and EffectsManager only build strings, which the
 * caller passes in among those objects.
 */
#include "support/game_framework/model/fighters.h"

#include "base/format.h"
#include "base/type_registry.h"
#include "engine/ui/text.h"

namespace sw::test {

// Set in the constructor, so markup for this player need not carry the switches as attributes, as
// TestPlayer's does for its modules.
ArmedPlayer::ArmedPlayer() {
    useItemInventoryModule = true;
    useCharacterEquipmentModule = true;
    useLevelXPModule = true;
    useSkillCollectionModule = true;
    useCharacterCosmeticsModule = true;
}

void WriteItems() {
    WriteAsset("test/sword_model.xml",
               R"(<Template><Object name="SwordModel"><Object name="Blade"/></Object></Template>)");
    WriteAsset("test/gun_model.xml", R"(<Template><Object name="GunModel"><WeaponModel muzzlePoint="@Muzzle"/>
        <Object name="Muzzle" position="0 0 1"/></Object></Template>)");
    WriteAsset("test/items.xml", R"(<Assets>
      <Weapon name="Sword" type="sword">
        <fixedStats><item stat="arena/stats#Damage" value="10"/></fixedStats>
        <models><item bone="RightHand" template="template:test/sword_model"/></models>
      </Weapon>
      <Weapon name="Axe" type="axe" damageTiming="INSTANT" animationSequence="">
        <fixedStats><item stat="arena/stats#Damage" value="4"/></fixedStats>
        <fx><WeaponAttackFXMelee/></fx>
      </Weapon>
      <Weapon name="Gun" type="gun" damageTiming="INSTANT" attackDistance="8">
        <fx><WeaponAttackFXTracer color="#ff0000"/></fx>
        <models>
          <item bone="RightHand" template="template:test/gun_model"/><item bone="LeftHand" template="template:test/gun_model"/>
        </models>
      </Weapon>
      <EquipableItem name="Shield" type="shield">
        <fixedStats><item stat="arena/stats#Health" value="5"/></fixedStats>
      </EquipableItem>
      <Item name="Coin" type="coin" value="10"/>
    </Assets>)");
}

// Writes the assets anew on each call. An item added to test/items.xml must be named in this list
// too, or the registry does not hold it.
std::string ItemRegistry() {
    WriteItems();
    return R"(<Object name="Items">
      <ItemDatabase list="test/items#Sword, test/items#Axe, test/items#Gun, test/items#Shield, test/items#Coin"/>
    </Object>)";
}

std::string SkillRegistry() {
    WriteAsset("test/skills.xml", R"(<Assets>
      <Skill name="Rage" type="rage" description="Hits harder." baseDuration="5" baseCooldownTime="10">
        <fixedStats><item stat="arena/stats#Damage" value="10"/></fixedStats>
      </Skill>
      <Skill name="Dash" type="dash" baseCooldownTime="4"/>
      <BaseUpgradableSkill name="Surge" type="surge">
        <purchasable><PurchasableItemScriptable type="surge.level" currency="money"/></purchasable>
      </BaseUpgradableSkill>
    </Assets>)");
    return R"(<Object name="Skills">
      <SkillDatabase list="test/skills#Rage, test/skills#Dash, test/skills#Surge"/>
    </Object>)";
}

std::string Fighter(std::string_view name, std::string_view position, std::string_view character,
                    std::string_view children) {
    // The name serves twice: "Foe" gives the object "Foe" and its body "FoeBody". Bone positions
    // add up through the nesting, so the head is 1 + 0.4 + 0.5 = 1.9 above the body's origin and
    // the hands are at 1.4. The 0.3 of the last "Punch" event and its clipLength belong together;
    // change both or neither.
    constexpr std::string_view fighter = R"(
    <Object name="{0}" position="{1}">
      {2}
      <Object name="{0}Body">
        <Animator><controller>
          <float name="Speed"/><state name="Movement"/>
          <state name="Punch"><event at="0.1" call="OnAnimationHit"/><event at="0.3" call="OnAnimationFinished"/></state>
          <state name="Fall"/>
        </controller></Animator>
        <CharacterAnimation animator="@"><preset><AnimationPreset><animations>
          <item type="Punch" sequenceName="Punch" clipLength="0.3"/>
          <item type="Death" sequenceName="Fall" clipLength="1"/>
        </animations></AnimationPreset></preset></CharacterAnimation>
        <Object name="Hips" position="0 1 0">
          <Object name="Spine" position="0 0.4 0"><Object name="Head" position="0 0.5 0"/>
            <Object name="LeftHand" position="-0.5 0 0.2"/><Object name="RightHand" position="0.5 0 0.2"/>
          </Object>
        </Object>
      </Object>
      {3}
    </Object>)";
    return Format(fighter, name, position, character, children);
}

std::string EffectsManager() {
    // The patterns sit under an inactive parent, and not being roots they are passed over by
    // CountEffects. Five effects share "Spark", so a count of that name cannot tell them apart.
    return R"(
    <Object name="Effects" active="false">
      <Object name="Text"><Ui><Text/></Ui></Object>
      <Object name="Tracer"><LineRenderer/></Object>
      <Object name="Spark"/>
    </Object>
    <Object name="FX"><BaseFXManager floatingText="@Text" weaponTracer="@Tracer" meleeHitParticle="@Spark"
      bloodHitParticle="@Spark" hitParticle="@Spark" collectStartEffect="@Spark" collectEndEffect="@Spark"/></Object>)";
}

std::vector<std::string> FloatedTexts() {
    std::vector<std::string> texts;
    for (const Ref<Text>& text : Scenes::FindComponents<Text>()) {
        // The component is on the inner Ui of the "Text" pattern, so its parent is the object that
        // marks the place. A text found anywhere else in the scene is listed as well and needs a
        // parent too.
        const Vec3 at = text->Object().Parent()->Position();
        texts.push_back(Format("{0}@{1},{2},{3}", text->GetText(), at.x, at.y, at.z));
    }
    return texts;
}

int CountEffects(std::string_view name) {
    int count = 0;
    for (const Ref<SceneObject>& root : Scenes::Active().Roots())
        count += root->name == name && root->IsActiveSelf() ? 1 : 0;
    return count;
}

KVT::BasePlayerCharacter& LoadArena(std::string_view objects) {
    // Comes before Add, so that ArmedPlayer joins the framework's types in a running engine.
    // LoadModelScene calls StartModel again, so that function must bear being repeated.
    StartModel();
    TypeRegistry::Global().Add<ArmedPlayer>();
    return LoadModelScene(ItemRegistry().append(SkillRegistry()).append(objects));
}

}  // namespace sw::test
