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
    int onTheirWay = 0;
    int untold = 0;
    for (const OwedRewards::Owed& owed : OwedRewards::Waiting()) {
        (owed.undecidedSince != 0 ? untold : onTheirWay) += owed.amount;
    }
    notice->SetActive(onTheirWay + untold > 0);
    if (!text) return;
    std::string told;
    if (onTheirWay > 0) told = Format("{0:N0} sats are on their way to you.", onTheirWay);
    if (untold > 0) {
        told += told.empty() ? "" : " ";
        told += Format(
            "Whether {0:N0} sats reached you can't be told yet: the payment service hasn't said. We "
            "check again at every start, for up to {1} days.",
            untold, OwedRewards::undecidedDays);
    }
    if (!told.empty()) text->SetText(told);
}

}  // namespace sw::ZBD
