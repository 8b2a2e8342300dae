/*
 * Describes the user journey contract as an identifying service, on top of the common service
 * description.
 */
#include "ads/extension_points.h"

#include "framework/core/service_declaration.h"

namespace sw::Halvex::Advertisements {

void IUserJourneyService::Describe(TypeBuilder<IUserJourneyService>& type) {
    DescribeService(type).Identifying();
}

}  // namespace sw::Halvex::Advertisements
