/*
 * Sets up a shop in which purchases can be made through real buttons. LoadShop writes the upgrade
 * asset and then loads a scene whose PurchaseManager pairs each purchasable with its button. Power
 * and BuyPower work on that asset and scene, so LoadShop has to come first.
 */
#pragma once

#include "base/format.h"
#include "engine/assets/resources.h"
#include "game_framework/model/purchasables/purchase_manager.h"
#include "game_framework/model/purchasables/stat_upgrade.h"
#include "support/game_framework/model/model_scene.h"

// A shop with the asset "power", which costs 10 + 5 a level up to level 12, and the free, endless component "unlock".
namespace sw::test {

// The attributes land inside the start tag of the "power" button's component, so they must be
// written as attributes. The objects land after the shop, so they must be whole elements.
inline void LoadShop(std::string_view powerButtonAttributes = {}, std::string_view moreObjects = {}) {
    WriteAsset("test/shop.xml", R"(<Assets>
      <LinearGrowthFunction name="linear"/>
      <StatUpgradeScriptable name="power" type="power" currency="money" setMaxLevel="12">
        <statToModify type="power"/>
        <costFunction function="#linear" inputValues="10, 5"/>
        <affectFunction function="#linear" inputValues="1, 2"/>
      </StatUpgradeScriptable>
    </Assets>)");
    constexpr std::string_view objects = R"(
      <Ui name="Power">
        <UIPurchaseableButton adVariant="RV_UPGRADE" {0}>
          <normalSetup baseObject="@Buy" button="@Buy" buyText="@Buy" cost="@Cost" level="@Level" levelSuffix="/">
            <changeColorElements><item element="@Cost" colorWhenNotAffordable="#ff0000"/></changeColorElements>
          </normalSetup>
          <rvSetup baseObject="@Video" button="@Video"/>
        </UIPurchaseableButton>
        <Ui name="Buy"><Button/><Text/></Ui>
        <Ui name="Video"><Button/></Ui>
        <Ui name="Cost"><Text/><Shadow/></Ui>
        <Ui name="Level"><Text/></Ui>
        <Ui name="Maxed"/>
      </Ui>
      <Object name="Unlock"><PurchasableItemComponent type="unlock" currency="money"/><UIPurchaseableButton/></Object>
      <Object name="Tip"/>
      <Object name="Shop"><PurchaseManager buyAvailableTip="@Tip"><purchasables>
        <item purchasableObject="test/shop#power" button="@Power"/>
        <item purchasableObject="@Unlock" button="@Unlock"/>
      </purchasables></PurchaseManager></Object>
      {1})";
    LoadModelScene(Format(objects, powerButtonAttributes, moreObjects));
}

// Loads by the path that LoadShop writes and the scene's first purchasable names; the three must
// stay the same.
inline KVT::StatUpgradeScriptable& Power() {
    return *Resources::Load<KVT::StatUpgradeScriptable>("test/shop#power");
}

// The amount goes in first, since the click is what buys. It is set through the class, not on this
// one button.
inline void BuyPower(KVT::UIPurchaseableButton::BuyAmount amount) {
    KVT::UIPurchaseableButton::SetBuyAmount(amount);
    Find<Button>("Buy").Click();
}

}  // namespace sw::test
