// The parameter backup before a firmware transfer and the restore after the reconnection.

#include "device/abruf.h"

#include "device/ddfu_para_konfig.h"
#include "device/dfue_para_list.h"
#include "device/par_file.h"
#include "foundation/answer_fields.h"
#include "foundation/control_char_names.h"
#include "foundation/control_chars.h"
#include "foundation/date_time.h"
#include "foundation/error_catalog.h"
#include "foundation/file_helpers.h"
#include "foundation/file_path_text.h"
#include "foundation/latin1_text.h"
#include "foundation/string_helpers.h"
#include "link/answer_checks.h"
#include "link/comm_obj.h"
#include "platform/clock.h"
#include "platform/file_name_fit.h"

namespace {

constexpr size_t ReadTimeoutIndex = 6;
constexpr size_t WriteTimeoutIndex = 11;
// The parameter-setting command takes three digits; a larger number cannot be addressed.
constexpr int32_t HighestWritableNr = 999;
constexpr int32_t ParaZeit = 1;
constexpr int32_t ParaDatum = 2;
// Group of the write failures and the code for a number the command cannot address.
constexpr int32_t ParaWriteGroup = 6000;
constexpr int32_t NoChangeCode = 2;
constexpr int32_t NumberTooLargeCode = 6; // "Interner Fehler bei der Formatierung des Parameterwerts"


// The number as the unit's telegram gives it ("0452") as a value; -1 when it is none.
int32_t ParaNumber(const std::string& ANr)
{
  return DigitsValue(ANr, 4);
}

// One line of the restore result file. Names and values come from the unit and the backup: a
// TAB or a line break in them would add columns or lines, so they are shown by name.
std::string ResultFileLine(std::initializer_list<std::string> AFields)
{
  std::string Line;
  for (const std::string& Field : AFields) {
    if (&Field != AFields.begin()) Line += '\t';
    Line += MakeControlCharsReadable(Field);
  }
  return Line;
}

} // namespace

std::string BackupStampedName(const std::string& AFileName, double ANow)
{
  const size_t Slash = AFileName.find_last_of('/');
  const size_t NameAt = Slash == std::string::npos ? 0 : Slash + 1;
  const size_t Dot = AFileName.find_last_of('.');
  const bool HasExt = Dot != std::string::npos && Dot > NameAt;
  const size_t ExtAt = HasExt ? Dot : AFileName.size();
  // The stamp makes the name longer: the name's own part gives way (then its extension), so
  // a backup of the longest name can still be moved aside.
  return AFileName.substr(0, NameAt) +
         FittedName({AFileName.substr(NameAt, ExtAt - NameAt), '_' + FormatDateTime("yyyymmddhhnnsszzz", ANow),
                     AFileName.substr(ExtAt)},
                    {0, 2});
}

bool MoveBackupAside(const std::string& AFileName, double ANow)
{
  return !FileExists(AFileName) || RenameFile(AFileName, BackupStampedName(AFileName, ANow));
}

bool TDSfGAbruf::ReadDfueParameter(std::string& AAnswer)
{
  AAnswer.clear();
  if (!CommObj) {
    SetFehler(6004, 4);
    return false;
  }
  TRueckgabe St;
  if (!CommObj->SendDfueCommand(Frame("sb"), TCharSet{ETX}, 1, FTimeouts[ReadTimeoutIndex], true, St, FLineGone)) {
    SetFehler(St.Fehlergruppe, St.Fehlercode);
    return false;
  }
  int32_t G = 0, C = 0;
  if (!ValidDSfGDfueAnswer(true, St.Antwort, G, C)) {
    SetFehler(G, C);
    return false;
  }
  AAnswer = St.Antwort;
  return true;
}

bool TDSfGAbruf::SaveDfueParameter(const std::string& AFileName)
{
  std::string Answer;
  if (!ReadDfueParameter(Answer)) return false;
  // Only a parameter telegram with parameters in it is a backup worth flashing over.
  if (!AnswerBodyBeginsWith(Answer, 'b')) {
    SetFehler(FwUpdErrorGroup, FwUpdError::ParaAnswerInvalid);
    return false;
  }
  TDfueParaList List;
  List.LoadFromAntwort(Answer, "");
  if (List.Count() == 0) {
    SetFehler(FwUpdErrorGroup, FwUpdError::BackupEmpty);
    return false;
  }
  // An older backup of that name is kept; when it cannot be moved aside the save fails
  // rather than overwrite it.
  if (!MoveBackupAside(AFileName, Clock().Now())) {
    SetFehler(FwUpdErrorGroup, FwUpdError::BackupMoveFailed);
    return false;
  }
  if (!WriteParFile(AFileName, Answer)) {
    SetFehler(113, 10);
    return false;
  }
  WriteFwUpdateLog(1, Latin1("Parameter der DSfG-DFÜ gespeichert in ") + PathAsText(AFileName), true);
  Status(2);
  return true;
}

bool TDSfGAbruf::RestoreDfueParameter(const std::string& ASaveFile, const std::string& AResultFile,
                                      const TGroupTextFunc& AGroupText, const TCodeTextFunc& ACodeText)
{
  // The restore runs over the connection made after the restart.
  FLineGone = CommObj == nullptr;
  FMissingInUnit.clear();
  auto Log = [this](const std::string& AText, bool AOk, int AKind = 2) { WriteFwUpdateLog(AKind, AText, AOk); };
  auto Refuse = [&](const std::string& AAction, int32_t AGroup, int32_t ACode) {
    SetFehler(AGroup, ACode);
    Log(AAction, false);
    return false;
  };
  if (!FileExists(ASaveFile))
    return Refuse(Latin1("Datei mit gespeicherten DSfG-DFÜ-Parametern suchen (") + PathAsText(ASaveFile) + ")", 113, 12);
  std::string Saved;
  const std::string ReadAction = Latin1("Gespeicherte DSfG-DFÜ-Parameter aus Datei lesen (") + PathAsText(ASaveFile) + ")";
  switch (LoadParFile(ASaveFile, Saved)) {
    case TParFileContent::Telegram: break;
    case TParFileContent::Unreadable: return Refuse(ReadAction, 113, 11);
    // A backup cut off inside a value would restore that value cut.
    case TParFileContent::NoTelegram: return Refuse(ReadAction, FwUpdErrorGroup, FwUpdError::BackupEmpty);
  }
  TDfueParaList SavedList;
  SavedList.LoadFromAntwort(Saved, "");
  // A backup without parameters restores nothing; deleting it would pass for success.
  if (SavedList.Count() == 0) return Refuse(ReadAction, FwUpdErrorGroup, FwUpdError::BackupEmpty);
  Log(Latin1("Datei mit gespeicherten DSfG-DFÜ-Parametern: ") + PathAsText(ASaveFile), true);

  if (!SyncClock()) {
    Log("System-Passwort initialisieren", false, 1);
    return false;
  }
  std::string Current;
  const std::string ReadUnitAction = Latin1("DSfG-DFÜ-Parameter abfragen");
  if (!ReadDfueParameter(Current)) {
    Log(ReadUnitAction, false);
    return false;
  }
  // An answer without parameters would compare nothing, write nothing and still pass for a
  // success; the backup is all the technician has left then.
  if (!AnswerBodyBeginsWith(Current, 'b'))
    return Refuse(ReadUnitAction, FwUpdErrorGroup, FwUpdError::ParaAnswerInvalid);
  TDfueParaList UnitList;
  UnitList.LoadFromAntwort(Current, "");
  if (UnitList.Count() == 0) return Refuse(ReadUnitAction, FwUpdErrorGroup, FwUpdError::UnitParametersEmpty);
  Log(ReadUnitAction, true);
  Log(Latin1("Aktuelle DSfG-DFÜ-Parameter mit den gespeicherten vergleichen"), true);

  TDDfuParaKonfigList Definitions;
  Definitions.LoadFromFile(FLogDir);
  bool Result = true;
  bool AllCompared = true;
  int32_t LastGroup = 0, LastCode = 0;
  for (int I = 0; I < SavedList.Count(); ++I) {
    const TDfueParaListObj& S = *SavedList.Items(I);
    const TDfueParaListObj* U = UnitList.FindPara("", S.Nr);
    if (!U) {
      // The new firmware does not have it: no line, but the backup stays for a look.
      AllCompared = false;
      FMissingInUnit.push_back(S.Nr);
      continue;
    }
    const int32_t Nr = ParaNumber(S.Nr);
    TDDfuParaData Def;
    // Time and date would set the unit's clock back; what the definitions mark fixed (the
    // software version, say) the new firmware brings itself.
    const bool Fixed = Nr == ParaZeit || Nr == ParaDatum || (Definitions.FindPara(Nr, Def) && !Def.Aenderbar);
    std::string Ergebnis = "Keine Parametrierung";
    std::string ErrorText;
    if (U->Wert != S.Wert && !Fixed) {
      TParaEinstellCmdData Cmd;
      Cmd.ParaNr = S.Nr;
      Cmd.Wert = S.Wert;
      const bool Ok = ParaEinstellen(Cmd);
      Ergebnis = Ok ? "Parametrierung OK" : "Parametrierung Fehler";
      if (!Ok) {
        Result = false;
        GetFehler(LastGroup, LastCode);
        if (AGroupText) ErrorText = AGroupText(LastGroup) + ": ";
        if (ACodeText) ErrorText += ACodeText(LastGroup, LastCode);
      }
      WriteFwUpdateLog(2,
                       "Parameter " + S.Nr + " wiederherstellen (Alter Wert: " + U->Wert + ", neuer Wert: " + S.Wert + ")",
                       Ok);
    }
    WriteParaRestoreErgebnis(AResultFile, ResultFileLine({Ergebnis, S.Nr, U->Bezeichnung != S.Bezeichnung ? "Ja" : "Nein",
                                                          S.Bezeichnung, U->Bezeichnung, U->Wert, S.Wert, ErrorText}));
  }
  SetFehler(LastGroup, LastCode);
  if (Result && AllCompared) {
    DeleteFile(ASaveFile);
    DeleteFile(AResultFile);
  }
  Status(5);
  return Result;
}

bool TDSfGAbruf::ParaEinstellen(const TParaEinstellCmdData& ACmdData)
{
  const std::string Trimmed = TrimRightChar(ACmdData.Wert, ' ');
  const int32_t Nr = ParaNumber(ACmdData.ParaNr);
  // Cutting 1234 to "234" would write another parameter.
  if (Nr < 0 || Nr > HighestWritableNr) {
    SetFehler(ParaWriteGroup, NumberTooLargeCode);
    return false;
  }
  const std::string Number = PadLeft(std::to_string(Nr), '0', 3);
  std::string Value = Trimmed;
  for (int Pass = 0; Pass < 2; ++Pass) {
    SetFehler(0, 0);
    if (FLineGone || !CommObj) {
      SetFehler(6004, 4);
      return false;
    }
    TRueckgabe St;
    if (!Exchange("C" + Number + Value, FTimeouts[WriteTimeoutIndex], true, St)) {
      SetFehler(ParaWriteGroup + St.Fehlergruppe, St.Fehlercode);
      return false;
    }
    const bool HasBlanks = Value != ACmdData.Wert;
    int32_t G = 0, C = 0;
    if (!ValidDSfGDfueAnswer(true, St.Antwort, G, C)) {
      SetFehler(ParaWriteGroup + G, C);
    } else {
      // The echo: STX "C" nnn US old US new ETX.
      std::string Old, New;
      const int32_t EchoStart = St.Antwort.size() > 5 && St.Antwort[5] == US ? 7 : 6;
      if (SplitAndCompare(EchoStart, St.Antwort, Old, New)) return true;
      SetFehler(ParaWriteGroup, NoChangeCode);
    }
    // A value the unit refused without its blanks goes once more with them.
    if (!HasBlanks) return false;
    Value = ACmdData.Wert;
  }
  return false;
}
