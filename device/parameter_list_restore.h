#pragma once
// Writing a parameter file back into the unit by its differences: every changeable parameter
// of the unit (but the clock's time and date, numbers 1 and 2) whose value the file holds
// otherwise is written with the file's value; each such parameter, and each the file lacks,
// gets a result entry.

#include "device/para_result_list.h"
#include "device/tarnik_para_list.h"

class TDeviceAccess;

// AUnit: the unit's parameters as just read; AFile: the file's. When the line goes during a
// write, nothing more is sent: that write counts as failed and every parameter still to be
// written is entered as not done (status 2, no new value). False when the line went.
bool RestoreParameterDifferences(TDeviceAccess& ADevice, const TDTarnikDfueParaList& AUnit,
                                 const TDTarnikDfueParaList& AFile, TParaResultList& AResults);

// The unit's three-digit form of a parameter number ("%.3d").
std::string ParaNrText(int ANr);
