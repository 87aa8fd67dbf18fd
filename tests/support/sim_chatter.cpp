/*
 * Copies the unit's knobs, sets the chatter fields, and writes them back.
 */
#include "tests/support/sim_chatter.h"

void SimArmChatter(TUnitSimulator& ASim, int AGapMs)
{
  TSimKnobs K = ASim.Knobs();
  K.ChatterAfter = 1;
  K.EndlessByte = 'x';
  K.EndlessPieceBytes = 1;
  K.EndlessGapMs = AGapMs;
  ASim.SetKnobs(K);
}
