/*
 * Runs a play script line by line: the first word picks a handler from a table, and the handler
 * takes its arguments in order from the same `Words`. Handlers report failure by throwing.
 * `RunPlayScript` adds the line and a description of the screen to the error and stops there.
 */
#include "app/play/play_script.h"

#include <map>

#include <fmt/core.h>

#include "app/play/player.h"
#include "base/text.h"
#include "engine/render/screen.h"
#include "sandbox/sandbox.h"

namespace sw {
namespace {

using Sandbox::Words;

// Seconds that `await` allows when the line gives no number.
constexpr double defaultPatience = 30;

// A name, or a text in double quotes.
Target NextTarget(Words& words) {
    const std::string rest = words.Rest();
    if (!rest.starts_with('"')) {
        // What follows the name must stay in `words` for the caller, so it is filled again from
        // the rest before the name is taken.
        words = Words(rest);
        return Target::Named(words.Next("an object's name or a text in double quotes"));
    }
    const std::size_t close = rest.find('"', 1);
    if (close == std::string::npos) throw ArgumentError("The closing quote is missing.");
    // From `"Spin now" 5` the target gets the text between the quotes, and the 5 is left for the
    // caller.
    words = Words(rest.substr(close + 1));
    return Target::Showing(rest.substr(1, close - 1));
}

void Tap(Player& player, Words& words) {
    const Target target = NextTarget(words);
    // The number is read once, at the loop's start; without one there is a single tap.
    for (int times = words.Empty() ? 1 : words.NextInteger("a number of taps", 1, 100'000); times > 0; --times) {
        player.Tap(target);
    }
}

void Drag(Player& player, Words& words) {
    std::vector<Vec2> pixels;
    // Asks for at least two points, thus four numbers, and takes further pairs as long as words
    // remain.
    while (pixels.size() < 2 || !words.Empty()) {
        const Vec2 share{words.NextNumber("an x from 0 to 1"), words.NextNumber("a y from 0 to 1")};
        if (share.x > 1 || share.y > 1) throw ArgumentError("Coordinates go from 0 to 1.");
        // A share of 1 must land on the last pixel: on a width of 540 it gives 539, where the full
        // size would give 540, just outside.
        pixels.push_back(share * (Screen::Size() - 1.0f));
    }
    player.Drag(pixels);
}

void TypeText(Player& player, Words& words) {
    const std::string text = words.Rest();
    // Quotes let a text begin or end with spaces; just the outer pair is removed. The length test
    // keeps a lone quote from counting as both ends.
    const bool isQuoted = text.size() >= 2 && text.starts_with('"') && text.ends_with('"');
    Input::QueueText(isQuoted ? text.substr(1, text.size() - 2) : text);
    player.DeliverInput();
}

void PressKey(Player& player, Words& words) {
    const std::string name = words.Next("a key's name");
    const auto key = ParseEnum<Key>(name, true);
    if (!key) throw ArgumentError(fmt::format("There is no key '{}'.", name));
    Input::QueueKey(*key);
    player.DeliverInput();
}

void Await(Player& player, Words& words) {
    const Target target = NextTarget(words);
    const double seconds = words.Empty() ? defaultPatience : words.NextNumber("a number of seconds");
    // The target is looked up afresh at each check, so it may appear at any moment of the wait.
    if (!player.WaitUntil([&] { return player.See(target).has_value(); }, seconds)) {
        throw Error(fmt::format("{} did not appear within {} s.", target.ToString(), seconds));
    }
}

void Absent(Player& player, Words& words) {
    const Target target = NextTarget(words);
    // Looks once, without waiting; a script that expects something to vanish has to wait first.
    if (player.See(target)) throw Error(target.ToString() + " is visible.");
}

void Expect(Player& player, Words& words) {
    const Target target = NextTarget(words);
    // Read by the same rules as the target, so a wanted text with spaces needs quotes: `expect
    // Sats 12`, but `expect Title "Well done"`.
    const std::string wanted = NextTarget(words).value;
    const auto item = player.See(target);
    if (!item) throw Error(target.ToString() + " is not visible.");
    // The whole text must match, case and spaces included.
    if (item->text != wanted) throw Error(fmt::format("{} shows \"{}\".", target.ToString(), item->text));
}

void PrintRequests(Player& player, Words&) {
    for (const std::string& line : player.GetSandbox().journal.RequestLines()) fmt::print("{}\n", line);
}

void PlayRounds(Player& player, Words& words) {
    const int count = words.NextInteger("a number of rounds", 1, 100'000);
    const bool isGreedy = !words.Empty();
    // Any further word has to be exactly this one, so a misspelt style fails before a round is
    // played.
    if (isGreedy && words.Next("greedy") != "greedy") throw ArgumentError("Only 'greedy' can follow the number.");
    player.GetGame().PlayRounds(count, isGreedy ? GamePlayer::Style::Greedy : GamePlayer::Style::Frugal);
}

using Command = void (*)(Player&, Words&);

const std::map<std::string, Command>& Commands() {
    // Built at the first call and kept. A new command needs an entry here and a handler that takes
    // all its words.
    static const std::map<std::string, Command> commands{
        {"wait", [](Player& player, Words& words) { player.Wait(words.NextNumber("a number of seconds")); }},
        {"tap", Tap},
        {"drag", Drag},
        {"type", TypeText},
        {"key", PressKey},
        {"pause", [](Player& player, Words&) { player.SetPaused(true); }},
        {"resume", [](Player& player, Words&) { player.SetPaused(false); }},
        {"await", Await},
        {"absent", Absent},
        {"expect", Expect},
        {"show", [](Player& player, Words&) { fmt::print("{}", player.DescribeScreen()); }},
        {"shot", [](Player& player, Words& words) { player.Shoot(words.Rest()); }},
        {"sandbox", [](Player& player, Words& words) { player.GetSandbox().switches.Set(words.Rest()); }},
        {"rounds", PlayRounds},
        {"state", [](Player& player, Words&) { fmt::print("{}\n", player.GetGame().State()); }},
        {"requests", PrintRequests},
        {"monkey", [](Player& player, Words& words) { player.Monkey(words.NextNumber("a number of seconds")); }},
    };
    return commands;
}

}  // namespace

void RunPlayCommand(Player& player, std::string_view line) {
    if (IsBlank(line) || TrimStart(line).starts_with('#')) return;
    Words words(line);
    const std::string name = words.Next("a command");
    const auto command = Commands().find(name);
    if (command == Commands().end()) throw ArgumentError(fmt::format("There is no command '{}'.", name));
    command->second(player, words);
    // Only the handler knows how many words it needs, so extra ones show after it has run: `pause
    // now` pauses and then fails.
    words.ExpectEnd();
    // Whoever reads the output through a pipe gets a command's lines before the next command
    // starts.
    std::fflush(stdout);
}

void RunPlayScript(Player& player, std::istream& script) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            RunPlayCommand(player, line);
        } catch (const std::exception& error) {
            // The screen is described here, while it still shows what the failed command met.
            throw Error(
                fmt::format("Line {}: {}\n{}\nOn screen:\n{}", number, line, error.what(), player.DescribeScreen()));
        }
    }
    // `getline` ends the loop at the end of the script and on a read error alike; this tells them
    // apart.
    if (script.bad()) throw IoError("The script cannot be read.");
}

}  // namespace sw
