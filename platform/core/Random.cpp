#include "platform/core/Random.h"

#include <random>

namespace Platform {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl32(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t Rotl64(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The engine source: xoshiro128** over four 32-bit words.
struct EngineState {
    uint32_t Words[4] = {0, 0, 0, 0};
    bool Seeded = false;

    void Seed(uint32_t seed) {
        uint64_t sm = seed;
        uint64_t a = SplitMix64(sm), b = SplitMix64(sm);
        Words[0] = static_cast<uint32_t>(a);
        Words[1] = static_cast<uint32_t>(a >> 32);
        Words[2] = static_cast<uint32_t>(b);
        Words[3] = static_cast<uint32_t>(b >> 32);
        if ((Words[0] | Words[1] | Words[2] | Words[3]) == 0) Words[0] = 1;  // the all-zero state never moves
        Seeded = true;
    }

    uint32_t Next() {
        // Unseeded use gets a different sequence per run, as the engine's does.
        if (!Seeded) Seed(std::random_device{}());
        uint32_t* s = Words;
        const uint32_t result = Rotl32(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl32(s[3], 11);
        return result;
    }
};

EngineState& Engine() {
    static EngineState state;
    return state;
}

// A uniform value in [0, bound) without modulo bias (Lemire's method); bound > 0. Every int
// range [min, max) spans at most 2^32 - 1 values, so 32 bits always suffice.
template <class Next>
uint32_t Bounded(uint32_t bound, Next next32) {
    uint64_t m = static_cast<uint64_t>(next32()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(next32()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

}  // namespace

namespace detail {
// 24 random bits over 2^24 - 1 steps: exact in a float, and both 0 and 1 are reached.
float RandomUnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }
}  // namespace detail

void Random::InitState(uint32_t seed) { Engine().Seed(seed); }

float Random::Value() { return detail::RandomUnitFromBits(Engine().Next()); }

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding in the product may step just past an end; keep the result inside the range.
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Bounded(span, [] { return Engine().Next(); })));
}

SystemRandom::SystemRandom() {
    EngineState& engine = Engine();
    uint64_t seed = (static_cast<uint64_t>(engine.Next()) << 32) | engine.Next();
    m_State[0] = SplitMix64(seed);
    m_State[1] = SplitMix64(seed);
}

SystemRandom::SystemRandom(int32_t seed) {
    uint64_t sm = static_cast<uint64_t>(static_cast<uint32_t>(seed));
    m_State[0] = SplitMix64(sm);
    m_State[1] = SplitMix64(sm);
}

// xoroshiro128**; the all-zero state would never move, so it is nudged out of it.
static uint64_t NextState(uint64_t (&s)[2]) {
    if ((s[0] | s[1]) == 0) s[0] = 1;
    const uint64_t s0 = s[0];
    uint64_t s1 = s[1];
    const uint64_t result = Rotl64(s0 * 5, 7) * 9;
    s1 ^= s0;
    s[0] = Rotl64(s0, 24) ^ s1 ^ (s1 << 16);
    s[1] = Rotl64(s1, 37);
    return result;
}

int32_t SystemRandom::Next() {
    return static_cast<int32_t>(Bounded(2147483647u, [this] { return static_cast<uint32_t>(NextState(m_State) >> 32); }));
}

int32_t SystemRandom::Next(int32_t max) {
    if (max <= 0) return 0;
    return static_cast<int32_t>(
        Bounded(static_cast<uint32_t>(max), [this] { return static_cast<uint32_t>(NextState(m_State) >> 32); }));
}

int32_t SystemRandom::Next(int32_t min, int32_t max) {
    if (max <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(
        min + static_cast<int64_t>(Bounded(span, [this] { return static_cast<uint32_t>(NextState(m_State) >> 32); })));
}

double SystemRandom::NextDouble() { return static_cast<double>(NextState(m_State) >> 11) * 0x1.0p-53; }

}  // namespace Platform
