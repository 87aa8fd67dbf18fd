#pragma once
// The conversion lives in the foundation, where the error catalogue needs it as well.
#include "foundation/latin1_text.h"
