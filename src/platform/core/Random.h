#pragma once
// The program's one random generator, shared by all randomised code so that
// seeding it with 0 before an effect makes the effect repeatable.
#include <cstdint>

namespace platform {

constexpr int kRandMax = 32767;

void SeedRandom(std::uint32_t seed);
// Next value 0..32767.
int Random();
// Current state, for code that must leave the sequence as it found it.
std::uint32_t RandomState();

}  // namespace platform
