#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/accounts/activity/activity_api.h"

namespace sw::TindraWeb3SDK {

struct TransactionTypeIcon {
    static void Describe(TypeBuilder<TransactionTypeIcon>& type);

    TransactionType type = TransactionType::DEFAULT;
    std::shared_ptr<Sprite> icon;
};

/// A row of the history. It shows at once, and the currency's icon follows if it can be fetched.
class ActivityListItem final : public Component {
public:
    static void Describe(TypeBuilder<ActivityListItem>& type);

    void Refresh(const std::optional<TransactionData>& data, bool showDivider);
    /// "just now", "5m ago", "3w ago".
    static std::string GetRelativeTime(DateTime createdAt);

protected:
    void OnCreated() override;

private:
    Task<> GetTexture(std::string url);
    std::shared_ptr<Sprite> GetTransactionTypeIcon(std::string_view type) const;
    std::shared_ptr<Sprite> IconOf(TransactionType kind) const;

    Ref<SceneObject> divider;
    Ref<RawImage> icon;
    Ref<Text> message;
    Ref<Text> time;
    Ref<Image> txTypeIcon;
    std::vector<TransactionTypeIcon> transactionTypeIcons;
    std::shared_ptr<Sprite> defaultIcon;
};

}  // namespace sw::TindraWeb3SDK
