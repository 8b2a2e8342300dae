#pragma once

#include "framework/core/service.h"
#include "platform/value_map.h"

namespace sw::Halvex::BusinessLogic {

/// Tells the attribution service which ad and attribution modules the application was built with.
class AttributionLogicService final : public CoreService {
public:
    static void Describe(TypeBuilder<AttributionLogicService>& type);

    /// As much of it as can be read.
    static Platform::TextMap GetAdditionalData();

private:
    void OnInitialize() override;
    void OnDeinitialize() override {}
};

}  // namespace sw::Halvex::BusinessLogic
