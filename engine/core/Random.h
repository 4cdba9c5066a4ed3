#pragma once
// The engine's one seeded generator; every random draw goes through it.
#include <cstdint>
#include <random>

namespace aula {

class Random {
public:
    explicit Random(uint32_t seed = 0) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }
    // Whole number in [min, max); min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(gen_() % static_cast<uint32_t>(max - min));
    }
    // Number in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    float Value() { return static_cast<float>(gen_() >> 8) / static_cast<float>(1u << 24); }

private:
    std::mt19937 gen_;
};

}  // namespace aula
