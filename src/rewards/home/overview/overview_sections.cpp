/*
 * Ties the field names of the section flags to their members, so that a described
 * OverviewSectionFlags holds two lists, one of sections and one of subsections, whose entries pair
 * an enum value with an enabled flag.
 */
#include "rewards/home/overview/overview_sections.h"

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

void OverviewSectionEntry::Describe(TypeBuilder<OverviewSectionEntry>& type) {
    type.Field("section", &OverviewSectionEntry::section);
    type.Field("enabled", &OverviewSectionEntry::enabled);
}

void OverviewSubsectionEntry::Describe(TypeBuilder<OverviewSubsectionEntry>& type) {
    type.Field("subsection", &OverviewSubsectionEntry::subsection);
    type.Field("enabled", &OverviewSubsectionEntry::enabled);
}

void OverviewSectionFlags::Describe(TypeBuilder<OverviewSectionFlags>& type) {
    type.Field("entries", &OverviewSectionFlags::entries);
    type.Field("subsectionEntries", &OverviewSectionFlags::subsectionEntries);
}

}  // namespace sw::TindraWeb3SDK
