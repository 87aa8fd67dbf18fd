#include "foundation/delay.h"

void Delay(uint32_t) {}
