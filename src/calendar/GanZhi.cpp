/*
 * Joins a pillar's stem and branch characters into its name.
 */
#include "calendar/GanZhi.h"

namespace tovex {

std::string PillarName(int pillar)
{
    return std::string(kStemChars[StemOfPillar(pillar)]) + std::string(kBranchChars[BranchOfPillar(pillar)]);
}

} // namespace tovex
