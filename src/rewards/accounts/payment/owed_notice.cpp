#include "rewards/accounts/payment/owed_notice.h"

#include "base/format.h"
#include "engine/ui/text.h"
#include "rewards/accounts/payment/owed_rewards.h"

namespace sw::ZBD {

void OwedNotice::Describe(TypeBuilder<OwedNotice>& type) {
    type.Base<Component>();
    type.Field("notice", &OwedNotice::notice);
    type.Field("text", &OwedNotice::text);
}

void OwedNotice::OnCreated() {
    OwedRewards::OnOwedChanged.Subscribe(this, &OwedNotice::Refresh);
    Refresh();
}

void OwedNotice::Refresh() {
    int sats = 0;
    for (const OwedRewards::Owed& owed : OwedRewards::List()) {
        if (owed.undecidedSince != 0) sats += owed.amount;
    }
    notice->SetActive(sats > 0);
    if (sats > 0 && text) {
        text->SetText(
            Format("Whether {0:N0} sats reached you can't be told yet: the payment service hasn't said. We "
                   "check again at every start, for up to {1} days.",
                   sats, OwedRewards::undecidedDays));
    }
}

}  // namespace sw::ZBD
