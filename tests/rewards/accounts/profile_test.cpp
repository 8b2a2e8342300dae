/*
 * Plays the profile page as a player would, by taps, keys and waits, and checks names, avatars,
 * page layout and the requests sent. A name passes from the text field through the local rules to
 * the server, and only an accepted one becomes the nickname held by the profile manager; the tests
 * compare these stages to find where a name stopped. Avatars follow a similar path from tile to
 * header to the next launch. Opening the profile needs a signed-in member, and the journal is
 * cleared afterwards so that requests made while opening are not counted.
 */
#include <set>

#include <gmock/gmock.h>

#include "base/text.h"
#include "engine/particles/particle_emitter.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/accounts/profile/avatar_editor.h"
#include "rewards/accounts/profile/nicknames.h"
#include "rewards/accounts/profile/player_profile_manager.h"
#include "rewards/accounts/profile/profile_display.h"
#include "rewards/accounts/profile/referrals.h"
#include "support/rewards/accounts/wallet_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::EndsWith;
using testing::MatchesRegex;
using testing::SizeIs;
using testing::StartsWith;

void OpenProfile() {
    StartWallet(WalletPlayer::Member);
    TapAndWait("Rewards");
    TapAndWait("OpenProfile");
}

// Returns what the field shows once the outcome has settled, not what was typed. An accepted name
// comes back as given, cut or stripped where the rules say so, and a refused one comes back as the
// previous name.
std::string Rename(std::string name) {
    FillIn("Nickname", std::move(name));
    PressKey(Key::Enter);
    Seconds(0.5);
    return Find<TextInput>("Nickname").GetText();
}

// Collects every marked tile instead of the first, so two marked tiles or none would fail a
// comparison with a single index.
std::vector<int> UsedTiles() {
    std::vector<int> used;
    for (const auto& tile : Find("AvatarTiles").GetComponentsInChildren<AvatarButton>()) {
        if (tile->IsUsed()) used.push_back(tile->Object().SiblingIndex());
    }
    return used;
}

TEST(Profile, TheBarLeadsAMemberToEveryWindow) {
    StartWallet(WalletPlayer::Member);
    TapAndWait("Rewards");
    // Listed in the order of the navigation buttons, since one index picks both the button and the
    // window it should open. The other three must then be inactive.
    const std::vector<std::string> windows{"WalletWindow", "ExchangeWindow", "ActivityWindow", "ProfileWindow"};
    for (const int index : {3, 2, 1, 0}) {
        TapAt(Find("NavButtons").Children().at(index)->Position());
        Seconds(1);
        for (const std::string& window : windows) EXPECT_EQ(Find(window).IsActiveSelf(), window == windows[index]);
    }
}

TEST(Profile, AGuestIsOfferedTheLogin) {
    StartWallet(WalletPlayer::LinkedGuest);
    TapAndWait("Rewards");
    TapAndWait("OpenProfile");
    EXPECT_TRUE(CanTap("Continue as guest"));
    // A guest has no name on the server to set, so opening the page must not post one.
    EXPECT_THAT(TheJournal().Requests("/username"), testing::IsEmpty());
}

TEST(Profile, ARenameIsPostedOnceAndARefusedOneLeavesTheName) {
    OpenProfile();
    // The number has two or three digits and no leading zero, so it lies between 10 and 999.
    EXPECT_THAT(Find<TextInput>("Nickname").GetText(), MatchesRegex("[A-Za-z ]+ [1-9][0-9]{1,2}"));
    EXPECT_EQ(ShownText("GreetingStart"), "Hi, ");
    EXPECT_EQ(ShownText("GreetingEnd"), "!");
    Find<ProfileDisplay>("ProfileHeader").UpdateData();
    TheJournal().Clear();

    std::string longest;
    // Each letter takes two bytes in UTF-8, so this name has 30 characters in 60 bytes. A limit
    // counted in bytes would refuse it.
    for (int i = 0; i < 30; ++i) longest += "é";
    EXPECT_EQ(Rename(longest), longest);
    // The greeting is taken out of the name, but the space behind it stays.
    EXPECT_EQ(Rename("Hi, Bob!"), " Bob!");
    EXPECT_FALSE(IsShown("RenameError"));
    // Removing "Hi," leaves nothing of the second name and turns the third into "hell", which
    // "SHELL" also contains in capitals. The check therefore has to follow the removal and ignore
    // case.
    for (const std::string& refused : std::vector<std::string>{"SHELL", "Hi,", "heHi,ll"}) {
        EXPECT_EQ(Rename(refused), " Bob!") << refused;
    }
    // Only the two accepted names were posted; the refused ones were stopped before the server.
    EXPECT_THAT(TheJournal().Requests("/username"), SizeIs(2));

    SetSwitch("fail status 500 path /username");
    EXPECT_EQ(Rename("Eve"), " Bob!");
    EXPECT_TRUE(IsShown("RenameError"));
    EXPECT_EQ(PlayerProfileManager::PlayerNickname(), " Bob!");

    SetSwitch("fail off");
    TheJournal().Clear();
    TapAndWait("Nickname");
    PressKey(Key::End);
    TypeText("x");
    // The typed letter was never submitted, so undo only restores the field and clears the error,
    // without a request.
    TapAndWait("UndoName");
    EXPECT_EQ(Find<TextInput>("Nickname").GetText(), " Bob!");
    EXPECT_FALSE(IsShown("RenameError"));
    EXPECT_THAT(TheJournal().Requests("/username"), testing::IsEmpty());
}

TEST(Profile, ASaveIsConfirmedAndUndoSavesTheNameBeforeIt) {
    OpenProfile();
    const std::string original = Find<TextInput>("Nickname").GetText();
    TheJournal().Clear();
    EXPECT_EQ(Rename("Ada"), "Ada");
    EXPECT_TRUE(IsShown("RenameDone"));

    // An undo that the server refuses can be tried again.
    SetSwitch("fail status 500 path /username nth 1");
    // The name is already saved, so this undo has to post the earlier one. The fault hits one
    // request only, which lets the second tap succeed.
    TapAndWait("UndoName");
    Seconds(0.5);
    EXPECT_TRUE(IsShown("RenameError"));
    EXPECT_EQ(PlayerProfileManager::PlayerNickname(), "Ada");
    TapAndWait("UndoName");
    Seconds(0.5);
    EXPECT_EQ(Find<TextInput>("Nickname").GetText(), original);
    EXPECT_EQ(PlayerProfileManager::PlayerNickname(), original);
    EXPECT_TRUE(IsShown("RenameDone"));
    // Nothing is left to undo.
    TapAndWait("UndoName");
    Seconds(0.5);
    EXPECT_EQ(PlayerProfileManager::PlayerNickname(), original);
    // The save, the refused undo and its repeat make three; the last tap sends nothing.
    EXPECT_THAT(TheJournal().Requests("/username"), SizeIs(3));
}

TEST(Profile, AnOutcomeTakesTheHintsPlaceWithoutMovingThePageAndOnlyANameSaveSaysSaved) {
    OpenProfile();
    // Taken before any outcome is shown, as the reference for the later checks that a message does
    // not push the page down.
    const Vec3 balances = Find("Balances").Position();
    EXPECT_EQ(Rename("Ada"), "Ada");
    EXPECT_TRUE(IsShown("RenameDone"));
    EXPECT_FALSE(IsShown("Hint"));
    EXPECT_EQ(Find("Balances").Position(), balances);
    Rename("SHELL");
    EXPECT_TRUE(IsShown("RenameError"));
    EXPECT_EQ(Find("Balances").Position(), balances);

    // Leaves a saved name behind, so the avatar's save that follows would expose a confirmation
    // that was wrongly kept or shown again.
    Rename("Bea");
    TapAndWait("EditAvatar");
    TapAt(Find("AvatarTiles").Children().at(2)->Position());
    Tap("AvatarDone");
    Seconds(1);
    EXPECT_FALSE(IsShown("RenameDone"));
    EXPECT_TRUE(IsShown("Hint"));
    EXPECT_EQ(Find("Balances").Position(), balances);
}

TEST(Profile, TheNameFieldStopsAtTheLongestNameThatIsTaken) {
    OpenProfile();
    TheJournal().Clear();
    std::string longest;
    for (int i = 0; i < 30; ++i) longest += "é";
    // The field takes 30 of the 32 characters and drops "xy", and the shortened name is saved.
    EXPECT_EQ(Rename(longest + "xy"), longest);
    EXPECT_EQ(PlayerProfileManager::PlayerNickname(), longest);

    // Stays empty if the callback never runs, which a plain bool could not tell apart from a
    // refusal.
    std::optional<bool> taken;
    // Bypasses the field with 31 characters. The manager refuses by itself, hands back the name
    // still in force and sends no request.
    PlayerProfileManager::Instance()->SetPlayerNickname(longest + "x", [&](bool success, const std::string& name) {
        taken = success;
        EXPECT_EQ(name, longest);
    });
    Frames();
    EXPECT_EQ(taken, false);
    EXPECT_THAT(TheJournal().Requests("/username"), SizeIs(1));

    // One that the platform took elsewhere may be longer: it is shown whole and takes no further letter.
    User older = *UniversalLoginProvider::CurrentUser();
    // This name has 31 characters, one more than the field accepts from typing.
    older.username = "Wilhelmina Fortescue-Smythe III";
    UniversalLoginProvider::SetCurrentUser(older);
    Find<ProfileDisplay>("ProfileHeader").UpdateData();
    Seconds(0.5);
    TapAndWait("Nickname");
    PressKey(Key::End);
    TypeText("x");
    EXPECT_EQ(Find<TextInput>("Nickname").GetText(), "Wilhelmina Fortescue-Smythe III");
}

TEST(Profile, ANameTooWideForTheFieldEndsInAnEllipsisWhileItIsNotEdited) {
    OpenProfile();
    Text& shown = *Find<TextInput>("Nickname").label;
    // The second is the longest name that a draw can give.
    for (const std::string name : {"Ada", "Delightful Emperor Penguin 313"}) {
        EXPECT_EQ(Rename(name), name);
        EXPECT_EQ(DrawnText(shown), name);
    }

    // Also 30 characters, like the longest drawn name, but wide capitals no longer fit: what
    // counts here is the drawn width and not the length.
    const std::string wide = "MAXIMUM WOMBAT WARLORD MMXXIII";
    EXPECT_EQ(Rename(wide), wide);
    const std::string drawn = DrawnText(shown);
    ASSERT_THAT(drawn, EndsWith("…"));
    // Cuts off the bytes of the ellipsis, so that the rest can be checked as an unaltered
    // beginning of the name.
    EXPECT_THAT(wide, StartsWith(drawn.substr(0, drawn.size() - std::string_view("…").size())));

    TapAndWait("Nickname");
    PressKey(Key::End);
    // Removes the last letter of the full name. If editing worked on the shortened text, the
    // result would end somewhere in the middle.
    PressKey(Key::Backspace);
    PressKey(Key::Enter);
    Seconds(0.5);
    EXPECT_EQ(Find<TextInput>("Nickname").GetText(), "MAXIMUM WOMBAT WARLORD MMXXII") << "The whole name is edited.";
}

TEST(Profile, ADrawnNameCouldHaveBeenChosenAndTheLongestWordsAreStillDrawn) {
    StartWallet(WalletPlayer::Member);
    std::set<std::string> adjectives;
    std::set<std::string> animals;
    std::set<std::size_t> digits;
    // Enough draws that, if they are roughly even, missing one of 49 words is practically
    // impossible, so the exact counts below hold.
    for (int i = 0; i < 3000; ++i) {
        const std::string name = PlayerProfileManager::Instance()->GenerateRandomNickname();
        ASSERT_LE(Utf8Length(name), 30u) << name;
        EXPECT_EQ(PlayerProfileManager::PlayerNickname(), name);
        // The first space ends the adjective and the last one starts the number, which keeps
        // animals of two words whole: "Delightful Emperor Penguin 313" gives "Delightful",
        // "Emperor Penguin" and 3 digits.
        const std::size_t animalAt = name.find(' ') + 1;
        const std::size_t numberAt = name.rfind(' ');
        adjectives.insert(name.substr(0, animalAt - 1));
        animals.insert(name.substr(animalAt, numberAt - animalAt));
        digits.insert(name.size() - numberAt - 1);
    }
    EXPECT_THAT(adjectives, SizeIs(49));
    EXPECT_THAT(animals, SizeIs(49)) << "Of 50, one of which stands twice.";
    EXPECT_THAT(digits, testing::ElementsAre(2, 3));

    // At 10, "Red Emu " leaves room for two digits. At 4 no pair of words fits, yet the result
    // must still be neither empty nor too long.
    for (const int limit : {12, 10, 4}) {
        for (int i = 0; i < 200; ++i) {
            const std::string name = DrawNickname(limit);
            ASSERT_LE(Utf8Length(name), static_cast<std::size_t>(limit)) << name;
            ASSERT_FALSE(name.empty());
        }
    }
    EXPECT_THAT(DrawNickname(10), testing::StartsWith("Red Emu ")) << "The only pair of words so short.";
}

TEST(Profile, TheRandomNameButtonSettlesTheServersNameOrElseANewOne) {
    OpenProfile();
    Seconds(1);
    const std::string onServer = Find<TextInput>("Nickname").GetText();
    TheJournal().Clear();
    TapAndWait("Nickname");
    PressKey(Key::End);
    TypeText("x");
    // The server's name is known, so the button drops the unsaved letter and returns to that name
    // without posting.
    TapAndWait("RandomName");
    EXPECT_EQ(Find<TextInput>("Nickname").GetText(), onServer);
    EXPECT_TRUE(IsShown("Hint"));
    EXPECT_THAT(TheJournal().Requests("/username"), testing::IsEmpty());

    // Neither the server nor the device knows a name.
    User nameless = *UniversalLoginProvider::CurrentUser();
    // Both sources have to be emptied, here and in the preferences, or the button would have a
    // name to return to and draw none.
    nameless.username.clear();
    UniversalLoginProvider::SetCurrentUser(nameless);
    Preferences::SetString("PlayerNickname", "");
    TapAndWait("RandomName");
    const std::string drawn = Find<TextInput>("Nickname").GetText();
    EXPECT_THAT(drawn, MatchesRegex("[A-Za-z ]+ [1-9][0-9]{1,2}"));
    EXPECT_NE(drawn, onServer);
    EXPECT_EQ(PlayerProfileManager::PlayerNickname(), drawn);
    ASSERT_THAT(TheJournal().Requests("/username"), SizeIs(1));
    EXPECT_EQ(TheJournal().Requests("/username")[0].body, R"({"username":")" + drawn + R"("})");
}

TEST(Profile, AnEditAtTheEndOfTheNameKeepsTheNameWhole) {
    OpenProfile();
    EXPECT_EQ(Rename("Ada Looker"), "Ada Looker");
    TapAndWait("Nickname");
    PressKey(Key::End);
    TypeText("x");
    PressKey(Key::Enter);
    Seconds(0.5);
    EXPECT_EQ(PlayerProfileManager::PlayerNickname(), "Ada Lookerx");
    EXPECT_EQ(TheJournal().Requests("/username").back().body, R"({"username":"Ada Lookerx"})");
}

TEST(Profile, ANewNameOutlastsTheStoredUsersOldOne) {
    OpenProfile();
    Seconds(60);
    // Refreshes the header after a long wait, so the later rename competes with user data that
    // still holds the old name when the page is reopened.
    Find<ProfileDisplay>("ProfileHeader").UpdateData();
    Seconds(1);
    Rename("Ada");
    TapAndWait("Back");
    TapAndWait("OpenProfile");
    EXPECT_EQ(Find<TextInput>("Nickname").GetText(), "Ada");
}

TEST(Profile, AChosenAvatarReachesTheHeaderAndTheNextLaunch) {
    Launch([] {
        OpenProfile();
        TapAndWait("EditAvatar");
        // The first tile is marked before any choice has been made.
        EXPECT_EQ(UsedTiles(), std::vector{0});
        const auto tile = Find("AvatarTiles").Children().at(3);
        TapAt(tile->Position());
        EXPECT_EQ(UsedTiles(), std::vector{3});
        EXPECT_EQ(Find<RawImage>("Avatar").texture, tile->GetComponentInChildren<RawImage>()->texture);

        Tap("AvatarDone");
        // Opens the editor again right after it was told to close. A second later it must be at
        // full size and usable, so the earlier closing may not win, and the tiles must not have
        // been added twice.
        Find<AvatarEditor>("AvatarEditor").Show();
        Seconds(1);
        EXPECT_TRUE(CanTap("AvatarDone"));
        EXPECT_EQ(Find("AvatarEditor").LocalScale(), Vec3(1));
        EXPECT_EQ(Find("AvatarTiles").Children().size(), PlayerProfileManager::GetAvailableAvatarNames().size());
    });
    // Nothing is passed on from the first launch except what was stored, so the marked tile proves
    // that the choice was saved.
    Launch([] {
        OpenProfile();
        TapAndWait("EditAvatar");
        EXPECT_EQ(UsedTiles(), std::vector{3});
    });
}

TEST(Profile, AnAvatarThatCannotBeFoundGivesTheDefaultAndIsLookedForAgain) {
    StartWallet(WalletPlayer::UnlinkedGuest);
    const auto manager = PlayerProfileManager::Instance();
    // One id names no avatar, the other leads to a file that is not a picture. No texture is
    // handed over, so the manager has to look each up and fall back to the default size.
    for (const std::string& id : {std::string("unknown"), ServeFile("me.png", "not a picture")}) {
        manager->SetPlayerAvatar(id, nullptr);
        EXPECT_EQ(Await(manager->GetPlayerAvatarAsync())->Width(), manager->GetFalloutAvatarImage()->Size().x);
    }
    // The id from the last round is still set and only the file behind it changes. A width of 3
    // shows that the earlier failure was not remembered as the answer.
    ServeFile("me.png", Texture(3, 3).EncodePng());
    EXPECT_EQ(Await(manager->GetPlayerAvatarAsync())->Width(), 3);
}

TEST(Profile, WonSatsFlyInAtMostFiftyAtATime) {
    OpenProfile();
    auto& particles = Find<ParticleEmitter>("WonSats");
    for (const auto& [amount, count] : {std::pair{3.0, 3}, {-2.0, 0}, {1e12, 50}}) {
        // Particles of the previous round would otherwise add to the count.
        particles.Clear();
        // Three sats give three particles, a loss gives none and 1e12 is capped at 50. That amount
        // does not fit a 32-bit int, so the cap must come before any such conversion.
        Find<ProfileDisplay>("ProfileHeader").RefreshSats(amount, {100, 100, 0});
        Frames();
        EXPECT_EQ(particles.ParticleCount(), count);
    }
}

TEST(Profile, ItsButtonWaitsForReferralData) {
    struct Referrals : Tracked, IReferralManager {
        // Reports no data yet, which keeps the button hidden until the cache update is raised.
        bool IsInitialized() const override { return false; }
        void DebugAddSatsToAccountAndRefereeAccount(int) override {}
    } referrals;
    StartWallet(WalletPlayer::Member);
    TapAndWait("Rewards");
    // Set before the event, so that a listener already finds the instance when it is called.
    IReferralManager::Instance = &referrals;
    IReferralManager::InstanceCreated.Raise();
    EXPECT_FALSE(IsShown("ProfileButton"));

    referrals.CacheUpdated.Raise();
    TapAndWait("ProfileButton");
    EXPECT_TRUE(IsShown("Nickname"));
    const auto picture = std::make_shared<Texture>(1, 1);
    // The avatar changes while the profile is open, and the button has to show the new texture
    // after going back.
    PlayerProfileManager::Instance()->SetPlayerAvatar("volt", picture);
    TapAndWait("Back");
    EXPECT_EQ(Find<RawImage>("ProfileButton").texture, picture);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
