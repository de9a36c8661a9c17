/*
 * Turns the 32-bit draws of one shared Mersenne Twister into integers and fractions. nextDouble01
 * uses two draws and nextInt a varying number, so adding or reordering calls shifts the later
 * results of a seed.
 */
#include "engine/base/Random.h"

namespace engine {

Random* Random::getInstance()
{
    static Random* random = new Random();
    return random;
}

Random::Random() : _engine(kDefaultSeed) {}

void Random::seed(uint32_t s)
{
    _seed = s;
    _engine.seed(s);
}

int Random::nextInt(int min, int max)
{
    if (max <= min) return min;
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection sampling: drop the top draws that would make the low values more likely.
    const uint64_t draws = uint64_t{1} << 32;
    // For a range of 10, 2^32 % 10 is 6, so the limit is 4294967290 and the top six values are
    // drawn again.
    const uint64_t limit = draws - draws % range;
    uint64_t draw = _engine();
    while (draw >= limit)
        draw = _engine();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % range));
}

int32_t Random::nextInt31()
{
    return static_cast<int32_t>(_engine() >> 1);
}

float Random::nextFloat01()
{
    // 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(_engine() >> 8) * (1.0f / 16777216.0f);
}

double Random::nextDouble01()
{
    const uint64_t high = _engine() >> 5; // 27 bits
    const uint64_t low = _engine() >> 6;  // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

void Random::resetForTest()
{
    seed(kDefaultSeed);
}

} // namespace engine
