#pragma once
// The engine's seedable random source, with the ranges the game relies on, and a separate
// generator of the standard library kind ([0, 1) doubles, int ranges with an exclusive top).
#include <cstdint>

namespace Platform {

class Random {
public:
    static void InitState(uint32_t seed);
    static float Value();                       // [0, 1], both ends included
    static float Range(float min, float max);   // [min, max], both ends included
    static int Range(int min, int max);         // [min, max); max <= min gives min
};

class SystemRandom {
public:
    SystemRandom();                  // seeded from the engine source, so one seed fixes both
    explicit SystemRandom(int32_t seed);
    int32_t Next();                  // [0, 2^31 - 1)
    int32_t Next(int32_t max);       // [0, max); max <= 0 gives 0
    int32_t Next(int32_t min, int32_t max);  // [min, max); max <= min gives min
    double NextDouble();             // [0, 1)

private:
    uint64_t m_State[2];
};

}  // namespace Platform
