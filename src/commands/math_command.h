#pragma once
// MATH (61): mathematical functions of x and y, random integers and CRC-32.

#include <cstdint>

int8_t MathCommand();

// Start-up: seeds MATH 20's MT19937 from the clock.
void SeedRandomGenerators();
// A random integer from min(a, b) to max(a, b) inclusive.
int64_t RandomBetween(int64_t a, int64_t b);
