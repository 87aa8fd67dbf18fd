/*
 * Builds and writes the firmware file that the simulated unit will accept as an update.
 * SimFwUpdateSpec derives the image's identity from the unit's current firmware: it takes the
 * device type, raises the version word by one and moves the build year one later. MakeSimFwImage
 * turns that spec into bytes, filling the image with 0xFF, patterning the used pages and writing
 * the build date and the little-endian device type and version words at their layout offsets.
 * SimFwImageFileName names the file "ZTK_<type>.BIN", and WriteSimFwImage writes it through a
 * temporary file that is renamed into place.
 */
#include "tools/sim_firmware_image.h"

#include "tools/sim_boot_loader.h"
#include "tools/sim_firmware_layout.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
void PutWord(std::string& Image, size_t At, int Value)
{
  // A word that would not fit inside the image is skipped without any error.
  if (At + 2 > Image.size())
    return;
  Image[At] = static_cast<char>(Value & 0xFF);
  Image[At + 1] = static_cast<char>((Value >> 8) & 0xFF);
}

// A whole number of at most 9 digits; -1 for anything else.
int Digits(const std::string& S)
{
  if (S.empty() || S.size() > 9)
    return -1;
  int V = 0;
  for (char C : S)
  {
    if (C < '0' || C > '9')
      return -1;
    V = V * 10 + (C - '0');
  }
  return V;
}
} // namespace

std::string MakeSimFwImage(const TSimFwImageSpec& Spec)
{
  // Bytes not covered by a used page or the identity keep the value 0xFF.
  std::string Image(static_cast<size_t>(Spec.Length), '\xFF');
  // Page is a byte offset. Each byte gets (page index × 31 + I × 7) & 0xFF; in page 2, byte 1 is
  // 62 + 7 = 69. Pages running past Length are cut short.
  for (int32_t Page : Spec.UsedPages)
    for (int32_t I = 0; I < static_cast<int32_t>(SimFwPageSize) && Page + I < Spec.Length; ++I)
      Image[static_cast<size_t>(Page + I)] = static_cast<char>((Page / SimFwPageSize * 31 + I * 7) & 0xFF);
  if (SimFwBuildDateAt + Spec.BuildDate.size() <= Image.size())
    Image.replace(SimFwBuildDateAt, Spec.BuildDate.size(), Spec.BuildDate);
  PutWord(Image, SimFwDeviceTypeAt, Spec.DeviceType);
  PutWord(Image, SimFwVersionAt, Spec.Version);
  return Image;
}

bool SimFwUpdateSpec(const TSimFirmware& Firmware, TSimFwImageSpec& Spec, std::string& Error)
{
  Spec = TSimFwImageSpec();
  const int Type = Digits(Firmware.DeviceType);
  // "02.31" as the unit reports it is the word 231.
  const std::string& V = Firmware.Version;
  const size_t Point = V.find('.');
  const int Major = Point == std::string::npos ? -1 : Digits(V.substr(0, Point));
  // The minor part must be exactly two characters after the point. "02.31" gives 2 and 31, which
  // makes the word 231; "2.3" is refused.
  const int Minor = Point == std::string::npos || V.size() - Point != 3 ? -1 : Digits(V.substr(Point + 1));
  const std::string& D = Firmware.BuildDate; // DDMMYYYYhhmm
  // Every character of the build date must be a digit, and the year sits at positions 4..7.
  const int Year = D.size() == 12 && Digits(D.substr(0, 6)) >= 0 && Digits(D.substr(6)) >= 0
                       ? Digits(D.substr(4, 4))
                       : -1;
  // The version limit allows for the +1 below, and a year below 9999 keeps the later year at four
  // digits.
  if (Type < 0 || Type > 0xFFFF || Major < 0 || Minor < 0 || Major * 100 + Minor + 1 > 0xFFFF || Year < 0 ||
      Year >= 9999)
  {
    Error = "Der Baustein meldet keinen Gerätetyp, keine Version oder kein Erstellungsdatum, zu dem eine "
            "Firmware-Datei passt.";
    return false;
  }
  Spec.DeviceType = Type;
  // One higher than the unit's own version, so the image counts as newer: 231 becomes 232.
  Spec.Version = Major * 100 + Minor + 1;
  // A year later: the program offers an image built before the unit's own only after a question.
  char Later[5];
  std::snprintf(Later, sizeof(Later), "%04d", Year + 1);
  // Only the year changes: "120320241030" becomes "120320251030".
  Spec.BuildDate = D.substr(0, 4) + Later + D.substr(8);
  return true;
}

std::string SimFwImageFileName(const std::string& Dir, int DeviceType)
{
  // Dir is joined directly to the file name, so it must end in a path separator.
  return Dir + "ZTK_" + std::to_string(DeviceType) + ".BIN";
}

bool WriteSimFwImage(const std::string& FileName, const std::string& Image, std::string& Error)
{
  const std::string Tmp = FileName + ".tmp" + std::to_string(getpid());
  const int Fd = ::open(Tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool Ok = Fd >= 0;
  int Why = Ok ? 0 : errno;
  // The loop writes the rest after a partial write and retries on EINTR. A write returning 0
  // counts as a failure.
  for (size_t Done = 0; Ok && Done < Image.size();)
  {
    const ssize_t N = ::write(Fd, Image.data() + Done, Image.size() - Done);
    if (N < 0 && errno == EINTR)
      continue;
    Ok = N > 0;
    Why = Ok ? 0 : errno;
    Done += Ok ? static_cast<size_t>(N) : 0;
  }
  // A close error counts only if everything before it succeeded, so an earlier errno is kept.
  if (Fd >= 0 && ::close(Fd) != 0 && Ok)
  {
    Ok = false;
    Why = errno;
  }
  if (Ok && std::rename(Tmp.c_str(), FileName.c_str()) != 0)
  {
    Ok = false;
    Why = errno;
  }
  // The temporary file is removed, and the errno from the first failing step selects the
  // explanation in the message.
  if (!Ok)
  {
    ::unlink(Tmp.c_str());
    Error = "Firmware-Datei " + FileName + " kann nicht geschrieben werden" +
            (Why == ENOENT || Why == ENOTDIR ? std::string(" (Ordner fehlt).")
             : Why == EACCES || Why == EPERM || Why == EROFS ? std::string(" (keine Schreibrechte).")
             : Why == ENOSPC || Why == EDQUOT ? std::string(" (Datenträger voll).")
                                              : std::string("."));
  }
  return Ok;
}
