/*
 * A linear congruential generator on one shared 32-bit state, which starts at 1 until seeded.
 */
#include "platform/core/Random.h"

namespace platform {
namespace {
std::uint32_t g_state = 1;
}

void SeedRandom(std::uint32_t seed) { g_state = seed; }

int Random() {
  g_state = g_state * 214013u + 2531011u;
  // Bits 16 to 30 of the new state, so always 0 to kRandMax.
  return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

std::uint32_t RandomState() { return g_state; }

}  // namespace platform
