#include "rewards/accounts/profile/nicknames.h"

#include <algorithm>
#include <span>
#include <vector>

#include "base/format.h"
#include "base/random.h"
#include "base/text.h"

namespace sw::TindraWeb3SDK {
namespace {

// clang-format off
constexpr std::string_view adjectives[] = {
    "Bright", "Calm", "Cheerful", "Cool", "Cozy", "Crisp", "Dazzling", "Delightful", "Energetic", "Fancy", "Fluffy",
    "Fresh", "Friendly", "Funny", "Gentle", "Gleaming", "Happy", "Jolly", "Kind", "Lively", "Lovely", "Merry",
    "Neat", "Peaceful", "Playful", "Pretty", "Quick", "Radiant", "Shiny", "Silly", "Smooth", "Soft", "Sparkling",
    "Sunny", "Sweet", "Tidy", "Vivid", "Warm", "Witty", "Bold", "Blue", "Green", "Red", "Yellow", "Purple",
    "Orange", "Pink", "Golden", "Silver",
};
constexpr std::string_view animalNames[] = {
    "Tiger", "Elephant", "Blue Whale", "Bald Eagle", "Giant Panda", "Komodo Dragon", "Snow Leopard", "Red Panda",
    "Grizzly Bear", "Polar Bear", "African Lion", "Gray Wolf", "Cheetah", "Bengal Tiger", "Mountain Gorilla",
    "Orangutan", "Chimpanzee", "Black Rhino", "White Rhino", "Hippopotamus", "Nile Crocodile", "King Cobra",
    "Green Anaconda", "Bald Python", "Great White Shark", "Orca", "Humpback Whale", "Whale", "Giant Squid",
    "Octopus", "Peregrine Falcon", "California Condor", "Ostrich", "Emu", "Cassowary", "Emperor Penguin",
    "African Elephant", "Indian Elephant", "Jaguar", "Leopard", "Cougar", "Tasmanian Devil", "Wombat", "Platypus",
    "Kangaroo", "Koala", "Dingo", "Giant Tortoise", "Bald Eagle", "Macaw",
};
constexpr std::string_view offensiveWords[] = {
    "fuck", "sex", "damn", "hell", "ass", "bitch", "shit", "crap", "bastard", "dick", "piss",
};
// clang-format on

constexpr int lowestNumber = 10;
constexpr int highestNumber = 999;

std::string_view DrawFrom(std::span<const std::string_view> words) {
    return words[Random::Range(0, static_cast<int>(words.size()))];
}

/// How many of the numbers are written with at most `digits` digits.
int NumbersWithin(int digits) {
    int largest = 0;
    for (int i = 0; i < digits && largest < highestNumber; ++i) largest = largest * 10 + 9;
    return std::max(0, std::min(largest, highestNumber) - lowestNumber + 1);
}

/// The room that a pair of words leaves for the number.
int DigitsLeft(std::string_view adjective, std::string_view animal, int maxLength) {
    return maxLength - static_cast<int>(Utf8Length(adjective) + Utf8Length(animal)) - 2;
}

}  // namespace

std::string DrawNickname(int maxLength) {
    struct Words {
        std::string_view adjective;
        std::string_view animal;
        int numbers;
    };
    std::vector<Words> fitting;
    int names = 0;
    for (const std::string_view adjective : adjectives) {
        for (const std::string_view animal : animalNames) {
            const int numbers = NumbersWithin(DigitsLeft(adjective, animal, maxLength));
            if (numbers > 0) fitting.push_back({adjective, animal, numbers});
            names += numbers;
        }
    }
    if (fitting.empty()) {
        // A limit shorter than any name: the name is cut, as a typed one would be.
        const std::string drawn = Format("{0} {1} {2}", DrawFrom(adjectives), DrawFrom(animalNames),
                                         Random::Range(lowestNumber, highestNumber + 1));
        return TrimEnd(Utf8Substring(drawn, 0, static_cast<std::size_t>(std::max(0, maxLength))));
    }
    // One draw among the names that fit, each as likely as the next: what drawing the three parts until the name fits
    // would give, in one step. A word that stands twice in its list is drawn twice as often, as there.
    int drawn = Random::Range(0, names);
    auto words = fitting.begin();
    for (; drawn >= words->numbers; ++words) drawn -= words->numbers;
    return Format("{0} {1} {2}", words->adjective, words->animal, lowestNumber + drawn);
}

bool ContainsOffensiveWord(std::string_view name) {
    const std::string lowerCase = ToLower(name);
    return std::ranges::any_of(offensiveWords, [&](std::string_view word) { return lowerCase.contains(word); });
}

}  // namespace sw::TindraWeb3SDK
