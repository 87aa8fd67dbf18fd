/*
 * Holds TAbruf's steps that need no particular unit, plus the free helpers the update uses:
 * reading digit fields and yyyymmddhhnnss build stamps, checking an image file and an image's
 * analysis, decoding the baud code, sending the image to the boot loader, and appending to the
 * action and restore logs. Each TAbruf check or transfer step that fails stores its error pair
 * with SetFehler before it returns False, so GetFehler gives the cause of the last failure. Fail
 * also logs the action as failed.
 */
#include "device/abruf.h"

#include "device/fw_records.h"
#include "foundation/date_time.h"
#include "foundation/error_catalog.h"
#include "foundation/file_helpers.h"
#include "foundation/control_char_names.h"
#include "foundation/latin1_text.h"
#include "foundation/program_files.h"
#include "foundation/string_helpers.h"
#include "link/comm_obj.h"
#include "platform/clock.h"
#include "platform/file_name_fit.h"

#include <sys/stat.h>

namespace {

// Each probe waits 3.5 s for the boot loader's 'R', and up to ten probes are sent, so the boot
// loader gets about 35 s to answer.
constexpr int32_t ProbeTimeout = 3500;
constexpr int ProbeTries = 10;
// One minute per data record and for the end record.
constexpr int32_t RecordTimeout = 60000;
// The highest start or end offset an image may name; both range checks include it.
constexpr int32_t FlashRange = 0xFFFFF;

// Eight tab-separated columns. The text goes through Latin1 before it is written, once, when the
// result file is new.
const char* const RestoreResultHeader =
  "Ergebnis\tParameternummer\tÄnderung Name\tName (Vorversion)\tName (neue Version)\t"
  "Wert alt (neue Version)\tWert neu (neue Version)\tFehlerbeschreibung";

} // namespace

int32_t DigitsValue(const std::string& AText, size_t AMaxDigits)
{
  int V = 0;
  // Nine digits at most keep the value inside int: 999999999 fits, 10 digits might not. "0320"
  // gives 320; "12a", or "1234" with AMaxDigits 3, gives -1.
  if (AMaxDigits > 9 || AText.size() > AMaxDigits || !IsDecimalDigits(AText) || !ParseDecimalInteger(AText, V))
    return -1;
  return V;
}

bool FwStampToDateTime(const std::string& AStamp, double& ADateTime)
{
  TDateTime D = 0, T = 0;
  // Characters 1 to 8 are read as the date and 9 to 14 as the time. Anything after the 14th
  // character is ignored.
  if (AStamp.size() < 14 || !DateStrToDateTime(AStamp.substr(0, 8), D) ||
      !TimeStrToDateTime(AStamp.substr(8, 6), T))
    return false;
  ADateTime = D + T;
  return true;
}

std::string FwStampDisplay(const std::string& AStamp)
{
  double DT = 0;
  return FwStampToDateTime(AStamp, DT) ? FormatDateTime(SDateTimeFormat, DT) : std::string();
}

TAbruf::TAbruf(int32_t ALineNr, std::string ALogDir, std::string AFwDir)
  : FLineNr(ALineNr), FLogDir(std::move(ALogDir)), FFwDir(std::move(AFwDir))
{
  FLineName = ALineNr > 0 ? "COM" + std::to_string(ALineNr) : "IP" + std::to_string(-static_cast<int64_t>(ALineNr));
}

void TAbruf::GetFehler(int32_t& AGroup, int32_t& ACode) const
{
  AGroup = FGroup;
  ACode = FCode;
}

void TAbruf::SetFehler(int32_t AGroup, int32_t ACode)
{
  FGroup = AGroup;
  FCode = ACode;
}

void TAbruf::Status(int AStep) const
{
  if (OnStatus) OnStatus(AStep);
}

bool TAbruf::Fail(const std::string& AAction, int32_t AGroup, int32_t ACode)
{
  SetFehler(AGroup, ACode);
  WriteFwUpdateLog(1, AAction, false);
  return false;
}

bool TAbruf::CheckFwDatei(const std::string& AFileName)
{
  struct stat St;
  // Any stat failure, not only a missing file, is reported as FileMissing.
  if (stat(AFileName.c_str(), &St) != 0) {
    SetFehler(FwUpdErrorGroup, FwUpdError::FileMissing);
    return false;
  }
  // A folder or a FIFO of that name is no image; opening a FIFO would block the window.
  if (!S_ISREG(St.st_mode)) {
    SetFehler(FwUpdErrorGroup, FwUpdError::FileUnreadable);
    return false;
  }
  if (St.st_size > FwMaxFileSize) {
    SetFehler(FwUpdErrorGroup, FwUpdError::FileTooLarge);
    return false;
  }
  return true;
}

bool IsValidFwImageInfo(const TFwBinInfo& AInfo)
{
  double BuildDate = 0;
  // Unlike CheckFwVersion this compares nothing with the unit. Any negative device type fails, not
  // only -1.
  return AInfo.FirstUsedOffset >= 0 && AInfo.FirstUsedOffset <= FlashRange && AInfo.LastOffset >= 0 &&
         AInfo.LastOffset <= FlashRange && AInfo.ImageSize >= FwMinImageSize && AInfo.DeviceType >= 0 &&
         AInfo.Version >= 0 && FwStampToDateTime(AInfo.BuildDate, BuildDate);
}

bool TAbruf::CheckFwVersion(const TFwBinInfo& AInfo, const std::string& ADevType, bool& ACurrent,
                            const std::string& ADevBuildDate)
{
  ACurrent = false;
  auto Refuse = [this](int32_t ACode) {
    SetFehler(FwUpdErrorGroup, ACode);
    return false;
  };
  if (AInfo.FirstUsedOffset < 0 || AInfo.FirstUsedOffset > FlashRange) return Refuse(FwUpdError::InvalidStartAddress);
  if (AInfo.LastOffset < 0 || AInfo.LastOffset > FlashRange) return Refuse(FwUpdError::InvalidEndAddress);
  if (AInfo.DeviceType == -1) return Refuse(FwUpdError::TypeMissing);
  // A unit type that is not purely digits gives -1. That cannot match, because -1 was refused on
  // the line before.
  if (AInfo.DeviceType != DigitsValue(ADevType, 9)) return Refuse(FwUpdError::WrongType);
  if (AInfo.BuildDate.empty()) return Refuse(FwUpdError::BuildDateMissing);
  // The fabrication data go to fixed places near the end; an image that stops before them
  // would lose them (and the unit its serial number).
  if (AInfo.ImageSize < FwMinImageSize) return Refuse(FwUpdError::ImageTooShort);
  double DevDate = 0, ImageDate = 0;
  // An unreadable unit date does not refuse the image; the comparison below then runs against 0.
  if (!FwStampToDateTime(ADevBuildDate, DevDate)) DevDate = 0;
  if (!FwStampToDateTime(AInfo.BuildDate, ImageDate)) return Refuse(FwUpdError::BuildDateInvalid);
  // With no OnConfirm set, an older image is always refused. An equal date passes and only sets
  // ACurrent; the caller decides what to do with that.
  if (CompareDateTimeFields(ImageDate, DevDate) < 0 && (!OnConfirm || !OnConfirm()))
    return Refuse(FwUpdError::OlderVersion);
  if (CompareDateTimeFields(ImageDate, DevDate) == 0) ACurrent = true;
  return true;
}

bool TAbruf::GetBaudrateFromCode(const std::string& ACode, int32_t& ABaud)
{
  static const int32_t Rates[] = {-1, 9600, 19200, 38400, 57600, 115200};
  // Only the first character counts: "3x" gives Rates[3] = 38400, and "0" gives -1.
  if (!ACode.empty() && ACode[0] >= '0' && ACode[0] <= '5') {
    ABaud = Rates[ACode[0] - '0'];
    return true;
  }
  SetFehler(4, 7);
  return false;
}

bool TAbruf::SendFwBinaerdaten(const std::string& AImage, int32_t AFirstUsedOffset, TCommObj& AComm)
{
  TRueckgabe St;
  bool Ready = false;
  // Stops at the first 'R'. It also stops as soon as the transport reports the line gone, since no
  // further probe could be answered.
  for (int Try = 0; Try < ProbeTries && !Ready; ++Try) {
    Ready = AComm.SendReceive("?", TCharSet{'R'}, 1, ProbeTimeout, true, St, FLineGone, 0);
    if (!Ready && FLineGone) break;
  }
  if (!Ready) {
    // The pair is the status of the last probe.
    SetFehler(St.Fehlergruppe, St.Fehlercode);
    return false;
  }
  // Records are sent in order; the first record that fails ends the transfer with that record's
  // pair.
  for (const std::string& Record : BuildFwRecords(AImage, AFirstUsedOffset)) {
    if (!AComm.SendFirmwareRecord(Record, RecordTimeout, St, FLineGone)) {
      SetFehler(St.Fehlergruppe, St.Fehlercode);
      return false;
    }
  }
  Status(3);
  if (!AComm.SendFirmwareEnd(RecordTimeout, St, FLineGone)) {
    SetFehler(St.Fehlergruppe, St.Fehlercode);
    return false;
  }
  Status(4);
  return true;
}

std::string TAbruf::FwUpdateLogFileName() const
{
  std::string Name = ProgramFilePath();
  // The program path is cut to its base name without extension, so "/opt/x/Tool.bin" gives "Tool".
  // Dot > 0 keeps a name that starts with a dot whole.
  const size_t Slash = Name.find_last_of('/');
  if (Slash != std::string::npos) Name.erase(0, Slash + 1);
  const size_t Dot = Name.find_last_of('.');
  if (Dot != std::string::npos && Dot > 0) Name.erase(Dot);
  return FLogDir + FittedName({Name, "_FwUpdate.log"}, {0});
}

void TAbruf::WriteFwUpdateLog(int AKind, const std::string& AAction, bool AOk)
{
  if (AKind != 1 && AKind != 2) return;
  const std::string FileName = FwUpdateLogFileName();
  std::string Text;
  // The header goes in only when the size query reports the file absent (negative); an existing
  // empty file gets none.
  if (GetFileSizeByName(FileName) < 0) Text = "Datum\tZeit\tAbruflinie\tAktion\tErgebnis\r\n";
  const TDateTime Now = Clock().Now();
  // The action carries the unit's answers (type, version, values): a TAB or a line break in
  // them would forge columns or whole entries, so they are shown by name as on the monitor.
  Text += FormatDateTime("dd.mm.yyyy", Now) + "\t" + FormatDateTime("hh:nn:ss", Now) + "\t" + FLineName + "\t" +
          MakeControlCharsReadable(AAction) + "\t" + (AOk ? "OK" : "Fehler");
  WriteStringToFile(Text, FileName, false, true, true);
}

void TAbruf::WriteParaRestoreErgebnis(const std::string& AFileName, const std::string& ALine)
{
  // The header is written only when the file is absent. An empty existing file (size 0) gets no
  // header.
  if (GetFileSizeByName(AFileName) < 0) WriteStringToFile(Latin1(RestoreResultHeader), AFileName, false, true, true);
  WriteStringToFile(ALine, AFileName, false, true, true);
}
