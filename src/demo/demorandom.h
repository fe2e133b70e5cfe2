#pragma once

#include <QtGlobal>

#include <cstdint>
#include <iterator>
#include <vector>

namespace tessaly::demo {

// splitmix64, so that one seed gives the same family everywhere.
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo … hi, both included.
    qint64 range(qint64 lo, qint64 hi)
    {
        return hi <= lo ? lo : lo + qint64(next() % std::uint64_t(hi - lo + 1));
    }
    int between(int lo, int hi) { return int(range(lo, hi)); }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }
    template <class List> int index(const List& list)
    {
        return between(0, int(std::size(list)) - 1);
    }
    template <class List> const auto& pick(const List& list) { return list[index(list)]; }

private:
    std::uint64_t m_state;
};

// Each part of the data draws from its own stream, so that changing how many
// numbers one part draws leaves the others as they were.
Rng stream(std::uint64_t seed, std::uint64_t part);

// `count` moments in time order, as seconds from the start of day 0: a day of
// 0 … `days` and a time of day from `fromSecond` to `toSecond` in steps of `step`.
std::vector<qint64> sortedMoments(Rng& rng, qint64 count, qint64 days, int fromSecond, int toSecond,
                                  int step = 1);

} // namespace tessaly::demo
