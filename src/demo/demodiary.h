#pragma once

namespace tessaly::demo {

struct DemoContext;

// Diary entries (记事本) over the years, each under a subject not used before.
bool addDiary(DemoContext& ctx);

} // namespace tessaly::demo
