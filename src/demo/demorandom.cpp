/*
 * Derives separate generators from one seed and draws random moments in time order.
 */
#include "demo/demorandom.h"

#include <algorithm>

namespace tessaly::demo {

Rng stream(std::uint64_t seed, std::uint64_t part)
{
    // Part number mixed into the seed, then one draw. The generator returned starts from that
    // drawn value, not from the mix itself.
    Rng mixer(seed ^ (part * 0xD1B54A32D192ED03ull));
    return Rng(mixer.next());
}

std::vector<qint64> sortedMoments(Rng& rng, qint64 count, qint64 days, int fromSecond, int toSecond,
                                  int step)
{
    std::vector<qint64> out;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 day = rng.range(0, days);
        // Time of day in whole steps: from 28800 to 72000 with step 60 gives whole minutes from
        // 08:00 to 20:00, and day*86400 places it on its day.
        out.push_back(day * 86400 + qint64(rng.between(fromSecond / step, toSecond / step)) * step);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace tessaly::demo
