/*
 * Fills one restore result entry in a single call; SetData overwrites all five fields, Status
 * included.
 */
#include "device/para_result_list.h"

void TParaResultListObj::SetData(int ANr, const std::string& AWertAlt, const std::string& AWertNeu,
                                 const std::string& ABezeichnung, int AStatus)
{
  Nr = ANr;
  WertAlt = AWertAlt;
  WertNeu = AWertNeu;
  Bezeichnung = ABezeichnung;
  Status = AStatus;
}

