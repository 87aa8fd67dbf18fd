// What the service page costs to show an answer at the size limit of one exchange: the button
// is clicked in the shown window, the unit's answer comes at once in one piece (a scripted
// line, so no socket or simulated unit adds its own time), and the figure runs until the
// window has painted the result. Each figure stands beside a plain scan of the same bytes in
// the same run (every byte looked at once, the control characters counted): the ratio says
// how far decoding and showing the answer is from the least any parse of it costs. The aim is
// at most 0.5 s and at most 50 times the scan. Beside it: the resident size the result adds,
// the rows or lines shown, and the same click with the exchange also writing the answer to the
// monitor page, as the program does.
//
// The answers: the connection logbook "_T" and the participant statistics "TA" (tables), the
// connection status "1B36" and the error list "F" (memo), each filled with records as the unit
// writes them; then the forms a hostile unit may send instead (empty records, every status bit
// set, one pending error repeated, one field of the whole answer).
//
// Then answers of one long part: a status word of a megabyte that is no hexadecimal number
// (the figure runs until the real error box is up and closed), a logbook record and a
// statistics record with a field of a megabyte, and twenty logbook records with a long status
// each; for the logbook record also the click on its row.
//
// Then copying: Ctrl+A and Ctrl+C after one connection status at the size limit and after
// five, with the resident size before, at the peak and kept after the copy. And what a screen
// reader's questions cost the memo after one such answer, and what telling it of the memo's
// changes costs: the memo answers at the limit shown with accessibility switched on and the
// memo's events recorded where the bridge to a reader would take them, beside the same with
// accessibility off and nobody listening, as a ratio, and the device read's clearing of the
// memo after such an answer, both ways.
//
// Then the technician's run against the simulated unit over TCP/IP: connection logbooks of
// 3,000 and 18,000 records shown whole, and one of 200,000 records, which passes the size
// limit and must end in the function's failure box; the peak resident size of each read.
//
// Plain program: bench_service_page [rounds, default 3] [only the cases whose name holds this]
// (QT_QPA_PLATFORM=offscreen or a desktop)

#include "bench/bench_sim.h"
#include "bench/bench_timing.h"
#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "link/comm_obj.h"
#include "tests/support/scripted_transport.h"
#include "tests/ui/shared/line_memo_events.h"
#include "ui/shared/dialog_service.h"
#include "ui/shared/line_memo.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
volatile size_t Sink = 0;

// The peak resident size since the last ResetPeak.
long PeakKb()
{
  long Peak = 0;
  if (FILE* F = std::fopen("/proc/self/status", "r"))
  {
    char Line[256];
    while (std::fgets(Line, sizeof(Line), F))
      if (std::sscanf(Line, "VmHWM: %ld", &Peak) == 1)
        break;
    std::fclose(F);
  }
  return Peak;
}

void ResetPeak()
{
  if (FILE* F = std::fopen("/proc/self/clear_refs", "w"))
  {
    std::fputs("5", F);
    std::fclose(F);
  }
}

double Since(std::chrono::steady_clock::time_point AStart)
{
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - AStart).count();
}

// The whole answer STX ... ETX of exactly ABytes: AHead, then ARecord over and over (its
// first character the separator, left off the first record), then ATail.
std::string Answer(const std::string& AHead, const std::string& ARecord, const std::string& ATail, size_t ABytes)
{
  std::string T = std::string(1, STX) + AHead;
  T.reserve(ABytes);
  const size_t Room = ABytes - 1 - ATail.size();
  for (bool First = true; T.size() < Room; First = false)
    T.append(ARecord, First ? 1 : 0, Room - T.size());
  return T + ATail + ETX;
}

std::string S(char C) { return std::string(1, C); }

// A logbook answer of ARecords records whose status is AStatusBytes long.
std::string LogbookOfLongStates(int ARecords, size_t AStatusBytes)
{
  std::string T = S(STX) + "_T_" + std::to_string(ARecords) + "_";
  for (int I = 0; I < ARecords; ++I)
    T += (I > 0 ? S(US) : "") + "01.11.2026 10:11:12" + RS + "00:05:17" + RS + std::string(AStatusBytes, 'S') + RS +
         "Nr:" + std::to_string(1000 + I);
  return T + ETX;
}

struct TCase
{
  const char* Name;
  const char* Button;
  std::string Answer;
  // The case raises an error box: the real one is shown and closed as soon as it is up.
  bool RealBox = false;
};

// Closes every message box as soon as it is up, as a technician's click would, while it
// lives; the real box is shown in the meantime.
class TBoxCloser
{
public:
  TBoxCloser()
  {
    TDialogService::SetAnswerer({});
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      {
        ++FClosed;
        Box->done(0);
      }
    });
    FTimer.start(1);
  }
  ~TBoxCloser() { TDialogService::SetAnswerer([](const TMessageRequest&) { return TMsgResult::Ok; }); }
  int Closed() const { return FClosed; }

private:
  QTimer FTimer;
  int FClosed = 0;
};

// The window the cases are shown in, its line to the unit a script.
class TBenchWindow
{
public:
  explicit TBenchWindow(const std::string& AIniFile) : FWindow(QStringList{}, AIniFile)
  {
    FWindow.show();
    WaitExposed(FWindow);
    FWindow.ShowAllTabs();
    FWindow.PC()->setCurrentWidget(FWindow.Control<QWidget>("tsDienstprogramme"));
    auto Line = std::make_unique<TScriptedTransport>(std::string(), FWindow.FDevice->FComLog, "YW");
    FLine = Line.get();
    FWindow.FDevice->FCommObj = std::move(Line);
    FWindow.FDevice->FRoute = TDeviceAccess::TRoute::Tcp;
    FWindow.FDevice->FLineGone = false;
    FLine->Responder = [this](const std::string&) { return TScript{TScriptStep::Piece(0, FAnswer)}; };
  }

  TFormMainPendrix& Window() { return FWindow; }
  void SetAnswer(const std::string& AAnswer) { FAnswer = AAnswer; }

  // Median time of ARounds clicks that each show the case's answer anew, what the first added
  // to the resident size and how many rows or lines it showed. AWithMonitor: the exchange
  // writes the answer to the monitor page too, as in the program; otherwise the figure is the
  // decoding and showing of the answer alone.
  double Measure(const TCase& ACase, int ARounds, bool AWithMonitor, long& AAddedKb, size_t& AShown)
  {
    FAnswer = ACase.Answer;
    FLine->ComLog = AWithMonitor ? FWindow.FDevice->FComLog : nullptr;
    std::vector<double> Times;
    for (int Round = 0; Round < ARounds; ++Round)
    {
      FWindow.SetControlText("MemoDPErgebnis", ""); // each round shows its answer in an empty memo
      ProcessPendingEvents();
      const long Before = CurrentRssKb();
      std::unique_ptr<TBoxCloser> Closer(ACase.RealBox ? new TBoxCloser : nullptr);
      const auto Start = std::chrono::steady_clock::now();
      FWindow.Control<QAbstractButton>(ACase.Button)->click();
      ProcessPendingEvents(); // the window paints what changed
      Times.push_back(Since(Start));
      if (Closer && Closer->Closed() != 1)
        std::printf("  (%d Meldungen statt einer)\n", Closer->Closed());
      if (Round == 0)
      {
        AAddedKb = CurrentRssKb() - Before;
        auto* Table = FWindow.Control<QAbstractItemView>("lvDPErgebnis");
        AShown = FWindow.IsShown("lvDPErgebnis") ? static_cast<size_t>(Table->model()->rowCount())
                                                 : FWindow.Control<TLineMemo>("MemoDPErgebnis")->LineCount();
      }
    }
    std::sort(Times.begin(), Times.end());
    return Times[Times.size() / 2];
  }

private:
  TFormMainPendrix FWindow;
  TScriptedTransport* FLine = nullptr;
  std::string FAnswer;
};

void Report(const char* AWhat, size_t ABytes, double AMs, double AScanMs, long AAddedKb, size_t AShown,
            double AWithMonitorMs)
{
  const double Ratio = AScanMs > 0 ? AMs / AScanMs : 0.0;
  std::printf("%-42s %8zu Bytes %7.1f ms   Basis: Durchlauf derselben Bytes %6.3f ms   Verhältnis %6.1f   "
              "Speicher +%4ld MB   %8zu Zeilen   mit Monitor %7.1f ms%s%s\n",
              AWhat, ABytes, AMs, AScanMs, Ratio, AAddedKb / 1024, AShown, AWithMonitorMs,
              AMs <= 500.0 && AWithMonitorMs <= 500.0 ? "" : "   (über 0,5 s)", Ratio <= 50.0 ? "" : "   (über 50x)");
}

std::vector<TCase> Cases(size_t ALimit)
{
  // Records as the unit writes them.
  const std::string Logbook = S(US) + "01.11.2026 10:11:12" + RS + "00:05:17" + RS + "Anruf|erfolgreich" + RS + "Nr:1017";
  const std::string Participant =
      S(RS) + "AA" + US + "3" + US + "2" + US + "0" + US + "0" + US + "0" + US + "0" + US + "0";
  const std::string Pending = "AbZ";
  std::vector<TCase> Result = {
      {"Verbindungslogbuch \"_T\"", "btnDPVerbindungslogbuch", Answer("_T_20000_", Logbook, "", ALimit)},
      {"Teilnehmerstatistik \"TA\"", "btnDPTeilnehmerstatistik", Answer("T", Participant, S(RS) + "7", ALimit)},
      {"Verbindungsstatus \"1B36\"", "btnDPVerbStatus", Answer("1B36", S(US) + "0003", "", ALimit)},
      {"Fehlerliste \"F\"", "btnDPFehlerliste",
       Answer("F#10815#30042", Pending, S(US) + "32773", ALimit)},
      // What a hostile unit may send instead: a row per separator, sixteen lines per word.
      {"Verbindungslogbuch, nur leere Einträge", "btnDPVerbindungslogbuch", Answer("_T_0_", S(US) + S(US), "", ALimit)},
      {"Teilnehmerstatistik, nur leere Einträge", "btnDPTeilnehmerstatistik", Answer("TA", S(RS) + S(RS), "7", ALimit)},
      {"Verbindungsstatus, alle Bits gesetzt", "btnDPVerbStatus", Answer("1B36", S(US) + "FFFF", "", ALimit)},
      {"Fehlerliste, ein Fehler immer wieder", "btnDPFehlerliste", Answer("F", "A", S(US) + "65535", ALimit)},
      // One line or caption of the whole answer.
      {"PIN-Fehlerzähler, eine lange Zeile", "btnDPPIN_FehlerzaehlerLesen", Answer("1B34", "3", "", ALimit)},
      {"Teilnehmerstatistik, lange Infozeile", "btnDPTeilnehmerstatistik", Answer("TA", "7", "", ALimit)},
      // One part of the whole answer where the unit sends a word or a field.
      {"Verbindungsstatus, ein Wort ohne Hexzahl", "btnDPVerbStatus", Answer("1B36", "zz", "", ALimit), true},
      {"Verbindungslogbuch, ein Feld von 1 MB", "btnDPVerbindungslogbuch",
       Answer("_T_1_01.11.2026" + S(RS) + "00:05:17" + S(RS), "xx", S(RS) + "Nr:1", ALimit)},
      {"Teilnehmerstatistik, ein Feld von 1 MB", "btnDPTeilnehmerstatistik",
       Answer("TAA" + S(US) + "3" + S(US), "22", S(RS) + "7", ALimit)},
      {"Verbindungslogbuch, 20 Status von 50 KB", "btnDPVerbindungslogbuch", LogbookOfLongStates(20, 50 * 1024)},
  };
  return Result;
}

// What the technician waits for when clicking the first row of the table shown.
double ClickFirstRow(TFormMainPendrix& AWindow)
{
  auto* Table = AWindow.Control<QAbstractItemView>("lvDPErgebnis");
  if (Table == nullptr || Table->model()->rowCount() == 0)
    return 0.0;
  Table->clearSelection();
  ProcessPendingEvents();
  const QPoint At = Table->visualRect(Table->model()->index(0, 2)).center();
  const auto Start = std::chrono::steady_clock::now();
  for (const QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
  {
    QMouseEvent Event(Type, At, Table->viewport()->mapToGlobal(At), Qt::LeftButton,
                      Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Table->viewport(), &Event);
  }
  ProcessPendingEvents();
  return Since(Start);
}

// What a screen reader costs the memo after one connection status at the size limit: the
// question for the length, then a thousand lines read by their offsets (the first builds the
// index of line starts), beside building the whole text once.
void ScreenReaderAfterStatusAnswer(TBenchWindow& AWindow, const std::string& AAnswer)
{
  TFormMainPendrix& Window = AWindow.Window();
  Window.SetControlText("MemoDPErgebnis", "");
  AWindow.SetAnswer(AAnswer);
  Window.Control<QAbstractButton>("btnDPVerbStatus")->click();
  ProcessPendingEvents();
  auto* Memo = Window.Control<TLineMemo>("MemoDPErgebnis");
  QAccessibleTextInterface* Reader = QAccessible::queryAccessibleInterface(Memo)->textInterface();
  auto Start = std::chrono::steady_clock::now();
  const int Length = Reader->characterCount();
  const double FirstMs = Since(Start);
  const long Before = CurrentRssKb();
  Start = std::chrono::steady_clock::now();
  size_t Read = 0;
  for (int I = 0; I < 1000; ++I)
  {
    int From = 0, To = 0;
    Read += static_cast<size_t>(
        Reader->textAtOffset(static_cast<int>(static_cast<long long>(Length) * I / 1000), QAccessible::LineBoundary,
                             &From, &To)
            .size());
  }
  const double LinesMs = Since(Start);
  const long IndexKb = CurrentRssKb() - Before;
  Start = std::chrono::steady_clock::now();
  Sink = Sink + static_cast<size_t>(Memo->ToPlainText().size());
  const double WholeMs = Since(Start);
  std::printf("Bildschirmleser nach 1 Verbindungsstatus an der Grenze (%zu Zeilen, %d Zeichen): Länge %.1f ms, "
              "1000 Zeilen %.1f ms (%zu Zeichen; Zeilenindex +%ld MB); Basis: ganzer Text einmal %.0f ms\n",
              Memo->LineCount(), Length, FirstMs, LinesMs, Read, IndexKb / 1024, WholeMs);
  Window.SetControlText("MemoDPErgebnis", "");
  ProcessPendingEvents();
}

// The characters the memo's events heard carry.
size_t CharsOf(const TLineMemoEvents& AHeard)
{
  size_t Chars = 0;
  for (const TLineMemoEvents::TEvent& Event : AHeard.Events)
    Chars += static_cast<size_t>(Event.Text.size());
  return Chars;
}

TLineMemo* ResultMemo(TBenchWindow& AWindow)
{
  return AWindow.Window().Control<TLineMemo>("MemoDPErgebnis");
}

// The median time of ARounds clearings of the memo after ACase's answer, with or without
// the memo's events heard, and the peak resident size above the one before the clearing.
double ClearAfter(TBenchWindow& AWindow, const TCase& ACase, int ARounds, bool AHeard, long& APeakAddedKb)
{
  std::vector<double> Times;
  APeakAddedKb = 0;
  for (int Round = 0; Round < ARounds; ++Round)
  {
    long Added = 0;
    size_t Shown = 0;
    AWindow.Measure(ACase, 1, false, Added, Shown);
    std::unique_ptr<TLineMemoEvents> Heard(AHeard ? new TLineMemoEvents(ResultMemo(AWindow)) : nullptr);
    ProcessPendingEvents();
    ResetPeak();
    const long Before = CurrentRssKb();
    const auto Start = std::chrono::steady_clock::now();
    AWindow.Window().SetControlText("MemoDPErgebnis", "");
    ProcessPendingEvents();
    Times.push_back(Since(Start));
    APeakAddedKb = std::max(APeakAddedKb, PeakKb() - Before);
  }
  std::sort(Times.begin(), Times.end());
  return Times[Times.size() / 2];
}

// The memo answers at the limit shown and cleared with the memo's events heard and without.
void AppendHeardAndUnheard(TBenchWindow& AWindow, const std::vector<TCase>& ACases, int ARounds)
{
  for (const char* Name : {"Verbindungsstatus, alle Bits gesetzt", "Fehlerliste, ein Fehler immer wieder",
                           "PIN-Fehlerzähler, eine lange Zeile"})
  {
    const auto Case = std::find_if(ACases.begin(), ACases.end(), [&](const TCase& C) { return C.Name == std::string(Name); });
    if (Case == ACases.end())
      continue;
    long AddedKb = 0;
    size_t Shown = 0;
    AWindow.Measure(*Case, 1, false, AddedKb, Shown); // warms up, so neither figure pays for the first
    const double Unheard = AWindow.Measure(*Case, ARounds, false, AddedKb, Shown);
    double Heard = 0;
    size_t Events = 0, Chars = 0;
    {
      TLineMemoEvents Listener(ResultMemo(AWindow));
      Heard = AWindow.Measure(*Case, ARounds, false, AddedKb, Shown);
      Events = Listener.Events.size();
      Chars = CharsOf(Listener);
    }
    std::printf("Anhängen mit Ereignissen: %-38s %7.1f ms   Basis: ohne Ereignisse %7.1f ms   Verhältnis %5.2f   "
                "(%zu Zeilen; %zu Ereignisse mit %zu Zeichen in %d Runden samt Leeren)\n",
                Name, Heard, Unheard, Unheard > 0 ? Heard / Unheard : 0.0, Shown, Events, Chars, ARounds);
    long UnheardKb = 0, HeardKb = 0;
    const double ClearUnheard = ClearAfter(AWindow, *Case, ARounds, false, UnheardKb);
    const double ClearHeard = ClearAfter(AWindow, *Case, ARounds, true, HeardKb);
    std::printf("Leeren mit Ereignissen:   %-38s %7.1f ms   Basis: ohne Ereignisse %7.1f ms   Verhältnis %5.2f   "
                "Speicherspitze +%ld MB (ohne +%ld MB)\n",
                Name, ClearHeard, ClearUnheard, ClearUnheard > 0 ? ClearHeard / ClearUnheard : 0.0, HeardKb / 1024,
                UnheardKb / 1024);
  }
}

// Ctrl+A and Ctrl+C in the memo after AAnswers connection statuses at the size limit: the time
// and the resident size before, at the peak and kept after.
void CopyAfterStatusAnswers(TBenchWindow& AWindow, const std::string& AAnswer, int AAnswers)
{
  TFormMainPendrix& Window = AWindow.Window();
  Window.SetControlText("MemoDPErgebnis", "");
  AWindow.SetAnswer(AAnswer);
  for (int I = 0; I < AAnswers; ++I)
    Window.Control<QAbstractButton>("btnDPVerbStatus")->click();
  ProcessPendingEvents();
  auto* Memo = Window.Control<TLineMemo>("MemoDPErgebnis");
  QApplication::clipboard()->clear();
  ProcessPendingEvents();
  ResetPeak();
  const long Before = CurrentRssKb();
  const auto Start = std::chrono::steady_clock::now();
  for (const int Key : {Qt::Key_A, Qt::Key_C})
  {
    QKeyEvent Press(QEvent::KeyPress, Key, Qt::ControlModifier);
    QApplication::sendEvent(Memo, &Press);
  }
  ProcessPendingEvents();
  const double Took = Since(Start);
  const long Peak = PeakKb();
  const long After = CurrentRssKb();
  // Read last: the text handed out may be a copy of its own.
  const qsizetype Chars = QApplication::clipboard()->text().size();
  std::printf("Kopieren nach %d Verbindungsstatus an der Grenze (%zu Zeilen): %.0f ms, %lld Zeichen; "
              "Speicher vorher %ld MB, Spitze %ld MB, danach %ld MB\n",
              AAnswers, Memo->LineCount(), Took, static_cast<long long>(Chars), Before / 1024, Peak / 1024,
              After / 1024);
  QApplication::clipboard()->clear();
  Window.SetControlText("MemoDPErgebnis", "");
  ProcessPendingEvents();
}

// The technician's run: the logbook read from the simulated unit over TCP/IP.
void TechniciansRun(const std::string& AIniFile)
{
  TUnitSimulator Sim(BenchSimOptions(true, {}));
  if (!StartBenchSim(Sim))
    return;
  std::vector<std::string> Boxes;
  TDialogService::SetAnswerer([&](const TMessageRequest& ARequest) {
    Boxes.push_back(ARequest.Text.toStdString());
    return TMsgResult::Ok;
  });
  const std::string Target = "127.0.0.1:" + std::to_string(Sim.TcpPort());
  TFormMainPendrix Window(QStringList{"I", "Simulator", QString::fromStdString(Target), "1234567890123456"},
                          AIniFile);
  Window.show();
  WaitExposed(Window);
  Window.BtnStartDevReadClick();
  if (!Window.DeviceRead())
  {
    std::printf("Techniker-Lauf: Gerät nicht gelesen\n");
    return;
  }
  Window.PC()->setCurrentWidget(Window.Control<QWidget>("tsDienstprogramme"));
  auto* Table = Window.Control<QAbstractItemView>("lvDPErgebnis");
  for (const int Records : {3000, 18000, 200000})
  {
    TSimKnobs K = Sim.Knobs();
    K.Service.Logbook.clear();
    for (int I = 0; I < Records; ++I)
    {
      char Record[96];
      std::snprintf(Record, sizeof(Record), "%02d.11.2026 %02d:%02d:%02d%c00:%02d:%02d%cAnruf|erfolgreich%cNr:%d",
                    1 + I % 28, I % 24, I % 60, (I * 7) % 60, RS, I % 5, (I * 17) % 60, RS, RS, 1001 + I);
      if (I > 0)
        K.Service.Logbook += US;
      K.Service.Logbook += Record;
    }
    const size_t Bytes = K.Service.Logbook.size();
    Sim.SetKnobs(K);
    K.Service.Logbook.clear();
    K.Service.Logbook.shrink_to_fit();
    Boxes.clear();
    ProcessPendingEvents();
    ResetPeak();
    const long Before = CurrentRssKb();
    const auto Start = std::chrono::steady_clock::now();
    Window.Control<QAbstractButton>("btnDPVerbindungslogbuch")->click();
    ProcessPendingEvents();
    const double Took = Since(Start);
    const int Rows = Table != nullptr && Table->model() != nullptr ? Table->model()->rowCount() : -1;
    std::printf("Techniker-Lauf: Verbindungslogbuch mit %d Einträgen (%zu Bytes): %.0f ms, %d Zeilen, %s; "
                "Speicher vorher %ld MB, Spitze %ld MB\n",
                Records, Bytes, Took, Rows, Boxes.empty() ? "keine Meldung" : ("Meldung \"" + Boxes[0] + "\"").c_str(),
                Before / 1024, PeakKb() / 1024);
  }
  TDialogService::SetAnswerer([](const TMessageRequest&) { return TMsgResult::Ok; });
}
} // namespace

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  QTemporaryDir Dir;
  const std::string IniFile = Dir.filePath(QStringLiteral("pendrix.ini")).toStdString();
  // Boxes the cases may raise are answered at once.
  TDialogService::SetAnswerer([](const TMessageRequest&) { return TMsgResult::Ok; });

  const std::string Only = argc > 2 ? argv[2] : "";
  std::printf("Größengrenze einer Antwort: %zu Bytes\n", TCommObj::MaxAnswerSize);
  if (Only.empty())
    TechniciansRun(IniFile);
  {
    TBenchWindow Window(IniFile);
    for (const TCase& Case : Cases(TCommObj::MaxAnswerSize))
    {
      if (std::string(Case.Name).find(Only) == std::string::npos)
        continue;
      long AddedKb = 0;
      size_t Shown = 0;
      const double Ms = Window.Measure(Case, Rounds, false, AddedKb, Shown);
      long MonitorKb = 0;
      size_t MonitorShown = 0;
      const double WithMonitorMs = Window.Measure(Case, Rounds, true, MonitorKb, MonitorShown);
      const double ScanMs = MedianMs(std::max(Rounds, 5), [&] { Sink = Sink + PlainScan(Case.Answer); });
      Report(Case.Name, Case.Answer.size(), Ms, ScanMs, AddedKb, Shown, WithMonitorMs);
      if (std::string(Case.Name) == "Verbindungslogbuch, ein Feld von 1 MB")
        std::printf("%-42s Klick auf die Zeile %7.1f ms\n", Case.Name, ClickFirstRow(Window.Window()));
    }
    if (Only.empty() || std::string("Kopieren").find(Only) != std::string::npos)
    {
      const std::string Status = Answer("1B36", S(US) + "FFFF", "", TCommObj::MaxAnswerSize);
      CopyAfterStatusAnswers(Window, Status, 1);
      CopyAfterStatusAnswers(Window, Status, 5);
    }
    if (Only.empty() || std::string("Bildschirmleser").find(Only) != std::string::npos)
    {
      ScreenReaderAfterStatusAnswer(Window, Answer("1B36", S(US) + "FFFF", "", TCommObj::MaxAnswerSize));
      AppendHeardAndUnheard(Window, Cases(TCommObj::MaxAnswerSize), Rounds);
    }
  }
  return 0;
}
