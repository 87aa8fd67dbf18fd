#pragma once
// The call-up objects of the firmware update. TAbruf keeps the error pair, the action log and
// the steps that need no unit of their own (image checks, the boot-loader transfer);
// TDSfGAbruf talks to a DFÜ unit over the comm object of the current connection (device
// information, clock, parameter backup and restore, the update itself); TDSfGAbruf_FwUpdate
// adds the whole procedure as the firmware tab starts it.
//
//   TDSfGAbruf_FwUpdate Abruf(LineNr, Comm, Timeouts, ExeDir, FwDir, OnStatus, OnInfo, &Window);
//   TFwUpdateInfoData Info;
//   if (!Abruf.DoFirmwareUpdate(SaveFile, Info)) Abruf.GetFehler(Group, Code);
//   ... reconnect, Abruf.CommObj = NewComm ...
//   Abruf.RestoreDfueParameter(SaveFile, ResultFile, ErrorGroupText, ErrorCodeText);
//
// Every step blocks the GUI thread in the transport's cooperative wait. Results are a Boolean
// and the error pair (GetFehler); nothing here throws for a device error.

#include "device/firmware_image.h"
#include "foundation/abruf_timeouts.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IWindowOps;
class TCommObj;
class TDSfGCommObj;
struct TRueckgabe;

class TAbruf
{
public:
  // Steps: 1 device information read, 2 parameters saved, 3 image transferred, 4 flash
  // finished, 5 parameters restored.
  using TOnStatus = std::function<void(int)>;
  // Asked before updating to an older image; True goes on.
  using TOnConfirm = std::function<bool()>;

  // ALineNr > 0: COM port number; otherwise a network link. ALogDir and AFwDir end with a
  // path separator.
  TAbruf(int32_t ALineNr, std::string ALogDir, std::string AFwDir);
  virtual ~TAbruf() = default;
  TAbruf(const TAbruf&) = delete;
  TAbruf& operator=(const TAbruf&) = delete;

  void GetFehler(int32_t& AGroup, int32_t& ACode) const;
  void SetFehler(int32_t AGroup, int32_t ACode);

  // The image file exists as an ordinary file of at most 10,000,000 bytes.
  bool CheckFwDatei(const std::string& AFileName);
  // The image against the unit's type and build date (yyyymmddhhnnss); ACurrent when both
  // dates are equal. An older image goes on only when OnConfirm says so.
  bool CheckFwVersion(const TFwBinInfo& AInfo, const std::string& ADevType, bool& ACurrent,
                      const std::string& ADevBuildDate);
  // Baud-rate code of the start answer: '0' keep (-1), '1'..'5' 9600..115200; else (4, 7).
  bool GetBaudrateFromCode(const std::string& ACode, int32_t& ABaud);
  // Probe, address and data records, end record.
  bool SendFwBinaerdaten(const std::string& AImage, int32_t AFirstUsedOffset, TCommObj& AComm);
  // AKind 1 (firmware steps) and 2 (restore steps) go to the action log; others nothing.
  void WriteFwUpdateLog(int AKind, const std::string& AAction, bool AOk);
  // Appends one line to the restore result file, its header first when the file is new.
  void WriteParaRestoreErgebnis(const std::string& AFileName, const std::string& ALine);

  // Full name of the action log.
  std::string FwUpdateLogFileName() const;

  TOnStatus OnStatus;
  TOnConfirm OnConfirm;
  // Passed to every exchange; the transport sets it when the line goes.
  bool FLineGone = true;

protected:
  void Status(int AStep) const;
  // Sets the pair, logs the action as failed (kind 1) and gives False.
  bool Fail(const std::string& AAction, int32_t AGroup, int32_t ACode);

  int32_t FLineNr = 0;
  std::string FLineName;
  std::string FLogDir;
  std::string FFwDir;
  int32_t FGroup = 0;
  int32_t FCode = 0;
};

class TDSfGAbruf : public TAbruf
{
public:
  TDSfGAbruf(int32_t ALineNr, TDSfGCommObj* AComm, const TAbrufTimeouts& ATimeouts, std::string ALogDir,
             std::string AFwDir);
  ~TDSfGAbruf() override;

  // Serial number and year of manufacture ("B322323", or "B103104" with old numbering).
  bool ReadFabrikationsdaten(bool ANewNumbers);
  // Device type and version ("B320"), build date ("1B59"), the two "1B41" values.
  bool ReadGeraeteInfo();
  bool FirmwareUpdate(const std::string& AFileName, const std::string& ASaveFile, TFwUpdateInfoData& AResult);

  // ---- Parameter backup and restore ---------------------------------------------------------
  using TGroupTextFunc = std::function<std::string(int32_t)>;
  using TCodeTextFunc = std::function<std::string(int32_t, int32_t)>;
  // The whole answer to the time-coded "sb".
  bool ReadDfueParameter(std::string& AAnswer);
  // Reads the parameters and writes them raw to AFileName (an older file of that name is kept
  // under a time-stamped name).
  bool SaveDfueParameter(const std::string& AFileName);
  // Writes back every saved value that differs and may be written; result lines to
  // AResultFile. Both files are deleted when every saved parameter was compared and none failed.
  bool RestoreDfueParameter(const std::string& ASaveFile, const std::string& AResultFile,
                            const TGroupTextFunc& AGroupText, const TCodeTextFunc& ACodeText);
  // Numbers (as in the backup) of the saved parameters the last restore found missing in the
  // unit; they kept both files although nothing failed.
  const std::vector<std::string>& MissingInUnit() const { return FMissingInUnit; }
  struct TParaEinstellCmdData
  {
    std::string Cmd = "YWB";
    std::string ParaNr; // as in the telegram, up to 4 digits
    std::string Wert;
  };
  bool ParaEinstellen(const TParaEinstellCmdData& ACmdData);

  // The comm object the call-up works over (not owned); the firmware tab sets it again after
  // its reconnect.
  TDSfGCommObj* CommObj = nullptr;
  TDSfGDfueKonfigData GeraeteInfo;

protected:
  void InitGeraeteInfo() { ClearDSfGDfueKonfigData(GeraeteInfo); }
  // STX + ("YW" unless the direct line) + ACmd + ETX.
  std::string Frame(const std::string& ACmd) const;
  bool DirectLine() const;
  // One exchange up to ETX; on a transport failure the pair is the transport's.
  bool Exchange(const std::string& ACmd, int32_t ATimeout, bool AToMemory, TRueckgabe& AStatus);
  // Exchange whose answer must pass the DFÜ check.
  bool ExchangeChecked(const std::string& ACmd, TRueckgabe& AStatus);
  bool SyncClock();
  // Refusals before the start command: fabrication data that cannot go into the image, a
  // line that would lose bit 7. 0 or the code of group 10000.
  int32_t CheckBeforeStart(TFwFabrikationsdaten_NG& AData) const;
  // The transfer from the start command to the end record, the port's format restored after.
  bool StartAndTransfer(const std::string& AImage, const TFwBinInfo& AInfo);

  TAbrufTimeouts FTimeouts{};
  std::vector<std::string> FMissingInUnit;
};

class TDSfGAbruf_FwUpdate : public TDSfGAbruf
{
public:
  using TOnGeraeteInfo = std::function<void(const std::string&, const std::string&, const std::string&)>;

  // AWindow (may be none) shows the question before an older image.
  TDSfGAbruf_FwUpdate(int32_t ALineNr, TDSfGCommObj* AComm, const TAbrufTimeouts& ATimeouts, std::string ALogDir,
                      std::string AFwDir, TOnStatus AOnStatus, TOnGeraeteInfo AOnGeraeteInfo,
                      IWindowOps* AWindow = nullptr);

  bool DoFirmwareUpdate(const std::string& ASaveFile, TFwUpdateInfoData& AResult);
  // Warning box with Yes/No; True for Yes.
  bool ConfirmOlderFirmware();

  TOnGeraeteInfo OnGeraeteInfo;

private:
  IWindowOps* FWindow = nullptr;
};

// The name an older backup is kept under: name + "_" + yyyymmddhhnnsszzz of ANow + extension,
// the name (then the extension) cut at its end where the whole would be too long for the
// file system.
std::string BackupStampedName(const std::string& AFileName, double ANow);
// Moves an existing backup to that name; True when there was none or it moved.
bool MoveBackupAside(const std::string& AFileName, double ANow);
// The value of 1 to AMaxDigits (at most 9) decimal digits and nothing else; -1 otherwise.
int32_t DigitsValue(const std::string& AText, size_t AMaxDigits);
// "yyyymmddhhnnss" as a date-time; False when either half is not a valid date or time.
bool FwStampToDateTime(const std::string& AStamp, double& ADateTime);
// True when an image's analysis holds everything the update checks before it compares the
// image with the unit: used pages ending inside the flash, room for the fabrication data, a
// device type, a version and a build date that reads as a date.
bool IsValidFwImageInfo(const TFwBinInfo& AInfo);
// The stamp in the log's display format "dd.mm.yyyy hh:nn:ss"; empty when unreadable.
std::string FwStampDisplay(const std::string& AStamp);
