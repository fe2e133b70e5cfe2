#pragma once

namespace tessaly::demo {

struct DemoContext;

// Growth records (家庭_成长历程) of the children: one a year from birth to
// today, with height, weight and a note of the age.
bool addGrowthRecords(DemoContext& ctx);

} // namespace tessaly::demo
