#include "rewards/accounts/profile/nicknames.h"

#include <algorithm>
#include <span>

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

}  // namespace

std::string DrawNickname() {
    const std::string_view adjective = DrawFrom(adjectives);
    const std::string_view animal = DrawFrom(animalNames);
    return Format("{0} {1} {2}", adjective, animal, Random::Range(lowestNumber, highestNumber + 1));
}

bool ContainsOffensiveWord(std::string_view name) {
    const std::string lowerCase = ToLower(name);
    return std::ranges::any_of(offensiveWords, [&](std::string_view word) { return lowerCase.contains(word); });
}

}  // namespace sw::TindraWeb3SDK
