#pragma once
// The field lists of the write buttons whose fields are named controls, in the order the
// tabs write them. The handlers build their writes from these, and so does every test that
// writes below the window, so a field added, dropped or formatted anew is seen by both.

#include "ui/shared/field_writer.h"

#include <vector>

class TParamNrMap;

// The groups of the network tab in view: the network interface (with or without its NTP
// port field) and the GPRS group. The bus address, the baud-rate list and the four DSfG
// passwords are always written.
struct TNetworkWriteGroups
{
  bool Netzwerk = false;
  bool PortTime = false;
  bool GPRS = false;
};

// The network tab's fields. The two lists ("cbModusGPRS", "cbDSfGBaudRate") have no text to
// send: AGPRSModus and ADSfGBaudRate give their values.
std::vector<TFieldWrite> NetworkWriteFields(const TParamNrMap& ANr, const TNetworkWriteGroups& AGroups,
                                            TFieldWrite::TFormat AGPRSModus, TFieldWrite::TFormat ADSfGBaudRate);

// The NAT tab's fields of the external interface, written before the changed table cells.
std::vector<TFieldWrite> NATInterfaceWriteFields(const TParamNrMap& ANr);
