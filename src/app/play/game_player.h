#pragma once

#include <string>
#include <string_view>

#include "base/geometry.h"
#include "base/ref.h"

namespace sw {

class Player;

/// What a scripted player knows of the game: how a round is played, and where things stand.
class GamePlayer : public Tracked {
public:
    enum class Style {
        /// Buys and claims nothing but the wheel's prizes.
        Frugal,
        /// Between rounds also levels up, claims missions and buys what it can afford. It watches no video.
        Greedy,
    };

    /// Counts the rounds of the scene that is loaded now, whoever plays them.
    explicit GamePlayer(Player& itsPlayer);

    /// By taps alone, five a second. Ends at the start of the next round; throws when a round does not end.
    void PlayRounds(int count, Style style = Style::Frugal);
    /// Accepts consent and closes ads until neither is in the way.
    void ClearTheWay();
    /// Closes dialogs, pages and windows, as a player would, until the game lies open.
    void GoBack();
    /// One line of JSON; see docs/play-scripts.md.
    std::string State() const;

    int Rounds() const { return rounds; }
    int Jackpots() const { return jackpots; }

private:
    void PlayRound();
    void MakeMove();
    void Spend();
    void TapAndRest(Vec2 pixel);
    bool TryTap(std::string_view name);
    void TapWhenReady(std::string_view name);

    Player& player;
    int rounds = 0;
    int jackpots = 0;
};

}  // namespace sw
