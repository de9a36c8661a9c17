#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seeded random generator of the process: every random draw of the engine and the game
// goes through it, so a seed replays the same run. A Mersenne Twister (std::mt19937, fully
// specified by the standard); the ranges are derived here, not by library distributions, so a
// seed gives the same numbers with every standard library.
class Random {
public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    static Random* getInstance();

    // Restarts the sequence of the given seed.
    void seed(uint32_t s);
    uint32_t getSeed() const { return _seed; }

    // A uniform integer in [min, max): min included, max excluded; min when max <= min.
    int nextInt(int min, int max);
    // A uniform non-negative 31-bit integer in [0, 2^31), the range of the C library's lrand48.
    int32_t nextInt31();
    // A uniform float in [0, 1) with 24 random bits.
    float nextFloat01();
    // A uniform double in [0, 1) with 53 random bits.
    double nextDouble01();

    // Back to a fresh process: the default seed, the sequence from its start.
    void resetForTest();

private:
    Random();
    uint32_t _seed = kDefaultSeed;
    std::mt19937 _engine;
};

} // namespace engine
