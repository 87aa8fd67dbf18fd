#pragma once
// Firmware images "ZTK_<type>.BIN" as the unit's maker would deliver them: the identity area
// at its fixed places and a few used pages, the rest 0xFF. The tests build their images here,
// and the simulated unit hands the demo one that fits it (its device type, a newer version).

#include <cstdint>
#include <string>
#include <vector>

struct TSimFirmware;

struct TSimFwImageSpec
{
  int DeviceType = 4;
  int Version = 102;                      // shown as 01.02
  std::string BuildDate = "010320251230"; // DDMMYYYYhhmm
  // Offsets of the pages that carry data besides the identity page; the rest stays 0xFF.
  std::vector<int32_t> UsedPages = {0x100, 0x300};
  // Image length; the default ends inside the identity page, so its last block is short.
  int32_t Length = 0xFE08E;
};

std::string MakeSimFwImage(const TSimFwImageSpec& Spec = {});

// An image the unit would take as an update of Firmware: the same device type, the next
// version and a build date a year later. False with a German reason when the unit's own
// data give none (a device type or version that is no number, a build date that is no date).
bool SimFwUpdateSpec(const TSimFirmware& Firmware, TSimFwImageSpec& Spec, std::string& Error);

// Dir + "ZTK_<type>.BIN" (Dir ends with '/').
std::string SimFwImageFileName(const std::string& Dir, int DeviceType);
// Writes the image under that name, whole or not at all (a temporary file renamed at the
// end). False with a German reason when the folder cannot take it.
bool WriteSimFwImage(const std::string& FileName, const std::string& Image, std::string& Error);
