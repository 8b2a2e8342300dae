/*
 * Describes the tester panel's interface to the type system as a service.
 */
#include "framework/tester/tester_gui_service.h"

#include "framework/core/service_declaration.h"

namespace sw::Halvex {

void ITesterGUIService::Describe(TypeBuilder<ITesterGUIService>& type) {
    DescribeService(type);
}

}  // namespace sw::Halvex
