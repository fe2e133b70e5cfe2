#pragma once

namespace tessaly::demo {

struct DemoContext;

// Fills `ctx.generations`, adding default names to 辈份表 until five
// generations have one.
bool addGenerations(DemoContext& ctx);

// Builds clans under free first-generation codes until the scale's number of
// households is reached, picks "me" and writes 家庭主人 and 家庭成员.
bool addFamily(DemoContext& ctx);

} // namespace tessaly::demo
