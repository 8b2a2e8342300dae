/*
 * Answers from the object's run-time type, so a call through the base interface sees the concrete
 * provider.
 */
#include "ads/ad_provider.h"

#include "base/class_name.h"

namespace sw::Halvex::Advertisements {

std::string IAdUnitProviderBase::Name() const {
    return ClassName(typeid(*this));
}

bool IAdUnitProviderBase::IsCrossPromo() const {
    return dynamic_cast<const ICrossPromoProvider*>(this) != nullptr;
}

}  // namespace sw::Halvex::Advertisements
