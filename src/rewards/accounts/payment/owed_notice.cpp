/*
 * Shows how many sats are still owed to the player, and redraws whenever `OwedRewards` reports a
 * change.
 */
#include "rewards/accounts/payment/owed_notice.h"

#include "base/format.h"
#include "engine/ui/text.h"
#include "rewards/accounts/payment/owed_rewards.h"

namespace sw::ZBD {

void OwedNotice::Describe(TypeBuilder<OwedNotice>& type) {
    type.Base<Component>();
    type.Field("notice", &OwedNotice::notice);
    type.Field("text", &OwedNotice::text);
    type.Field("instead", &OwedNotice::instead);
}

void OwedNotice::OnCreated() {
    OwedRewards::OnOwedChanged.Subscribe(this, &OwedNotice::Refresh);
    // Rewards may be waiting already, before any change is reported.
    Refresh();
}

void OwedNotice::Refresh() {
    int onTheirWay = 0;
    int untold = 0;
    // A nonzero `undecidedSince` puts the amount among the untold. With 100 and 50 waiting, the
    // second undecided, the text says that 100 sats are on their way and, in a second sentence,
    // that 50 can't be told yet.
    for (const OwedRewards::Owed& owed : OwedRewards::Waiting()) {
        (owed.undecidedSince != 0 ? untold : onTheirWay) += owed.amount;
    }
    const bool waiting = onTheirWay + untold > 0;
    notice->SetActive(waiting);
    // `instead` and `text` may be left unset, but `notice` must be there.
    if (instead) instead->SetActive(!waiting);
    if (!text || !waiting) return;
    std::string told;
    if (onTheirWay > 0) told = Format("{0:N0} sats are on their way to you.", onTheirWay);
    if (untold > 0) {
        told += told.empty() ? "" : " ";
        // Such a payment is looked at again all through the run, not only at the next start.
        told += Format(
            "Whether {0:N0} sats reached you can't be told yet. We keep checking while you play, for up to {1} days.",
            untold, OwedRewards::undecidedDays);
    }
    text->SetText(told);
}

}  // namespace sw::ZBD
