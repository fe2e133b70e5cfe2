#pragma once

namespace tessaly::demo {

struct DemoContext;

// 人民币 and 美元, unless they are there already.
bool addCurrencies(DemoContext& ctx);

// The household's accounts, a few years of ledger rows and the investment books,
// seen from `ctx.me`; notes the values used in `ctx.used`.
bool addFinances(DemoContext& ctx);

} // namespace tessaly::demo
