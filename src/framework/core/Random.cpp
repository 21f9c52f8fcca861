/*
 * Seed spreads the seed's bits over the four state words with splitMix; next advances that state,
 * and InRange maps its output onto a range. The default seed is Date::TotalSeconds, so generators
 * built within one second give the same sequence.
 */
#include "framework/core/Random.h"

#include <bit>
#include <chrono>

namespace fw {

namespace {

std::uint64_t splitMix(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

Random::Random()
{
    Seed(Date::TotalSeconds());
}

void Random::Seed(double seed)
{
    m_seed = seed;
    // Maps -0.0 to 0.0 so both zero seeds give one sequence.
    std::uint64_t x = std::bit_cast<std::uint64_t>(seed == 0.0 ? 0.0 : seed);
    for (auto &word : m_state)
        word = splitMix(x);
}

std::uint64_t Random::next()
{
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

int Random::InRange(int lo, int hi)
{
    if (lo >= hi)
        return lo;
    // Computed in 64 bits, so lo -2147483648 and hi 2147483647 give span 4294967296 without
    // overflow.
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // For lo 1 and hi 6: span 6, and the result is 1 + draw % 6.
    std::uint64_t draw;
    do {
        draw = next();
    } while (draw >= limit);
    return int(std::int64_t(lo) + std::int64_t(draw % span));
}

Overridable<std::optional<double>> Date::TotalSecondsSeam;

double Date::TotalSeconds()
{
    if (const std::optional<double> &seconds = TotalSecondsSeam.get())
        return *seconds;
    using namespace std::chrono;
    return double(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace fw
