/*
 * Fills one history row from a transaction. `Refresh` sets the text, the age and the type icon at
 * once, and starts `GetTexture`, which sets the currency's picture when its download ends. The
 * type's text becomes an enum value through `KindOf`, by which `IconOf` finds the sprite, with
 * `defaultIcon` as the fallback. Rows with the same picture address share one running download.
 */
#include "rewards/accounts/activity/activity_list_item.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "rewards/core/util/debug_log.h"
#include "rewards/core/util/image_downloader.h"

namespace sw::TindraWeb3SDK {
namespace {

// Months and years are taken as fixed lengths, so the ages are approximate.
constexpr int daysPerWeek = 7;
constexpr int daysPerMonth = 30;
constexpr int daysPerYear = 365;

// The match is exact and case-sensitive. Any other text gives `DEFAULT`, so a row of an unknown
// type can still be drawn.
TransactionType KindOf(std::string_view type) {
    if (type == "SPEND") return TransactionType::SPEND;
    if (type == "REWARD") return TransactionType::REWARD;
    if (type == "CONVERT") return TransactionType::CONVERT;
    return TransactionType::DEFAULT;
}

}  // namespace

void TransactionTypeIcon::Describe(TypeBuilder<TransactionTypeIcon>& type) {
    type.Field("type", &TransactionTypeIcon::type);
    type.Field("icon", &TransactionTypeIcon::icon);
}

void ActivityListItem::Describe(TypeBuilder<ActivityListItem>& type) {
    type.Base<Component>();
    type.Field("divider", &ActivityListItem::divider);
    type.Field("icon", &ActivityListItem::icon);
    type.Field("message", &ActivityListItem::message);
    type.Field("time", &ActivityListItem::time);
    type.Field("txTypeIcon", &ActivityListItem::txTypeIcon);
    type.Field("transactionTypeIcons", &ActivityListItem::transactionTypeIcons);
    type.Field("defaultIcon", &ActivityListItem::defaultIcon);
}

void ActivityListItem::OnCreated() {
    // An entry for `DEFAULT` in the list takes precedence over the described `defaultIcon`, which
    // stays when there is no such entry or it has no sprite.
    if (auto sprite = IconOf(TransactionType::DEFAULT)) defaultIcon = std::move(sprite);
}

void ActivityListItem::Refresh(const std::optional<TransactionData>& data, bool showDivider) {
    if (!data) return message->SetText("No activity found");

    // A spend counts as outgoing even with a positive amount. The sign is written separately from
    // the absolute value, so both SPEND 50 and CONVERT -50 read "-50", and REWARD 50 reads "+50".
    const bool isOutgoing = data->amount < 0 || KindOf(data->type) == TransactionType::SPEND;
    message->SetText(Format("<b>{0}{1} {2}</b> {3}", isOutgoing ? "-" : "+", std::abs(data->amount),
                            data->currency.symbol, data->metadata.message));
    // A `createdAt` that cannot be read leaves the time blank.
    time->SetText(data->CreatedAtDate().transform(GetRelativeTime).value_or(""));
    GetTexture(data->currency.imageUrl);
    divider->SetActive(showDivider);
    if (auto sprite = GetTransactionTypeIcon(data->type)) txTypeIcon->SetSprite(std::move(sprite));
}

// The limits are tested from short to long, and the divisions round down: 29 days give 29 / 7 =
// "4w ago", 45 days give 45 / 30 = "1mo ago". A time in the future has a negative span and reads
// "just now".
std::string ActivityListItem::GetRelativeTime(DateTime createdAt) {
    const TimeSpan elapsed = DateTime::UtcNow() - createdAt.ToUtc();
    if (elapsed.TotalMinutes() < 1) return "just now";
    if (elapsed.TotalHours() < 1) return Format("{0}m ago", elapsed.Minutes());
    const int days = elapsed.Days();
    if (days < 1) return Format("{0}h ago", elapsed.Hours());
    if (days < daysPerWeek) return Format("{0}d ago", days);
    if (days < daysPerMonth) return Format("{0}w ago", days / daysPerWeek);
    if (days < daysPerYear) return Format("{0}mo ago", days / daysPerMonth);
    return Format("{0}y ago", days / daysPerYear);
}

Task<> ActivityListItem::GetTexture(std::string url) {
    // The rows of a list ask in the same frame, before the downloader has anything to keep.
    static std::map<std::string, Task<ImageDownloader::Picture>> urlIconCache;
    // A new address starts with a default task, which has to count as done for its first download
    // to begin. Later rows find that task still running and await it too. Once it is done, the
    // next row asks the downloader again. The reference stays valid while other addresses are
    // added, as `std::map` does not move its elements.
    Task<ImageDownloader::Picture>& download = urlIconCache[url];
    if (download.IsDone()) download = ImageDownloader::DownloadIconImage(url);
    // The row may have lost its image during the wait, so `icon` is checked after it.
    if (const auto picture = co_await download; picture && icon) icon->texture = picture->texture;
}

std::shared_ptr<Sprite> ActivityListItem::GetTransactionTypeIcon(std::string_view type) const {
    const TransactionType kind = KindOf(type);
    DebugLog("[ActivityListItem] Transaction type: {0}", kind);
    const std::shared_ptr<Sprite> sprite = IconOf(kind);
    return sprite ? sprite : defaultIcon;
}

std::shared_ptr<Sprite> ActivityListItem::IconOf(TransactionType kind) const {
    // The first entry of a kind wins. One without a sprite gives null, just like a missing entry,
    // and so leads to the default icon.
    const auto entry = std::ranges::find(transactionTypeIcons, kind, &TransactionTypeIcon::type);
    return entry == transactionTypeIcons.end() ? nullptr : entry->icon;
}

}  // namespace sw::TindraWeb3SDK
