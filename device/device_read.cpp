// The device read: identifier, parameter set, generation and interface of the unit, and the
// values placed into the window's controls; plus the small readers on the stored answers.

#include "device/device_access.h"
#include "device/device_texts.h"

#include "device/parameter_telegram.h"
#include "foundation/control_chars.h"
#include "foundation/date_time.h"
#include "foundation/string_helpers.h"
#include "link/answer_checks.h"
#include "link/comm_obj.h"
#include "link/serial.h"
#include "link/serial_comm_obj.h"
#include "platform/clock.h"

namespace {

constexpr int32_t ReadTimeout = 5000;

// The first six characters of AValue as three two-digit numbers ("YYMMDD", "hhnnss").
bool SplitSixDigits(const std::string& AValue, int (&APairs)[3])
{
  // Only the first six characters are checked, so "240315XY" gives {24, 3, 15}. Fewer than six
  // characters, or any non-digit among them, gives false.
  if (AValue.size() < 6) return false;
  for (int I = 0; I < 6; ++I)
    if (AValue[I] < '0' || AValue[I] > '9') return false;
  for (int I = 0; I < 3; ++I) APairs[I] = (AValue[2 * I] - '0') * 10 + (AValue[2 * I + 1] - '0');
  return true;
}

// "YYMMDD" (at least six digits) as a date of this century.
bool ParseDeviceDate(const std::string& AValue, TDateTime& ADate)
{
  int P[3];
  // "240315" becomes the 15th of March 2024. A pair that TryEncodeDate rejects, such as month 13,
  // makes the result false.
  return SplitSixDigits(AValue, P) && TryEncodeDate(2000 + P[0], P[1], P[2], ADate);
}

// "hhnnss" as the fraction of a day.
bool ParseDeviceTime(const std::string& AValue, TDateTime& ATime)
{
  int P[3];
  // "123000" becomes 12:30:00, which ReadDeviceData adds to the device date.
  return SplitSixDigits(AValue, P) && TryEncodeTime(P[0], P[1], P[2], 0, ATime);
}

} // namespace

void TDeviceAccess::ReportReadFailure(const std::string& AText)
{
  // If the line is gone, LineGoneReported has already shown the loss, so each failure produces
  // exactly one message.
  if (!LineGoneReported()) ErrorBox(AText);
}

bool TDeviceAccess::GetParameterFromAnswer(std::string& AValue, const std::string& ANr) const
{
  AValue.clear();
  // AValue is cleared first, so any false result leaves it empty. An empty number or an answer too
  // short to hold STX and the telegram letter finds nothing.
  if (ANr.empty() || FAnswerB.size() < 2) return false;
  // The STX and the leading 'B' are dropped and a US is put in front. This way the first field is
  // found by the same US + number search as every later one.
  const std::string S = std::string(1, US) + FAnswerB.substr(2);
  const std::string Key = std::string(1, US) + ANr;
  // Matching is by prefix: the first field whose text after US starts with ANr wins. With fields
  // US "0150" "17" and US "0151" "3" and ANr "0151", the value is "3".
  const size_t Pos = S.find(Key);
  if (Pos == std::string::npos) return false;
  const size_t Start = Pos + Key.size();
  const size_t End = S.find_first_of(std::string{US, ETX}, Start);
  // A value ended by neither US nor ETX runs to the end of the answer.
  AValue = S.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
  return true;
}

void TDeviceAccess::SerialFallback()
{
  // The fallback switches between 115200 baud with 8 data bits, no parity and one stop bit, and
  // 9600 baud with 7 data bits, even parity and one stop bit. Whichever rate was in use, the other
  // is set; the choice stays for later connects.
  if (FBaudrate == 9600) {
    FBaudrate = 115200;
    FDataBits = 4;
    FParity = 0;
    FStopBits = 0;
  } else {
    FBaudrate = 9600;
    FDataBits = 3;
    FParity = 2;
    FStopBits = 0;
  }
  // The new format reaches a port that is already open only through a serial transport that holds
  // one. Otherwise only the fields change, and the next ConnectSerial opens with them.
  if (auto* Serial = dynamic_cast<TDSfGSerialCustomCommObj*>(FCommObj.get()); Serial && Serial->Serial)
    Serial->Serial->SetFormat(TSerial::BaudrateFromValue(FBaudrate), static_cast<TDataBits>(FDataBits),
                              static_cast<TParityBit>(FParity), static_cast<TStopBits>(FStopBits));
  FWindow.SetStatusPortSettings(SerialParamsText(FBaudrate, FDataBits, FParity, FStopBits));
}

void TDeviceAccess::CheckDeviceDate(bool& AHaveDate, TDateTime& ADeviceDate)
{
  AHaveDate = false;
  std::string Value;
  // When the unit reports no date parameter, AHaveDate stays false and no box appears.
  if (!GetParameterFromAnswer(Value, FParamNr.Datum)) return;
  if (ParseDeviceDate(Value, ADeviceDate)) {
    AHaveDate = true;
    return;
  }
  // A date that does not parse leads to an information box; its Ok writes the PC's date and time
  // to the unit. The hourglass is off for the box and on again after it. The writes' results are
  // not checked, and AHaveDate stays false, so this read shows no device time.
  FWindow.SetHourglass(false);
  const TMsgResult R = FWindow.MessageBox(TMsgType::Informationen, TMsgButtons::Ok, DeviceText::DateSync());
  FWindow.SetHourglass(true);
  if (R != TMsgResult::Ok) return;
  const TDateTime Now = Clock().Now();
  std::string Date = FormatDateTime("yymmdd", Now);
  std::string Time = FormatDateTime("hhnnss", Now);
  int ErrCode = 0;
  WriteParameter(FParamNr.Datum, Date, ErrCode);
  WriteTimeParameter(FParamNr.Zeit, Time);
}

void TDeviceAccess::ApplyDeviceType(bool AInitTabs)
{
  std::string Value;
  // Without a device-type parameter, the type field and the tabs are left as they were.
  if (!GetParameterFromAnswer(Value, FParamNr.DevTyp)) return;
  int Typ = -1;
  // A text that is not a number gives -1, which shows the undefined text. A number with no case
  // here, such as 9, changes nothing.
  if (!ParseDecimalInteger(Value, Typ)) Typ = -1;
  auto Text = [this](const char* T) { FWindow.SetControlText("pGeraeteTyp", T); };
  auto Show = [this](const char* Name) { FWindow.SetControlVisible(Name, true); };
  // Offer enables the control and sets its tag to 1. ApplyGeneration later reads the tags of the
  // GPRS buttons, and ReadDeviceData resets all these tags to 0 when AInitTabs is set.
  auto Offer = [this](const char* Name) {
    FWindow.SetControlEnabled(Name, true);
    FWindow.SetControlTag(Name, 1);
  };
  switch (Typ) {
    case -1: Text("undef. Kommunikationsschnittstelle"); break;
    case 0: Text("ohne Kommunikationsschnittstelle"); break;
    case 1: case 2: case 7:
      Text("Festnetz Modem");
      if (AInitTabs) {
        Offer("rbZeitSynchAnruf");
        Show("btnDPModemreset");
      }
      break;
    case 3: case 5:
      Text("GSM Modem");
      if (AInitTabs) {
        Offer("rbZeitSynchAnruf");
        Show("btnDPModemreset");
        Show("btnDPPIN_FehlerzaehlerLesen");
        Show("btnDPPIN_FehlerzaehlerLoeschen");
      }
      break;
    case 4: case 6:
      Text("Ethernet");
      if (AInitTabs) {
        FWindow.SetControlText("tsNetzwerk_DSfG", "Netzwerk - DSfG");
        Show("gbNetzwerk");
        Offer("rbZeitSynchIP");
        FWindow.SetControlTag("LBEther", 1);
        // The Ethernet test tab is shown only when the unit was not reached over the modem.
        if (FRoute != TRoute::Modem) Show("tsEthernetTest");
      }
      break;
    case 8:
      Text("GPRS Modem");
      if (AInitTabs) {
        FWindow.SetControlText("tsNetzwerk_DSfG", "GSM/GPRS - DSfG");
        Show("gbGPRS");
        Offer("rbZeitSynchIP");
        Offer("rbZeitSynchAnruf");
        Show("btnDPModemreset");
        Show("btnDPPIN_FehlerzaehlerLesen");
        Show("btnDPPIN_FehlerzaehlerLoeschen");
        // The GPRS buttons are only tagged here; ApplyGeneration shows them, and only for the new
        // generation.
        FWindow.SetControlTag("btnDPGPRSVerbAufb", 1);
        FWindow.SetControlTag("btnDPGPRSVerbTrennen", 1);
      }
      break;
    default: break;
  }
}

void TDeviceAccess::DistributeValues(bool AInitTabs)
{
  std::string V;
  // When a number is missing from the answer, Put leaves its control unchanged. PutShown hides
  // both the label and the control.
  auto Put = [&](const std::string& Nr, const char* Control) {
    if (GetParameterFromAnswer(V, Nr)) FWindow.SetControlText(Control, V);
  };
  auto PutShown = [&](const std::string& Nr, const char* Label, const char* Control) {
    const bool Found = GetParameterFromAnswer(V, Nr);
    if (Found) FWindow.SetControlText(Control, V);
    FWindow.SetControlVisible(Label, Found);
    FWindow.SetControlVisible(Control, Found);
  };
  const TParamNrMap& M = FParamNr;
  Put(M.Softwareversion, "pSwVersion");
  Put(M.IPAdr, "EIPAdr");
  Put(M.DevPort, "EDevPort");
  Put(M.Subnet, "ESubNetMask");
  Put(M.Gateway, "EGateWay");
  Put(M.ServerAdr, "EServerAdr");
  ApplyDeviceType(AInitTabs);
  Put(M.DSfGBusAdr, "EBusAdr");
  // A value that is no number clears the selection like an unknown number does: left as it
  // was, it would be the unit read before whose value the next write sends.
  if (GetParameterFromAnswer(V, M.DSfGBaudRate)) {
    int B = -1;
    if (!ParseDecimalInteger(V, B)) B = -1;
    int Index = -1;
    // The unit's codes map to list positions: 7 to 0, 8 to 1, 0 to 2, 1 to 3 and 2 to 4. For
    // example, a value of "0" selects the third entry.
    switch (B) {
      case 7: Index = 0; break;
      case 8: Index = 1; break;
      case 0: Index = 2; break;
      case 1: Index = 3; break;
      case 2: Index = 4; break;
      default: break;
    }
    FWindow.SetControlItemIndex("cbDSfGBaudRate", Index);
  }
  Put(M.Pw1, "EPw1");
  Put(M.Pw2, "EPW2");
  Put(M.Pw3, "EPW3");
  Put(M.Pw4, "EPW4");
  Put(M.IPTim, "EIPTime");
  // The same time-server address and NTP port fill the controls on several tabs.
  PutShown(M.NTPPort, "lPortTime", "ePortTime");
  Put(M.IPTim, "eIPTimeZeitSynch");
  PutShown(M.NTPPort, "lPortTimeZeitSynch", "ePortTimeZeitSynch");
  Put(M.RufNrZeitserver, "eRufNrTimeZeitSynch");
  Put(M.GMTDiff, "EGMTDiff");
  Put(M.ZSZyklus, "eZyklusTime");
  Put(M.DSfGGPRaster, "eRasterGP");
  if (GetParameterFromAnswer(V, M.GPRSModus)) {
    int G = -1;
    if (!ParseDecimalInteger(V, G)) G = -1;
    // Only 0 and 1 are list positions. Any other value, or one that is not a number, clears the
    // selection.
    FWindow.SetControlItemIndex("cbModusGPRS", G == 0 || G == 1 ? G : -1);
  }
  Put(M.GPRSAPN, "eAPNGPRS");
  Put(M.GPRSPasswort, "ePasswortGPRS");
  Put(M.GPRSUser, "eUserGPRS");
  Put(M.GPRSServer, "eServerGPRS");
  Put(M.GPRSPort, "ePortGPRS");
  Put(M.GPRSTCPListen, "eTCPListenGPRS");
  Put(M.PIN, "ePIN");
  Put(M.GPRSAutoIP1, "eAutoIP1GPRS");
  Put(M.GPRSAutoIP2, "eAutoIP2GPRS");
  Put(M.IPTim, "eIPTimeGPRS");
  Put(M.NTPPort, "ePortTimeGPRS");
}

void TDeviceAccess::ApplyGeneration()
{
  // A new-generation unit on the direct line shows "NG (Seriell, 115200 Bd)". With no route, only
  // "KVR" or "NG" is shown.
  std::string Mode = FOldGeneration ? "KVR" : "NG";
  switch (FRoute) {
    case TRoute::Serial: Mode += FOldGeneration ? " (Seriell, 9600 Bd)" : " (Seriell, 115200 Bd)"; break;
    case TRoute::Modem: Mode += " (Modem)"; break;
    case TRoute::Tcp: Mode += " (Ethernet)"; break;
    case TRoute::None: break;
  }
  FWindow.SetControlText("pBetriebsart", Mode);
  const bool NG = !FOldGeneration;
  FWindow.SetControlVisible("btnDPTeilnehmerstatistik", NG);
  FWindow.SetControlVisible("btnDPVerbStatus", NG);
  FWindow.SetControlVisible("btnDPVerbindungslogbuch", NG);
  FWindow.SetControlVisible("tsFwUpdate", NG);
  // A GPRS button appears only for the new generation and only if ApplyDeviceType tagged it.
  // Without AInitTabs, the tags keep the values of the previous read.
  FWindow.SetControlVisible("btnDPGPRSVerbAufb", NG && FWindow.GetControlTag("btnDPGPRSVerbAufb") == 1);
  FWindow.SetControlVisible("btnDPGPRSVerbTrennen", NG && FWindow.GetControlTag("btnDPGPRSVerbTrennen") == 1);
}

bool TDeviceAccess::ReadDeviceData(bool AReadTeilnehmer, bool AInitTabs, bool AConnect)
{
  bool Result = false;
  // All unit-specific tabs, buttons and time-sync choices are first hidden, disabled and untagged.
  // This way ApplyDeviceType and ApplyGeneration reveal only what the unit just read offers.
  if (AInitTabs) {
    FWindow.ShowAllTabs();
    FWindow.SetControlText("tsNetzwerk_DSfG", "DSfG");
    FWindow.SetControlVisible("gbNetzwerk", false);
    FWindow.SetControlVisible("gbGPRS", false);
    FWindow.SetControlChecked("rbZeitSynchPC", true);
    for (const char* Name : {"rbZeitSynchIP", "rbZeitSynchAnruf"}) {
      FWindow.SetControlEnabled(Name, false);
      FWindow.SetControlTag(Name, 0);
    }
    FWindow.SetControlTag("LBEther", 0);
    for (const char* Name : {"tsEthernetTest", "tsNATRouting", "tsFwUpdate", "btnDPModemreset",
                             "btnDPPIN_FehlerzaehlerLesen", "btnDPPIN_FehlerzaehlerLoeschen", "btnDPGPRSVerbAufb",
                             "btnDPGPRSVerbTrennen"})
      FWindow.SetControlVisible(Name, false);
    FWindow.SetControlTag("btnDPGPRSVerbAufb", 0);
    FWindow.SetControlTag("btnDPGPRSVerbTrennen", 0);
    FWindow.SetControlText("MemoDPErgebnis", "");
  }

  FWindow.SetHourglass(true);
  // The held answers are cleared so that a failed read leaves none from an earlier unit. The unit
  // counts as old generation until it answers "sa".
  FLineLossReported = false;
  FAnswerB.clear();
  FAnswerSa.clear();
  FAnswerA.clear();
  FAnswersPredateFirmware = false;
  FOldGeneration = true;

  if (AConnect && !Connect()) {
    // Connect has reset the cursor before its message; this also covers the case of no route.
    FWindow.SetHourglass(false);
    return false;
  }

  TRueckgabe St;
  // Without AConnect, the read uses the link that already stands.
  bool Ok = Exchange(FPrefix + "B003", ReadTimeout, St);
  // Only a line that gave no answer at all may run at the other rate; a refusal came at
  // the right one.
  if (!Ok && AConnect && FRoute == TRoute::Serial && !FLineGone) {
    // Only one retry is made, at the other serial format, which then stays in force for the rest
    // of the read.
    SerialFallback();
    Ok = Exchange(FPrefix + "B003", ReadTimeout, St);
  }
  // Only the answer to "B003" is the identification: a refusal or another command's answer
  // is a failed read.
  if (!Ok || !AnswerBodyBeginsWith(St.Antwort, "B003")) {
    ReportReadFailure(DeviceText::SendFailed());
  } else {
    FAnswerB = St.Antwort;
    // STX and "B003" (five characters) and the trailing ETX are cut off. For example, STX "B003"
    // "XYZ" ETX (nine characters) gives "XYZ". An answer of six characters or fewer leaves the
    // field unchanged.
    if (FAnswerB.size() > 6) FWindow.SetControlText("EKennung", FAnswerB.substr(5, FAnswerB.size() - 6));
    // A failed participant read reports itself but does not stop the device read.
    if (AReadTeilnehmer) ReadTeilnehmerliste();

    FWindow.AddMonitorLine(DeviceText::MonReadParameterSet());
    // A refused parameter set is a failed one: no fields, no green lamp, no write buttons.
    if (Exchange(FPrefix + "B", ReadTimeout, St) && AnswerBodyBeginsWith(St.Antwort, 'B')) {
      Result = true;
      // The "B003" answer is replaced by the full parameter set, which GetParameterFromAnswer
      // searches from here on.
      FAnswerB = St.Antwort;

      bool HaveDate = false;
      TDateTime DeviceDate = 0;
      CheckDeviceDate(HaveDate, DeviceDate);
      std::string Zeit;
      TDateTime DeviceTime = 0;
      // Without a device date the time alone means nothing: the field is left as it is.
      if (HaveDate && GetParameterFromAnswer(Zeit, FParamNr.Zeit) && ParseDeviceTime(Zeit, DeviceTime))
        FWindow.SetControlText("EDevZeitInfo", FormatDateTime(SDateTimeFormat, DeviceDate + DeviceTime));

      DistributeValues(AInitTabs);

      // FDeviceRead is set once the parameter set is in, even if "sa" fails later; this is what
      // turns the lamp to 1.
      FDeviceRead = true;
      // Only when the time sync succeeds is "sa" tried. Without it the unit stays old generation,
      // and this step shows no box.
      if (SyncDeviceTime(St)) {
        const bool Answered = ExchangeDfue(FPrefix + "sa", ReadTimeout, St) && St.Fehlergruppe == 0 &&
                              St.Fehlercode == 0 && AnswerBodyBeginsWith(St.Antwort, 'a');
        if (Answered) {
          FAnswerSa = St.Antwort;
          FOldGeneration = false;
          // The NAT key is US followed by the XPPort number padded with zeros to four digits. For
          // example, "150" gives US "0150".
          const std::string NatKey = std::string(1, US) + PadLeft(FParamNr.XPPort, '0', 4);
          if (AInitTabs && FAnswerSa.find(NatKey) != std::string::npos)
            FWindow.SetControlVisible("tsNATRouting", true);
        } else if (!FLineGone) {
          // A line lost here is reported once, at the end of the read.
          ErrorBox(DeviceText::ReadParametersFailed());
          // ErrorBox turned the hourglass off, but the read goes on.
          FWindow.SetHourglass(true);
        }
      }
      // ApplyGeneration runs after "sa" has decided FOldGeneration.
      ApplyGeneration();
    }
  }

  // A line lost anywhere in the read is reported once, here unless an earlier step did;
  // the read then leads nowhere: the technician must connect again.
  if (FLineGone) {
    if (!FLineLossReported) LineGoneReported();
    Result = false;
  }
  // The lamp shows 1 after a read parameter set and 2 otherwise; it is left alone when the line is
  // gone.
  if (!FLineGone) FWindow.SetStatusLamp(FDeviceRead ? 1 : 2);
  FWindow.UpdateControls(false);
  FWindow.SetHourglass(false);
  return Result;
}

bool TDeviceAccess::ReadTeilnehmerliste()
{
  FTeilnehmer.clear();
  FWindow.AddMonitorLine(DeviceText::MonReadTeilnehmer());
  TRueckgabe St;
  if (!Exchange(FPrefix + "T", ReadTimeout, St)) {
    ReportReadFailure(DeviceText::ReadTeilnehmerFailed());
    return false;
  }
  // The body lies between STX and ETX. A body that does not start with 'T' leaves the list empty,
  // yet the read still counts as done.
  const std::string Body = ExtractString(St.Antwort, STX, ETX, 0);
  if (!Body.empty() && Body[0] == 'T') FTeilnehmer = Body.substr(1);
  return true;
}

bool TDeviceAccess::ReadNTYMasken()
{
  FWindow.SetHourglass(true);
  const std::string BusNr = FWindow.GetControlText("EBusAdrNr_NTY");
  FWindow.AddMonitorLine(DeviceText::MonReadNTY(BusNr));
  TRueckgabe St;
  // The bus number is appended as typed.
  const bool Ok = Exchange(FPrefix + "A" + BusNr, ReadTimeout, St);
  FWindow.SetHourglass(false);
  // A failure always shows the NTY box, also on a lost line, and FAnswerA keeps its previous text.
  if (!Ok) {
    ErrorBox(DeviceText::ReadNTYFailed());
    return false;
  }
  FAnswerA = St.Antwort;
  return true;
}

bool TDeviceAccess::TakeParameterTelegram(bool ATransportOk, const TRueckgabe& AStatus, char AType,
                                         std::string& AAnswer)
{
  FWindow.SetHourglass(false);
  // The caller gets the received text also after a failure.
  AAnswer = AStatus.Antwort;
  // A transport failure is reported as a lost line if the line is gone, otherwise as the error
  // box. A telegram with the wrong letter always gets the box.
  if (!ATransportOk) {
    ReportReadFailure(DeviceText::ReadParametersFailed());
    return false;
  }
  // A refusal or another telegram than the one asked for is a failed read as well: the
  // backup and restore that called must not end without a word.
  if (!AnswerBodyBeginsWith(AAnswer, AType)) {
    ErrorBox(DeviceText::ReadParametersFailed());
    return false;
  }
  return true;
}

bool TDeviceAccess::ReadParameterTelegramB(std::string& AAnswer)
{
  FWindow.SetHourglass(true);
  FWindow.AddMonitorLine(DeviceText::MonReadParameters());
  TRueckgabe St;
  const bool Ok = Exchange(FPrefix + "B", ReadTimeout, St);
  return TakeParameterTelegram(Ok, St, 'B', AAnswer);
}

bool TDeviceAccess::ReadParameterTelegramSB(std::string& AAnswer)
{
  FWindow.SetHourglass(true);
  TRueckgabe St;
  // The "sb" read needs the same time sync as the device read's "sa". When it fails, AAnswer is
  // left untouched.
  if (!SyncDeviceTime(St)) {
    ErrorBox(DeviceText::InitReadCommandFailed());
    return false;
  }
  FWindow.AddMonitorLine(DeviceText::MonReadParameters());
  const bool Ok = ExchangeDfue(FPrefix + "sb", ReadTimeout, St);
  return TakeParameterTelegram(Ok, St, 'b', AAnswer);
}

bool TDeviceAccess::ParseParameterTelegram(TDTarnikDfueParaList& AList, const std::string& AText, bool AOffline)
{
  // The stored "sa" and "B" answers are passed to the free function, which sets FTelegramType.
  return ::ParseParameterTelegram(AList, AText, AOffline, FExeDir, FAnswerSa, FAnswerB, FTelegramType);
}

// This only forwards; building uses none of the stored answers.
void TDeviceAccess::BuildParameterTelegram(const std::string& AType,
                                           const std::vector<const TDTarnikDfueParaListObj*>& AItems,
                                           std::string& AText) const
{
  ::BuildParameterTelegram(AType, AItems, AText);
}
