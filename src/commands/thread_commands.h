#pragma once
// Script threads: THREAD_START (93), THREAD_END (94), THREAD_GET (95) and WAIT (102).

#include <cstdint>

int8_t ThreadStartCommand();
int8_t ThreadEndCommand();
int8_t ThreadGetCommand();
int8_t WaitCommand();

// THREAD_START's priority step: the base changed by the value with operator 0 set, 1 add,
// 2 subtract, 3 multiply, 4 divide (a zero divisor keeps the base); the results of 2..4 are at
// least 1. Any other operator keeps the base.
int64_t ThreadPriority(int64_t base, uint8_t op, int64_t value);
