/*
 * Registers the fields of the click destinations with the type builder, one Describe per struct.
 * The names are given as text, apart from the C++ members, so renaming a member does not change
 * the name it is described by. A new member has to be registered here as well, or the description
 * will not include it.
 */
#include "cross_promo/network/cross_promo_click_target.h"

namespace sw::Halvex::CrossPromo {

using Target = CrossPromoClickTarget;

void CrossPromoAppStoreClickTarget::Describe(TypeBuilder<CrossPromoAppStoreClickTarget>& type) {
    type.Field("url", &CrossPromoAppStoreClickTarget::url);
    type.Field("useDefaultPage", &CrossPromoAppStoreClickTarget::useDefaultPage);
    type.Field("appleId", &CrossPromoAppStoreClickTarget::appleId);
    type.Field("productPageId", &CrossPromoAppStoreClickTarget::productPageId);
    type.Field("ignoreWhitelist", &CrossPromoAppStoreClickTarget::ignoreWhitelist);
}

void CrossPromoWebTarget::Describe(TypeBuilder<CrossPromoWebTarget>& type) {
    type.Field("url", &CrossPromoWebTarget::url);
    type.Field("ignoreWhitelist", &CrossPromoWebTarget::ignoreWhitelist);
}

void CrossPromoAndroidTarget::Describe(TypeBuilder<CrossPromoAndroidTarget>& type) {
    type.Field("url", &CrossPromoAndroidTarget::url);
    type.Field("useDefaultPage", &CrossPromoAndroidTarget::useDefaultPage);
    type.Field("bundleId", &CrossPromoAndroidTarget::bundleId);
    type.Field("utmSource", &CrossPromoAndroidTarget::utmSource);
    type.Field("ignoreWhitelist", &CrossPromoAndroidTarget::ignoreWhitelist);
}

// The three Android stores share one struct type, so these names are all that tells their entries
// apart in the description.
void Target::Describe(TypeBuilder<CrossPromoClickTarget>& type) {
    type.Field("appStore", &Target::appStore);
    type.Field("web", &Target::web);
    type.Field("googlePlay", &Target::googlePlay);
    type.Field("amazonStore", &Target::amazonStore);
    type.Field("samsungStore", &Target::samsungStore);
}

}  // namespace sw::Halvex::CrossPromo
