#pragma once
// The cooperative pause of the program: sleeps in the window's event loop, waking only to
// handle the window's events, until MSecs have passed on Clock(). Delay(0) returns at once.
// Event handlers (timers, clicks, the log receiver) may run, nested, inside a Delay.

#include <cstdint>

void Delay(uint32_t MSecs);
