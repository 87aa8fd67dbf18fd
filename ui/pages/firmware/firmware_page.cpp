// The firmware update tab: the firmware folder and its file list, and the update itself with
// its steps, the wait for the unit's restart, the new connection, the memory-test watch on the
// direct line, the parameter restore and the coloured result.
#include "ui/window/main_window.h"

#include "device/abruf.h"
#include "device/device_access.h"
#include "foundation/date_time.h"
#include "foundation/delay.h"
#include "foundation/error_catalog.h"
#include "foundation/file_helpers.h"
#include "foundation/file_path_text.h"
#include "foundation/latin1_text.h"
#include "foundation/string_helpers.h"
#include "link/serial_comm_obj.h"
#include "platform/clock.h"
#include "platform/event_processing.h"
#include "ui/shared/dialog_service.h"
#include "ui/pages/pages.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/ui_colors.h"
#include "ui/shared/unit_file_name.h"
#include "ui/window/page_control_lock.h"

#include <QLabel>
#include <QLineEdit>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace
{
// Step labels and boxes in the layout's order; the page clears bold and ticks by walking these
// lists, so a new step needs its names added here too.
const char* const StepLabels[] = {"lFwUpdStarten",         "lFwUpdAktVersionLesen", "lFwUpdParaSichern",
                                  "lFwUpdUebertragen",     "lFwUpdFlashen",         "lFwUpdNeueVerbindung",
                                  "lFwUpdSpeichertest",    "lFwUpdParaRestore"};
const char* const StepBoxes[] = {"cbFwUpdStarten",      "cbFwUpdAktVersionLesen", "cbFwUpdParaSichern",
                                 "cbFwUpdUebertragen",  "cbFwUpdFlashen",         "cbFwUpdNeueVerbindung",
                                 "cbFwUpdSpeichertest", "cbFwUpdParaRestore"};
// The file listing stops after this many files that match the firmware name.
constexpr int MaxListedFiles = 5;
// The memory-test watch runs for at most 90 s; each read inside it waits up to 10 s for 100 bytes.
constexpr int64_t MemTestWatchMs = 90000;
constexpr int32_t MemTestReadTimeout = 10000;
constexpr int32_t MemTestReadBytes = 100;
// Seconds to wait for the unit's restart: on the direct serial line, over a network route, and
// over a route with the GPRS group shown.
constexpr int WaitDirectSec = 5;
constexpr int WaitNetworkSec = 90;
constexpr int WaitGprsSec = 180;

constexpr size_t MaxListedParameters = 10;

// Appends one '/' unless the path already ends with one; an empty path stays empty and is never
// turned into the root.
std::string WithSeparator(const std::string& ADir)
{
  return !ADir.empty() && ADir.back() != '/' ? ADir + "/" : ADir;
}

// "0452, 0999": the first numbers of a list the unit may make long, then ", ...".
std::string NumberList(const std::vector<std::string>& ANumbers)
{
  std::string R;
  // At most ten numbers are joined; twelve numbers give the first ten followed by ", ...", while
  // exactly ten get no ellipsis.
  for (size_t I = 0; I < ANumbers.size() && I < MaxListedParameters; ++I)
    R += (I > 0 ? ", " : "") + ANumbers[I];
  return ANumbers.size() > MaxListedParameters ? R + ", ..." : R;
}

// A caption as the box shows it: the accelerator mark is no character of the text.
std::string Caption(const std::string& AText)
{
  return RemoveChar(AText, '&');
}

// Restores everything the update changed in the window, on every way out.
class TFwUpdateScope
{
public:
  // Taken right after the technician confirms: it marks the update as running, saves the hourglass
  // state and then sets it, and locks the page control, with the update button passed to the lock.
  TFwUpdateScope(TFormMainPendrix& AWindow)
      : FWindow(AWindow), FHourglass(AWindow.IsHourglass()),
        FLock(AWindow.PC(), AWindow.Control<QWidget>("btnFwUpdate"))
  {
    FWindow.FFwUpdateRunning = true;
    FWindow.SetHourglass(true);
  }
  // Members outlive this body, so the page control lock is released only after the deadline is
  // cleared, the hourglass is restored and the running flag is dropped.
  ~TFwUpdateScope()
  {
    FWindow.FReconnectDeadline = 0;
    FWindow.SetHourglass(FHourglass);
    FWindow.FFwUpdateRunning = false;
  }
  TFwUpdateScope(const TFwUpdateScope&) = delete;
  TFwUpdateScope& operator=(const TFwUpdateScope&) = delete;

private:
  TFormMainPendrix& FWindow;
  bool FHourglass;
  TPageControlLock FLock;
};
} // namespace

// Does nothing when no label of that name exists.
void TFormMainPendrix::SetFwUpdLabelBold(const char* AName, bool ABold)
{
  if (auto* Label = Control<QLabel>(AName))
  {
    QFont F = Label->font();
    F.setBold(ABold);
    Label->setFont(F);
  }
}

// Sets the text and the background together; a QLabel paints its palette's Window colour only with
// autoFillBackground set.
void TFormMainPendrix::SetFwUpdResult(const std::string& AText, const QColor& AColor)
{
  SetControlText("pFwUpdErgebnis", AText);
  if (auto* Panel = Control<QLabel>("pFwUpdErgebnis"))
  {
    QPalette Pal = Panel->palette();
    Pal.setColor(QPalette::Window, AColor);
    Panel->setPalette(Pal);
    Panel->setAutoFillBackground(true);
  }
}

// Returns an invalid QColor when the panel is missing; the "no update" result passes this value
// back, so the panel keeps the colour it already has.
QColor TFormMainPendrix::FwUpdResultColor() const
{
  auto* Panel = Control<QLabel>("pFwUpdErgebnis");
  return Panel ? Panel->palette().color(QPalette::Window) : QColor();
}

void TFormMainPendrix::ClearFwUpdStepFonts()
{
  for (const char* Label : StepLabels)
    SetFwUpdLabelBold(Label, false);
}

// Brings the page back to its state before any update: no box ticked, no label bold, memory-test
// row hidden, empty grey result, and empty panels for both the current and the new firmware.
void TFormMainPendrix::ResetFwUpdStatus()
{
  ClearFwUpdStepFonts();
  for (const char* Box : StepBoxes)
    SetControlChecked(Box, false);
  SetShown("cbFwUpdSpeichertest", false);
  SetShown("lFwUpdSpeichertest", false);
  SetFwUpdResult({}, clBtnFace());
  ShowFwUpdGeraeteInfo({}, {}, {});
  SetShown("pFwUpdFirmwareNeu", false);
  for (const char* Panel : {"pFwUpdTypNeu", "pFwUpdVersionNeu", "pFwUpdBuildNeu"})
    SetControlText(Panel, {});
}

// Called back by the update with a step number: cases 1 to 4 tick that step's box and bold the
// next step's label, cases 5 and 6 only tick a box, and any other number only clears the bold.
void TFormMainPendrix::ShowFwUpdStep(int AStep)
{
  ClearFwUpdStepFonts();
  switch (AStep)
  {
  case 1:
    SetControlChecked("cbFwUpdAktVersionLesen", true);
    SetFwUpdLabelBold("lFwUpdParaSichern", true);
    break;
  case 2:
    SetControlChecked("cbFwUpdParaSichern", true);
    SetFwUpdLabelBold("lFwUpdUebertragen", true);
    break;
  case 3:
    SetControlChecked("cbFwUpdUebertragen", true);
    SetFwUpdLabelBold("lFwUpdFlashen", true);
    break;
  case 4:
    SetControlChecked("cbFwUpdFlashen", true);
    SetFwUpdLabelBold("lFwUpdNeueVerbindung", true);
    break;
  case 5:
    SetControlChecked("cbFwUpdParaRestore", true);
    break;
  case 6:
    SetControlChecked("cbFwUpdNeueVerbindung", true);
    break;
  default:
    break;
  }
}

void TFormMainPendrix::ShowFwUpdGeraeteInfo(const std::string& ATyp, const std::string& AVersion,
                                            const std::string& ABuild)
{
  // The panels are repainted at once, because the update keeps control inside the click handler
  // until it ends.
  SetControlText("pFwUpdTyp", ATyp);
  SetControlText("pFwUpdVersion", AVersion);
  // An empty build string stays empty and does not become the formatter's bare separators.
  SetControlText("pFwUpdBuild", ABuild.empty() ? std::string() : FormatFwBuildDate(ABuild));
  for (const char* Panel : {"pFwUpdTyp", "pFwUpdVersion", "pFwUpdBuild"})
    if (auto* Widget = Control<QWidget>(Panel))
      Widget->repaint();
}

// Reads S as year (4 digits), month, day, hour, minute and second (2 digits each) and writes
// "DD.MM.YYYY hh:mm:ss"; a part that starts past the end of S is empty, so a four-character S
// gives only the year, still with every separator.
std::string TFormMainPendrix::FormatFwBuildDate(const std::string& S)
{
  auto Part = [&S](size_t AFrom, size_t ALen) { return AFrom < S.size() ? S.substr(AFrom, ALen) : std::string(); };
  return Part(6, 2) + "." + Part(4, 2) + "." + Part(0, 4) + " " + Part(8, 2) + ":" + Part(10, 2) + ":" + Part(12, 2);
}

// Builds a path in the program folder from the prefix, the serial number (empty without a device),
// '_', the identification with trailing blanks removed, then '_', the current time stamp and the
// extension.
std::string TFormMainPendrix::FwUpdFileName(const char* APrefix, const char* AExt) const
{
  std::string F;
  if (FDevice)
    FDevice->GetParameterFromAnswer(F, FDevice->FParamNr.FabrikNr);
  // A long identification gives way (then the serial number), so the name fits the file
  // system and the update can start; prefix, time stamp and extension stay whole.
  const QString Name = FittedFileName({QString::fromLatin1(APrefix), FileNamePart(F), QStringLiteral("_"),
                                       FileNamePart(TrimRightChar(GetControlText("EKennung"), ' ')),
                                       ToQString('_' + FormatDateTime("yyyymmddhhnnss", Clock().Now()) + AExt)},
                                      {3, 1});
  return FExeDir + PathBytes(Name);
}

std::string TFormMainPendrix::GetFwUpdParaSaveFileName() const
{
  return FwUpdFileName("ParaSave_FwUpd_", ".tmp");
}

std::string TFormMainPendrix::GetFwUpdRestoreResultFileName() const
{
  return FwUpdFileName("ParaRestoreResult_FwUpd_", ".log");
}

// The folder as the edit shows it, as path bytes; empty when the edit is empty or missing.
std::string TFormMainPendrix::FwUpdFolder() const
{
  const auto* Edit = Control<QLineEdit>("eFwUpdBinVerz");
  return Edit != nullptr ? PathBytes(Edit->text()) : std::string();
}

void TFormMainPendrix::eFwUpdBinVerzChange()
{
  // The info button is usable only while a folder is entered.
  SetControlEnabled("sbtnFwUpdBinInfo", !FwUpdFolder().empty());
}

void TFormMainPendrix::sbtnFwUpdBinVerzClick()
{
  TFileDialogRequest Request;
  Request.Kind = TFileDialogRequest::FolderChoice;
  Request.Title = Txt("Verzeichnis mit Firmwareupdate-Dateien auswählen:");
  const std::string Start = FwUpdFolder();
  // The dialog starts at the entered folder, or at the program folder when none is entered; only
  // an accepted dialog replaces the edit's text.
  Request.Folder = PathQString(Start.empty() ? FExeDir : Start);
  if (TDialogService::FileDialog(this, Request))
    if (auto* Edit = Control<QLineEdit>("eFwUpdBinVerz"))
      Edit->setText(Request.Folder);
}

void TFormMainPendrix::sbtnFwUpdBinInfoClick()
{
  std::string Dir = FwUpdFolder();
  if (Dir.empty())
    return;
  Dir = WithSeparator(Dir);
  // The pattern comes from the firmware file name rule with "*" as one of its parts; fnmatch
  // compares names with it case-insensitively.
  const std::string Mask = GetFirmwareFileName("W", "*", "");
  std::string Text;
  int Listed = 0;
  if (DIR* D = opendir(Dir.c_str()))
  {
    while (dirent* E = readdir(D))
    {
      if (fnmatch(Mask.c_str(), E->d_name, FNM_CASEFOLD) != 0)
        continue;
      // Regular files only: a folder or a FIFO of that name is never opened.
      struct stat St;
      const std::string Name = E->d_name;
      if (stat((Dir + Name).c_str(), &St) != 0 || !S_ISREG(St.st_mode))
        continue;
      // Lets the window handle its events between files, since each listed file is read whole.
      ProcessPendingEvents();
      Text += Listed == 0 ? Latin1("Im ausgewählten Verzeichnis enthaltene Firmwareupdate-Dateien:\r\n\r\n")
                          : std::string("\r\n\r\n");
      Text += PathAsText(Name) + ":" + "\r\n";
      std::string Image;
      // Files larger than FwMaxFileSize are never read.
      if (St.st_size > FwMaxFileSize)
        Text += Latin1("  Datei zu groß (mehr als 10.000.000 Bytes)");
      else if (ReadFwImageFile(Dir + Name, Image) != 0)
        Text += "  Datei kann nicht gelesen werden";
      else
      {
        TFwBinInfo Info;
        GetFwBinInfo(Image, Info);
        // A file of the firmware name that lacks type, version or build date is said to be no
        // image, rather than shown as "Typ: -1" with an empty date.
        if (!IsValidFwImageInfo(Info))
          Text += Latin1("  Keine gültige Firmwareupdate-Datei");
        else
          Text += "  Typ: " + std::to_string(Info.DeviceType) + "\r\n" + "  Version: " +
                  FwVersionText(Info.Version) + "\r\n" + "  Erstellt am: " + FormatFwBuildDate(Info.BuildDate);
      }
      // Unreadable and invalid files count as listed too; after the fifth listed file the text
      // ends with ". . ." and the scan stops.
      if (++Listed == MaxListedFiles)
      {
        Text += "\r\n. . .";
        break;
      }
    }
    closedir(D);
  }
  // With no matching regular file, Text is still empty and is replaced by a single message.
  if (Listed == 0)
    Text = Latin1("Das ausgewählte Verzeichnis enthält keine Firmwareupdate-Dateien !");
  MessageBox(TMsgType::Informationen, TMsgButtons::Ok, Text);
}

// Watches the line after the restart for a memory test: the unit counts as testing while each read
// returns the full 100 bytes. Returns false with the read's error group and code on any error
// other than group 4 code 1; otherwise true, with AMemTest telling whether the test was still
// running when the watch ended.
bool TFormMainPendrix::WatchFwMemoryTest(bool& AMemTest, int32_t& AGroup, int32_t& ACode)
{
  bool& MemTest = AMemTest;
  MemTest = false;
  const int64_t End = Clock().MonotonicMs() + MemTestWatchMs;
  // Ends after 90 s, or at once when the device has no comm object.
  while (Clock().MonotonicMs() < End && FDevice->FCommObj)
  {
    TRueckgabe St;
    FDevice->FCommObj->SendReceive({}, TCharSet{}, 0, MemTestReadTimeout, true, St, FDevice->FLineGone,
                                   MemTestReadBytes);
    // Group 4 code 1 is let through like no error, so such a read is judged only by its length
    // below.
    if (!(St.Fehlergruppe == 0 && St.Fehlercode == 0) && !(St.Fehlergruppe == 4 && St.Fehlercode == 1))
    {
      AGroup = St.Fehlergruppe;
      ACode = St.Fehlercode;
      return false;
    }
    // A short read means the unit's output has stopped: the test is over, its box is ticked and
    // the watch returns true with AMemTest false.
    if (St.Antwort.size() < static_cast<size_t>(MemTestReadBytes))
    {
      MemTest = false;
      SetControlChecked("cbFwUpdSpeichertest", true);
      SetFwUpdLabelBold("lFwUpdSpeichertest", false);
      break;
    }
    // A full read shows the test row in bold and reads again; if the 90 s run out in this state,
    // AMemTest stays true.
    MemTest = true;
    SetShown("cbFwUpdSpeichertest", true);
    SetShown("lFwUpdSpeichertest", true);
    SetFwUpdLabelBold("lFwUpdSpeichertest", true);
  }
  return true;
}

void TFormMainPendrix::btnFwUpdateClick()
{
  // The status is reset before the checks, so a refused start leaves an empty page rather than the
  // last run's result.
  ResetFwUpdStatus();
  const std::string Dir = FwUpdFolder();
  if (Dir.empty())
  {
    MessageBox(TMsgType::Fehler, TMsgButtons::Ok, Latin1("Firmwareupdate-Verzeichnis ist nicht ausgewählt !"));
    return;
  }
  if (MessageBox(TMsgType::Bestaetigung, TMsgButtons::JaNein, Latin1("Firmwareupdate wirklich durchführen ?")) !=
      TMsgResult::Ja)
    return;
  // From here on, the scope holds the page locked and restores the window on every way out of this
  // handler.
  TFwUpdateScope Scope(*this);
  SetControlChecked("cbFwUpdStarten", true);
  SetFwUpdLabelBold("lFwUpdAktVersionLesen", true);

  const bool Tcp = FDevice->FRoute == TDeviceAccess::TRoute::Tcp;
  auto* SerialLine = dynamic_cast<TDSfGSerialCustomCommObj*>(FDevice->FCommObj.get());
  // -1 over TCP, or when the comm object has no serial port; otherwise the COM port number.
  const int32_t LineNr = Tcp || !SerialLine || !SerialLine->Serial ? -1 : SerialLine->Serial->COMPort();
  TAbrufTimeouts Timeouts;
  InitAbrufTimeouts(Timeouts);
  // The update reports step numbers and the unit's firmware data through these callbacks, which
  // fill the status rows and panels while it runs.
  TDSfGAbruf_FwUpdate Abruf(
      LineNr, FDevice->FCommObj.get(), Timeouts, FExeDir, WithSeparator(Dir), [this](int AStep) { ShowFwUpdStep(AStep); },
      [this](const std::string& T, const std::string& V, const std::string& B) { ShowFwUpdGeraeteInfo(T, V, B); }, this);

  const std::string SaveFile = GetFwUpdParaSaveFileName();
  TFwUpdateInfoData Info;
  int32_t Group = 0, Code = 0;
  // On failure the error comes from the update; success with a version and a build date means a
  // new firmware was flashed, and success without them falls through to the "no update" result.
  bool Ok = Abruf.DoFirmwareUpdate(SaveFile, Info);
  if (!Ok)
    Abruf.GetFehler(Group, Code);
  else if (!Info.Version.empty() && !Info.BuildDate.empty())
  {
    // The new type is copied from the current panel; only the version and build date come from
    // Info.
    SetControlText("pFwUpdTypNeu", GetControlText("pFwUpdTyp"));
    SetControlText("pFwUpdVersionNeu", Info.Version);
    SetControlText("pFwUpdBuildNeu", FormatFwBuildDate(Info.BuildDate));
    SetShown("pFwUpdFirmwareNeu", true);
    // What the window holds of the unit now describes the old firmware.
    FDevice->FAnswersPredateFirmware = true;

    // The unit restarts: over a network or modem the link goes and comes back afterwards.
    const bool Reconnect = FDevice->FRoute != TDeviceAccess::TRoute::Serial;
    // Direct line: 5 s; network: 90 s; GPRS group shown: 180 s.
    int Wait = WaitDirectSec;
    if (Reconnect)
    {
      Disconnect();
      Wait = IsShown("gbGPRS") ? WaitGprsSec : WaitNetworkSec;
    }
    // The seconds are divided by 86400, the seconds in a day, to match the scale of the Now value
    // they are added to.
    FReconnectDeadline = Clock().Now() + Wait / 86400.0;
    // The timer handler runs once with the deadline set before the wait; the deadline is cleared
    // right after the wait.
    TimerTimer();
    Delay(static_cast<uint32_t>(Wait) * 1000);
    FReconnectDeadline = 0;
    if (Reconnect)
    {
      // Each failed connect asks whether to try again; a refusal ends the update as error group 4
      // code 4, and no restore is tried.
      while (!FDevice->Connect())
      {
        if (MessageBox(TMsgType::Bestaetigung, TMsgButtons::JaNein,
                       Latin1("Verbindungsaufbau erneut starten, um Geräteparameter wiederherzustellen ?")) ==
            TMsgResult::Ja)
        {
          SetHourglass(true);
          continue;
        }
        Group = 4;
        Code = 4;
        Ok = false;
        break;
      }
      // The connect may have replaced the comm object, so the update is pointed at the current one
      // before the restore.
      Abruf.CommObj = FDevice->FCommObj.get();
    }
    ShowFwUpdStep(6);
    // Bytes left on a serial line from the restart are dropped before the watch reads from it.
    if (auto* Line = dynamic_cast<TDSfGSerialCustomCommObj*>(FDevice->FCommObj.get()); Line && Line->Serial)
      Line->Serial->PurgeBuffers();

    bool MemTest = false;
    // The memory test is watched only over the direct serial route.
    if (Ok && FDevice->FRoute == TDeviceAccess::TRoute::Serial)
      Ok = WatchFwMemoryTest(MemTest, Group, Code);
    const std::string SaveFileLine = "Datei mit gesicherten Parametern:\r\n" + PathAsText(SaveFile);
    const std::string ListTab = Caption(GetControlText("tsParameterliste"));
    // While a memory test is still running, no automatic restore is done: the warning names the
    // parameter list tab and the restore button for a restore by hand, and the result still counts
    // as success.
    if (Ok && MemTest)
      MessageBox(TMsgType::Warnung, TMsgButtons::Ok,
                 Latin1("Das angeschlossene Gerät führt momentan einen Speichertest durch. \r\n\r\nDas automatische "
                        "Rückspeichern der Parameter ist derzeit nicht möglich, kann jedoch nach Ende des "
                        "Speichertests manuell durchgeführt werden (Register '") +
                   ListTab + "' - Schalter '" + Caption(GetControlText("btnParaRestore")) + "').\r\n\r\n" +
                   SaveFileLine);
    else if (Ok)
    {
      SetFwUpdLabelBold("lFwUpdParaRestore", true);
      const std::string ResultFile = GetFwUpdRestoreResultFileName();
      // A failed restore turns the result into an error; the message depends on whether a result
      // file was written (restore partly done, both files named) or not (restore not done at all).
      if (!Abruf.RestoreDfueParameter(SaveFile, ResultFile, ErrorGroupText, ErrorCodeText))
      {
        Abruf.GetFehler(Group, Code);
        Ok = false;
        const std::string Aendern = Caption(GetControlText("btnParaAendern"));
        if (FileExists(ResultFile))
          MessageBox(TMsgType::Fehler, TMsgButtons::Ok,
                     Latin1("Das automatische Rückspeichern der Parameter konnte nicht oder nur unvollständig "
                            "durchgeführt werden !\r\n\r\nEin manuelles Einstellen einzelner Parameter kann "
                            "nachträglich vorgenommen werden (Register '") +
                       ListTab + "' - Schalter '" + Aendern + "').\r\n\r\n" + SaveFileLine + "\r\n\r\n" +
                       "Datei mit Ergebnis der Parameter-Wiederherstellung:\r\n" + PathAsText(ResultFile));
        else
          MessageBox(TMsgType::Fehler, TMsgButtons::Ok,
                     Latin1("Das automatische Rückspeichern der Parameter konnte nicht durchgeführt werden !\r\n\r\n"
                            "Ein manuelles Einstellen der Parameter kann nachträglich einzeln oder für den "
                            "gesamten Parametersatz vorgenommen werden (Register '") +
                       ListTab + "' - Schalter '" + Aendern + "' bzw. ' - Schalter '" +
                       Caption(GetControlText("btnParaRestore")) + "').\r\n\r\n" + SaveFileLine);
      }
      else if (!Abruf.MissingInUnit().empty())
        // Nothing failed, yet the files stayed: the technician must learn why and where.
        MessageBox(TMsgType::Warnung, TMsgButtons::Ok,
                   Latin1("Nicht alle gesicherten Parameter konnten wiederhergestellt werden: die neue Firmware "
                          "kennt ") +
                       (Abruf.MissingInUnit().size() == 1 ? "den Parameter " : "die Parameter ") +
                       NumberList(Abruf.MissingInUnit()) + " nicht.\r\n\r\n" + SaveFileLine +
                       (FileExists(ResultFile)
                            ? "\r\n\r\nDatei mit Ergebnis der Parameter-Wiederherstellung:\r\n" + PathAsText(ResultFile)
                            : std::string()));
    }
  }

  ClearFwUpdStepFonts();
  // Green when a new build date came back; the panel's present colour when the firmware was
  // already current.
  if (Ok && !Info.BuildDate.empty())
    SetFwUpdResult("Firmware-Update erfolgreich", QColor(0, 255, 0));
  else if (Ok)
    SetFwUpdResult(Latin1("Firmware-Version im Gerät ist aktuell (kein Update)"), FwUpdResultColor());
  else
  {
    // An error shows group and code text, coloured yellow for the warning class, red for the error
    // class and button grey for any other class.
    const int32_t Class = GetErrorCodeClass(Group, Code);
    SetFwUpdResult(ErrorGroupText(Group) + ": " + ErrorCodeText(Group, Code),
                   Class == ErrorClassWarning ? QColor(255, 255, 0)
                   : Class == ErrorClassError ? QColor(255, 0, 0)
                                              : clBtnFace());
  }
}
