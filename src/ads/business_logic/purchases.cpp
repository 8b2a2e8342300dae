/*
 * Describes the purchase service interface to the type builder as an identifying service, without
 * listing dependencies.
 */
#include "ads/business_logic/purchases.h"

#include "framework/core/service_declaration.h"

namespace sw::Halvex::BusinessLogic {

void IInAppPurchasesService::Describe(TypeBuilder<IInAppPurchasesService>& type) {
    DescribeService(type).Identifying();
}

}  // namespace sw::Halvex::BusinessLogic
