#pragma once

#include <string>

#include "base/date_time.h"
#include "framework/core/service.h"

namespace sw::Halvex::BusinessLogic {

enum class PurchaseState { Pending, Succeeded, Failed };
enum class ProductType { Unknown, Consumable, NonConsumable, Subscription };

struct Purchase {
    std::string productId;
    ProductType productType = ProductType::Unknown;
    PurchaseState state = PurchaseState::Pending;
    bool isRestored = false;
    /// In US dollars: "4.99".
    std::string baseCost;
};

/// As much of the in-app purchase service, which this application does not ship, as the business logic needs.
class IInAppPurchasesService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IInAppPurchasesService>& type);

    Event<const Purchase&> purchaseUpdated;
    Event<const Purchase&> subscriptionRenewed;
};

class IPurchaseDataSource {
public:
    virtual ~IPurchaseDataSource() = default;
    virtual bool WasPurchaseMade() const = 0;
    /// Local time; `DateTime::MinValue()` when unknown.
    virtual DateTime LastPurchaseTime() const = 0;

    Event<> purchaseMade;
};

}  // namespace sw::Halvex::BusinessLogic
