/*
 * Ties the generic collection, deposit and conversion points to resources, their inventory and
 * their label. The first two add only their type description, while the sale point overrides the
 * conversion hook to pay in currency.
 */
#pragma once

#include "game_framework/model/combat/interaction_points.h"
#include "game_framework/model/resources/resource_display.h"

namespace sw::KVT {

class ResourceCollectionPoint : public BaseCollectionPoint<Resource, ResourceReference, ResourceQuantity,
                                                           EntityResourceInventory, ResourceDisplay> {
public:
    static void Describe(TypeBuilder<ResourceCollectionPoint>& type);
};

class ResourceDepositPoint
    : public BaseDepositPoint<Resource, ResourceReference, ResourceQuantity, EntityResourceInventory, ResourceDisplay> {
public:
    static void Describe(TypeBuilder<ResourceDepositPoint>& type);
};

/// Buys delivered resources: each conversion pays one unit of `currency`, which flies to the seller.
class ResourceSalePointRewardCurrency : public BaseConversionPoint<Resource, ResourceReference, ResourceQuantity,
                                                                   EntityResourceInventory, ResourceDisplay> {
public:
    static void Describe(TypeBuilder<ResourceSalePointRewardCurrency>& type);

    // The same currency is paid whatever resource was delivered.
    CurrencyReference currency;
    // Read when the payment's callback runs, so a change made before then still counts.
    bool showAmountFloatingText = true;

protected:
    void OnConvert(Ref<BaseCharacter> character, const ResourceReference& resource, int numPurchases) override;
};

}  // namespace sw::KVT
