/*
 * Runs a firmware update of a DSfG-DFÜ unit over a comm object. The device info is read first, and
 * the image file is checked against it. Only after that is the unit touched: clock sync, parameter
 * backup, factory data written into the image, then the boot loader start and the transfer. Each
 * step records its failure through SetFehler or Fail.
 */
#include "device/abruf.h"

#include "foundation/control_chars.h"
#include "foundation/error_catalog.h"
#include "foundation/file_helpers.h"
#include "foundation/file_path_text.h"
#include "foundation/latin1_text.h"
#include "foundation/string_helpers.h"
#include "link/answer_checks.h"
#include "link/serial_comm_obj.h"


namespace {

// Every exchange of the update except the parameter writes.
constexpr size_t ReadTimeoutIndex = 6;

// The port's format, kept while the boot loader runs at another rate.
struct TPortFormat
{
  TBaudrate Baud;
  TDataBits DataBits;
  TParityBit Parity;
  TStopBits StopBits;
};

} // namespace

TDSfGAbruf::TDSfGAbruf(int32_t ALineNr, TDSfGCommObj* AComm, const TAbrufTimeouts& ATimeouts, std::string ALogDir,
                       std::string AFwDir)
  : TAbruf(ALineNr, std::move(ALogDir), std::move(AFwDir)), CommObj(AComm), FTimeouts(ATimeouts)
{
  InitGeraeteInfo();
}

TDSfGAbruf::~TDSfGAbruf() = default;

// Only a TDSfGSerialCommObj counts as a direct line. Every other comm object gets its commands
// with the "YW" prefix and never has its port rate changed.
bool TDSfGAbruf::DirectLine() const
{
  return dynamic_cast<TDSfGSerialCommObj*>(CommObj) != nullptr;
}

std::string TDSfGAbruf::Frame(const std::string& ACmd) const
{
  // For "B320" this gives STX "B320" ETX on a direct line and STX "YWB320" ETX otherwise.
  return std::string(1, STX) + (DirectLine() ? "" : "YW") + ACmd + ETX;
}

bool TDSfGAbruf::Exchange(const std::string& ACmd, int32_t ATimeout, bool AToMemory, TRueckgabe& AStatus)
{
  AStatus = TRueckgabe{};
  // Without a comm object the line counts as gone and 6004/4 is recorded, the same code that
  // SyncClock and ParaEinstellen use for this case.
  if (!CommObj) {
    FLineGone = true;
    SetFehler(6004, 4);
    return false;
  }
  // Waits for one ETX. With AToMemory false, Antwort names a spool file instead of holding the
  // answer, and ReadFabrikationsdaten reads it that way.
  if (CommObj->SendReceive(Frame(ACmd), TCharSet{ETX}, 1, ATimeout, AToMemory, AStatus, FLineGone, 0)) return true;
  SetFehler(AStatus.Fehlergruppe, AStatus.Fehlercode);
  return false;
}

bool TDSfGAbruf::ExchangeChecked(const std::string& ACmd, TRueckgabe& AStatus)
{
  if (!Exchange(ACmd, FTimeouts[ReadTimeoutIndex], true, AStatus)) return false;
  int32_t G = 0, C = 0;
  // A transport success is not enough: an answer that the DSfG-DFÜ check rejects records that
  // check's group and code.
  if (ValidDSfGDfueAnswer(true, AStatus.Antwort, G, C)) return true;
  SetFehler(G, C);
  return false;
}

bool TDSfGAbruf::SyncClock()
{
  TRueckgabe St;
  // A missing comm object gives 6004/4 as in Exchange, but FLineGone is left as it was.
  if (CommObj && CommObj->SyncDeviceTime(FTimeouts[ReadTimeoutIndex], St, FLineGone)) return true;
  SetFehler(CommObj ? St.Fehlergruppe : 6004, CommObj ? St.Fehlercode : 4);
  return false;
}

bool TDSfGAbruf::ReadFabrikationsdaten(bool ANewNumbers)
{
  TRueckgabe St;
  // One read asks for two parameters: 322 and 323 in the new numbering, or 104 and 103 in the old
  // one.
  if (!Exchange(ANewNumbers ? "B322323" : "B103104", FTimeouts[ReadTimeoutIndex], false, St)) return false;
  // The answer went to a spool file: read it whole, then it goes.
  const std::string Answer = ReadFileToString(St.Antwort, true);
  DeleteFile(St.Antwort);
  const std::string Body = ExtractString(Answer, STX, ETX, 0);
  // The body is "B", a record, US, then a record; each record is a three-digit number followed by
  // the value. With new numbers, body "B322X" US "323Y" sets Baujahr to "X" and FabrikNr to "Y". A
  // record with neither number changes nothing, and the read still succeeds.
  const std::string First = ExtractString(Body, 'B', US, 0);
  const std::string Second = ExtractString(Body, US, '\0', 0);
  for (const std::string& Record : {First, Second}) {
    const std::string Key = Record.substr(0, 3);
    const std::string Value = Record.size() > 3 ? Record.substr(3) : std::string();
    if (Key == (ANewNumbers ? "322" : "104"))
      GeraeteInfo.Baujahr = Value;
    else if (Key == (ANewNumbers ? "323" : "103"))
      GeraeteInfo.FabrikNr = Value;
  }
  return true;
}

bool TDSfGAbruf::ReadGeraeteInfo()
{
  TRueckgabe St;
  // The three checked reads run in this order, and the first failure ends the read with its error.
  // A head that does not echo its command leaves its fields as they were.
  if (!ExchangeChecked("B320", St)) return false;
  std::string Body = ExtractString(St.Antwort, STX, ETX, 0);
  const std::string Head = CutString(Body, ' ');
  if (Head.compare(0, 4, "B320") == 0) {
    GeraeteInfo.GeraeteTyp = Head.substr(4);
    GeraeteInfo.Version = Body;
  }

  if (!ExchangeChecked("1B59", St)) return false;
  Body = ExtractString(St.Antwort, STX, ETX, 0);
  if (Body.compare(0, 4, "1B59") == 0 && Body.size() >= 16) {
    const std::string D = Body.substr(4, 12); // DDMMYYYYhhmm
    // DDMMYYYYhhmm becomes YYYYMMDDhhmm plus "00" seconds, so "250320241530" gives
    // "20240325153000". The body must hold the 4-character echo and 12 digits.
    GeraeteInfo.BuildDate = D.substr(4, 4) + D.substr(2, 2) + D.substr(0, 2) + D.substr(8, 4) + "00";
  }

  if (!ExchangeChecked("1B41", St)) return false;
  Body = ExtractString(St.Antwort, STX, ETX, 0);
  if (Body.compare(0, 4, "1B41") == 0) {
    std::string Rest = Body.substr(4);
    GeraeteInfo.Info1 = CutString(Rest, RS);
    GeraeteInfo.Info2 = CutString(Rest, RS);
  }

  WriteFwUpdateLog(1,
                   Latin1("Geräteinformation der DSfG-DFÜ: Gerätetyp ") + GeraeteInfo.GeraeteTyp + ", Version " +
                     GeraeteInfo.Version + ", erstellt am " + FwStampDisplay(GeraeteInfo.BuildDate),
                   true);
  Status(1);
  return true;
}

int32_t TDSfGAbruf::CheckBeforeStart(TFwFabrikationsdaten_NG& AData) const
{
  // Bit 7 of the binary records would be lost on the line without the XOR check noticing.
  if (const auto* Serial = dynamic_cast<const TDSfGSerialCustomCommObj*>(CommObj))
    if (Serial->Serial && Serial->Serial->DataBits() != db_8) return FwUpdError::SevenDataBits;
  return MakeFwFabrikationsdaten(GeraeteInfo.FabrikNr, GeraeteInfo.Baujahr, GeraeteInfo.Info1, GeraeteInfo.Info2,
                                 AData);
}

bool TDSfGAbruf::FirmwareUpdate(const std::string& AFileName, const std::string& ASaveFile,
                                TFwUpdateInfoData& AResult)
{
  AResult = TFwUpdateInfoData{};
  const std::string CheckFile = Latin1("Firmware-Binärdatendatei prüfen");
  if (!CheckFwDatei(AFileName)) return Fail(CheckFile, FGroup, FCode);
  WriteFwUpdateLog(1, "Firmware-Updatedatei: " + PathAsText(AFileName), true);
  std::string Image;
  if (const int32_t Code = ReadFwImageFile(AFileName, Image); Code != 0) return Fail(CheckFile, FwUpdErrorGroup, Code);
  TFwBinInfo Info;
  GetFwBinInfo(Image, Info);

  bool Current = false;
  if (!CheckFwVersion(Info, GeraeteInfo.GeraeteTyp, Current, GeraeteInfo.BuildDate))
    return Fail(Latin1("Firmware-Binärdatendatei auf Gültigkeit prüfen"), FGroup, FCode);
  // When the check finds the unit's firmware current, the update ends as a success with AResult
  // left empty and nothing sent to the unit.
  if (Current) {
    WriteFwUpdateLog(1, Latin1("Firmware in der DSfG-DFÜ ist aktuell"), true);
    return true;
  }
  // Everything that would refuse the update is checked before the unit is touched.
  TFwFabrikationsdaten_NG Fab;
  if (const int32_t Code = CheckBeforeStart(Fab); Code != 0)
    return Fail(Code == FwUpdError::SevenDataBits ? Latin1("Datenformat der Schnittstelle prüfen")
                                                   : Latin1("Fabrikationsdaten der DSfG-DFÜ prüfen"),
                FwUpdErrorGroup, Code);

  if (!SyncClock()) return Fail("System-Passwort initialisieren", FGroup, FCode);
  // The backup comes before SetFwFabrikationsdaten and the transfer, so a failure here leaves the
  // unit's firmware untouched.
  if (!SaveDfueParameter(ASaveFile)) return Fail(Latin1("Parameter der DSfG-DFÜ abfragen und speichern"), FGroup, FCode);
  if (!SetFwFabrikationsdaten(Fab, Image))
    return Fail(Latin1("Fabrikationsdaten der DSfG-DFÜ prüfen"), FwUpdErrorGroup, FwUpdError::FabDataOutOfRange);
  if (!StartAndTransfer(Image, Info)) return false;

  AResult.Version = FwVersionText(Info.Version);
  AResult.BuildDate = Info.BuildDate;
  WriteFwUpdateLog(1,
                   Latin1("Firmware-Update durchgeführt: Version ") + AResult.Version + ", erstellt am " +
                     FwStampDisplay(Info.BuildDate),
                   true);
  return true;
}

bool TDSfGAbruf::StartAndTransfer(const std::string& AImage, const TFwBinInfo& AInfo)
{
  // The start and end addresses are the flash base plus the image's first used offset and last
  // offset, each written as six upper-case hex digits, with US between them.
  const std::string Cmd = "1Fc" + UpperHex(static_cast<uint32_t>(FwFlashBase + AInfo.FirstUsedOffset), 6) + US +
                          UpperHex(static_cast<uint32_t>(FwFlashBase + AInfo.LastOffset), 6);
  TRueckgabe St;
  if (!CommObj->SendDfueCommand(Frame(Cmd), TCharSet{ETX}, 1, FTimeouts[ReadTimeoutIndex], true, St, FLineGone))
    return Fail(Latin1("Kommando für Initialisierung des Firmware-Updates senden"), St.Fehlergruppe, St.Fehlercode);
  int32_t G = 0, C = 0;
  std::string BaudChar;
  // The answer must pass both the general check and the firmware-start check; the latter also
  // yields the code of the rate the boot loader wants.
  if (!ValidDSfGDfueAnswer(true, St.Antwort, G, C) || !CheckFirmwareStartAnswer(St.Antwort, G, C, BaudChar))
    return Fail(Latin1("Antwort auf Firmware-Update-Initialisierung prüfen"), G, C);

  auto* Line = DirectLine() ? static_cast<TDSfGSerialCommObj*>(CommObj) : nullptr;
  TSerial* Port = Line ? Line->Serial.get() : nullptr;
  // Without a direct serial port the image goes over the comm object unchanged; the || calls Fail
  // only when the transfer returned false.
  if (!Port) return SendFwBinaerdaten(AImage, AInfo.FirstUsedOffset, *CommObj) || Fail(Latin1("Firmware-Binärdaten übertragen"), FGroup, FCode);

  int32_t Baud = -1;
  if (!GetBaudrateFromCode(BaudChar, Baud))
    return Fail(Latin1("Neue Baudrate in Antwort auf Firmware-Update-Initialisierung prüfen"), FGroup, FCode);
  const TPortFormat Before{Port->Baudrate(), Port->DataBits(), Port->ParityBit(), Port->StopBits()};
  // Only the rate changes, while data bits, parity and stop bits stay. A zero or negative rate
  // from the code keeps the current rate.
  if (Baud > 0) Port->SetFormat(TSerial::BaudrateFromValue(Baud), Before.DataBits, Before.Parity, Before.StopBits);
  const bool Ok = SendFwBinaerdaten(AImage, AInfo.FirstUsedOffset, *CommObj);
  // The restarted unit talks at its own rate again, whatever the boot loader asked for.
  if (Baud > 0) Port->SetFormat(Before.Baud, Before.DataBits, Before.Parity, Before.StopBits);
  return Ok || Fail(Latin1("Firmware-Binärdaten übertragen"), FGroup, FCode);
}
