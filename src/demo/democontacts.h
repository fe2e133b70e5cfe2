#pragma once

namespace tessaly::demo {

struct DemoContext;

// Contacts entered over the years, then calls with family members (by their
// numbers), contacts and services, seen from `ctx.me`.
bool addContactsAndCalls(DemoContext& ctx);

} // namespace tessaly::demo
