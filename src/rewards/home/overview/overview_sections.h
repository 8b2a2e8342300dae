/*
 * Holds the switches that say which sections and subsections of the home may appear. An entry
 * pairs an enum value with an enabled flag, and OverviewSectionFlags keeps sections and
 * subsections in separate lists.
 */
#pragma once

#include <vector>

#include "base/enum.h"
#include "base/type.h"

namespace sw::TindraWeb3SDK {

enum class OverviewSection {
    PlayerProfile,
    Currencies,
    FreeChest,
    DailyRewards,
    SpinWheel,
    ArcadeCentre,
    CashOut,
    Learn,
    Score,
    ConsumerScore,
    Campaign
};
// Repeats the enumerators by hand, so a section added above has to be added here too for its name
// to be described.
SW_DESCRIBE_ENUM(OverviewSection, PlayerProfile, Currencies, FreeChest, DailyRewards, SpinWheel, ArcadeCentre, CashOut,
                 Learn, Score, ConsumerScore, Campaign)

enum class OverviewSubsection { Quests, Surveys, DailyPoll };
SW_DESCRIBE_ENUM(OverviewSubsection, Quests, Surveys, DailyPoll)

enum class LearnExternalLinkType { OrvWebsite, ContactLink, SatoshisYouTubeLink };
SW_DESCRIBE_ENUM(LearnExternalLinkType, OrvWebsite, ContactLink, SatoshisYouTubeLink)

struct OverviewSectionEntry {
    static void Describe(TypeBuilder<OverviewSectionEntry>& type);

    OverviewSection section = OverviewSection::PlayerProfile;
    // Off by default, so an entry that was not filled in enables nothing, although its section
    // reads as PlayerProfile.
    bool enabled = false;
};

struct OverviewSubsectionEntry {
    static void Describe(TypeBuilder<OverviewSubsectionEntry>& type);

    OverviewSubsection subsection = OverviewSubsection::Quests;
    bool enabled = false;
};

/// Which sections may appear. A section without an entry never does.
struct OverviewSectionFlags {
    static void Describe(TypeBuilder<OverviewSectionFlags>& type);

    const std::vector<OverviewSectionEntry>& Entries() const { return entries; }
    const std::vector<OverviewSubsectionEntry>& SubsectionEntries() const { return subsectionEntries; }

    std::vector<OverviewSectionEntry> entries;
    std::vector<OverviewSubsectionEntry> subsectionEntries;
};

}  // namespace sw::TindraWeb3SDK
