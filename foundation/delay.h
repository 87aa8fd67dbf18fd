#pragma once
// The cooperative wait of the program: sleeps 1 ms at a time and lets the window process its
// pending events in between, until MSecs have passed on Clock(). Delay(0) returns at once.
// Event handlers (timers, clicks, the log receiver) may run, nested, inside a Delay.

#include <cstdint>

void Delay(uint32_t MSecs);
