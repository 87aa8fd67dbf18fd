/*
 * Fills the call-up time-outs with their defaults and empties the configuration record.
 */
#include "foundation/abruf_timeouts.h"

void InitAbrufTimeouts(TAbrufTimeouts& T) { T = {500, 3000, 30000, 120000, 5000, 60000, 10000, 5000, 180000, 180000, 90000, 10000, 20000, 30000}; }
void ClearDSfGDfueKonfigData(TDSfGDfueKonfigData& D) { D = TDSfGDfueKonfigData(); }
