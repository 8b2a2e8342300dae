/*
 * Plays the reveal of a chest's rewards: the chest pops up, the cards fly out one at a time, and
 * all of them line up in the container. ShowRewards with a reward list prepares the cards and
 * shows the window; OnShown then starts either the automatic reveal, which runs by itself, or the
 * manual one, which moves on with each click. Both begin with ShowChest and end in Reparent.
 * `sequence` holds the running animation, and each stage completes it before starting its own.
 * Cards are pooled and reused between showings.
 */
#include "rewards/features/chest_drops/rewards_window.h"

#include "base/format.h"
#include "engine/particles/particle_emitter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/chest_drops/chest_drop_manager.h"

namespace sw::TindraWeb3SDK::ChestDrops {
namespace {

// Tween durations. In the automatic reveal a card takes cardFlight + cardShrink, 0.5 + 0.25 =
// 0.75, so three cards take 2.25 before the line-up starts.
constexpr float chestPop = 0.25f;
constexpr float cardFlight = 0.5f;
constexpr float cardShrink = 0.25f;

TweenShake Shake(float strength, float vibrato) {
    return {.strength = Vec3(strength), .vibrato = vibrato, .randomness = 90, .fadeOut = true};
}

}  // namespace

void RewardItem::Describe(TypeBuilder<RewardItem>& type) {
    type.Base<Component>();
    type.Field("icon", &RewardItem::icon);
    type.Field("countText", &RewardItem::countText);
    type.Field("background", &RewardItem::background);
}

// Runs again each time a pooled card is reused, so it overwrites both the icon and the count of
// the earlier reward.
void RewardItem::Initialize(const ChestRewardData& reward) {
    if (const auto manager = ChestDropManager::Instance(); manager && icon) {
        icon->SetSprite(manager->GetSpriteForReward(reward));
    }
    if (countText) countText->SetText(Format("{0}", reward.amount));
}

void RewardsWindowData::Describe(TypeBuilder<RewardsWindowData>& type) {
    type.Field("autoShowRewards", &RewardsWindowData::autoShowRewards);
    type.Field("rewardItemTemplate", &RewardsWindowData::rewardItemTemplate);
    type.Field("rewardsContainer", &RewardsWindowData::rewardsContainer);
    type.Field("chestImage", &RewardsWindowData::chestImage);
    type.Field("singleCardPositionHolder", &RewardsWindowData::singleCardPositionHolder);
    type.Field("clickNextPanel", &RewardsWindowData::clickNextPanel);
    type.Field("nextRewardButton", &RewardsWindowData::nextRewardButton);
    type.Field("skipButton", &RewardsWindowData::skipButton);
    type.Field("allowSkip", &RewardsWindowData::allowSkip);
    type.Field("particles", &RewardsWindowData::particles);
    type.Field("revealHint", &RewardsWindowData::revealHint);
    type.Field("closeHint", &RewardsWindowData::closeHint);
}

void RewardsWindow::Describe(TypeBuilder<RewardsWindow>& type) {
    type.Base<BaseWindow<RewardsWindowData>>();
}

// Cards and `revealPending` have to be ready before Show, because OnShown may run inside it and
// starts the reveal from them.
void RewardsWindow::ShowRewards(const std::vector<ChestRewardData>& rewards,
                                std::shared_ptr<const Texture> chestTexture) {
    chestRewards = rewards;
    if (const Ref<Image>& chest = data.chestImage) {
        // The pop in ShowChest grows the chest from nothing. Without a texture the image keeps the
        // sprite it has.
        chest->Object().SetLocalScale(Vec3(0));
        if (chestTexture) chest->SetSprite(Sprite::FromTexture(std::move(chestTexture)));
    }
    CreateRewardItems();
    revealPending = true;
    // Read before Show, after which a window that has just opened could not be told from one that
    // was open already.
    const bool wasShown = IsShown();
    Show();
    // A window that was shown already may not be shown again, so its reveal starts here.
    if (wasShown && revealPending) OnShown();
}

void RewardsWindow::OnShown() {
    BaseWindow::OnShown();
    // Being shown without new rewards must not play the old reveal again. The flag also keeps the
    // call in ShowRewards and the window's own from both starting it.
    if (!revealPending) return;
    revealPending = false;
    if (data.autoShowRewards) {
        StartAutoShowRewards();
    } else {
        StartManualShowRewards();
    }
}

void RewardsWindow::OnHidden() {
    BaseWindow::OnHidden();
    // The cards are only deactivated; CreateRewardItems takes them from the pool next time.
    for (const Ref<RewardItem>& card : pool) {
        if (card) card->Object().SetActive(false);
    }
    if (data.particles) {
        data.particles->Stop();
        data.particles->Object().SetActive(false);
    }
    if (data.skipButton) data.skipButton->onClick.Clear();
}

// Fits the pool to the rewards. With five pooled cards and three rewards, the first three are
// reused and the other two stay inactive; with two pooled cards, a third is copied from the
// template.
void RewardsWindow::CreateRewardItems() {
    for (const Ref<RewardItem>& card : pool) {
        if (card) card->Object().SetActive(false);
    }
    if (!data.rewardItemTemplate || !data.chestImage) return;
    const Ref<SceneObject> chest = &data.chestImage->Object();
    for (std::size_t i = 0; i < chestRewards.size(); ++i) {
        if (i < pool.size() && pool[i]) {
            SceneObject& card = pool[i]->Object();
            // The last reveal left this card in the rewards container at full size, so it goes
            // back to the middle of the chest at scale zero.
            card.SetParent(chest);
            card.SetLocalPosition(Vec3(0));
            card.SetLocalScale(Vec3(0));
            card.SetActive(true);
        } else {
            const Ref<RewardItem> card = CopyObjectOf(data.rewardItemTemplate, chest);
            card->Object().SetLocalPosition(Vec3(0));
            card->Object().SetLocalScale(Vec3(0));
            card->Object().SetActive(true);
            // A pooled card that no longer exists is replaced in its own slot, so card i keeps
            // belonging to reward i.
            if (i < pool.size()) {
                pool[i] = card;
            } else {
                pool.push_back(card);
            }
        }
        pool[i]->Initialize(chestRewards[i]);
    }
}

// Plays the chest's entrance and then calls `then`, which starts the cards. Without a chest image
// there is nothing to play and `then` runs at once, so the reveal still goes on.
void RewardsWindow::ShowChest(std::function<void()> then) {
    // The callbacks of the old animation are skipped, because they would start the next stage of a
    // reveal that this one replaces.
    sequence.Complete(TweenCallbacks::Skip);
    if (!data.chestImage) {
        if (then) then();
        return;
    }
    const Ref<SceneObject> chest = &data.chestImage->Object();
    // The growth to 1.2 runs together with both shakes, the longer of which takes 0.75; then the
    // chest settles to 1 in another 0.25. The particles play twice, at the end of the rotation
    // shake and at the very end.
    sequence = Tween::Sequence(this)
                   .Append(Tween::Scale(chest, Vec3(1.2f), chestPop))
                   .Join(Tween::ShakePosition(chest, 0.5f, Shake(40, 30)).SetEase(Ease::OutQuad))
                   .Join(Tween::ShakeRotation(chest, 0.75f, Shake(40, 30)).SetEase(Ease::OutQuad).OnComplete([this] {
                       PlayParticles();
                   }))
                   .Append(Tween::Scale(chest, Vec3(1), chestPop))
                   .OnComplete([this, then = std::move(then)] {
                       PlayParticles();
                       if (then) then();
                   });
}

void RewardsWindow::PlayParticles() const {
    if (!data.particles) return;
    // OnHidden deactivates the emitter's object, so it has to be active again before it plays.
    data.particles->Object().SetActive(true);
    data.particles->Play();
}

void RewardsWindow::StartAutoShowRewards() {
    // Nothing waits for a click in the automatic reveal.
    if (data.clickNextPanel) data.clickNextPanel->SetActive(false);
    ShowChest([this] { ShowRewards(); });
}

// Builds the whole automatic reveal as one sequence: each card starts at the chest, grows while it
// flies to the holder, and shrinks away before the next one comes. Reparent follows the last card.
void RewardsWindow::ShowRewards() {
    sequence.Complete(TweenCallbacks::Skip);
    Tween cards = Tween::Sequence(this);
    const Vec3 holder = data.singleCardPositionHolder ? data.singleCardPositionHolder->Position() : Vec3(0);
    for (int i = 0; i < CardCount(); ++i) {
        const Ref<SceneObject> card = &pool[i]->Object();
        // Set when the card's turn comes and not while the sequence is built; the card is tested
        // because it may be gone by then.
        cards.AppendCallback([card] {
            if (card) card->SetLocalPosition(Vec3(0));
        });
        cards.Append(Tween::Move(card, holder, cardFlight)).Join(Tween::Scale(card, Vec3(1), cardFlight));
        cards.Append(Tween::Scale(card, Vec3(0), cardShrink));
    }
    sequence = cards.OnComplete([this] { Reparent(); });
}

// The two hints exclude each other: exactly one of them is switched on.
void RewardsWindow::ShowHints(bool allRevealed) const {
    if (data.revealHint) data.revealHint->SetActive(!allRevealed);
    if (data.closeHint) data.closeHint->SetActive(allRevealed);
}

void RewardsWindow::StartManualShowRewards() {
    if (data.clickNextPanel) data.clickNextPanel->SetActive(true);
    ShowHints(false);
    if (const Ref<CustomButton>& skip = data.skipButton) {
        skip->Object().SetActive(data.allowSkip);
        // The window serves one chest after another, and without this each showing would add
        // another skip handler.
        skip->onClick.Clear();
        // The card count is one past the last index, which ShowReward takes as the end. With three
        // cards, skipping calls ShowReward(3), just as the click after the third card does.
        if (data.allowSkip) skip->onClick.Subscribe(this, [this] { ShowReward(CardCount()); });
    }
    ShowChest([this] { ShowReward(0); });
}

// Keeps at most one action on the next button. An empty action only removes the old one.
void RewardsWindow::SetNextAction(std::function<void()> action) {
    if (!data.nextRewardButton) return;
    data.nextRewardButton->onClick.Clear();
    if (action) data.nextRewardButton->onClick.Subscribe(this, std::move(action));
}

// Shows card `index` and arms the button for the one after it. With two cards, ShowReward(0) shows
// the first, a click shows the second, and the next click calls ShowReward(2), which gathers the
// cards and turns the button into the way out. An empty reward list goes to that last part
// directly.
void RewardsWindow::ShowReward(int index) {
    SetNextAction({});
    sequence.Complete(TweenCallbacks::Skip);
    if (index < CardCount()) {
        SetNextAction([this, index] { ShowReward(index + 1); });
        // The close hint appears together with the last card: for index 2 of three cards, 2 + 1 ==
        // 3.
        ShowHints(index + 1 == CardCount());
        Tween reveal = Tween::Sequence(this);
        // The first card has no card before it to shrink away.
        if (index > 0) {
            reveal.Append(Tween::Scale(&pool[index - 1]->Object(), Vec3(0), cardShrink));
            if (data.chestImage) reveal.Join(Tween::ShakePosition(&data.chestImage->Object(), 0.5f, Shake(20, 20)));
        }
        const Ref<SceneObject> card = &pool[index]->Object();
        const Vec3 holder = data.singleCardPositionHolder ? data.singleCardPositionHolder->Position() : Vec3(0);
        reveal.Append(Tween::Move(card, holder, cardFlight)).Join(Tween::Scale(card, Vec3(1), cardFlight));
        sequence = reveal;
        return;
    }
    // The history knows nothing of an independent window, so going back would leave it open.
    SetNextAction([this] {
        if (independentWindow) return Hide();
        if (const auto windows = WindowManager::Instance()) windows->RequestBack();
    });
    if (data.skipButton) data.skipButton->Object().SetActive(false);
    // Needed here too, since a skip or an empty list arrives without having shown the last card.
    ShowHints(true);
    Reparent();
}

void RewardsWindow::Reparent() {
    // The reveal ends first, so that no flight of it moves a card that the container holds.
    sequence.Complete(TweenCallbacks::Run);
    // Goes through the whole pool, including inactive cards left from a longer reveal; only the
    // cards of this one are scaled up below.
    for (const Ref<RewardItem>& card : pool) {
        if (!card || !data.rewardsContainer) continue;
        card->Object().SetParent(data.rewardsContainer, Keep::World);
        // The container's layout places it from here on, wherever the reveal left it.
        if (const Ref<UiRect> rect = card->GetComponent<UiRect>()) rect->SetAt({});
    }
    // The cards grow one after another in the order of the rewards, so three of them take 3 × 0.5
    // = 1.5. This also brings back those that the reveal shrank or a skip never showed.
    Tween lineUp = Tween::Sequence(this);
    for (int i = 0; i < CardCount(); ++i) lineUp.Append(Tween::Scale(&pool[i]->Object(), Vec3(1), cardFlight));
    sequence = lineUp;
}

}  // namespace sw::TindraWeb3SDK::ChestDrops
