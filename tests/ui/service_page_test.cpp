// The service functions page against the simulated unit over TCP/IP: the telegrams each
// button sends, the memo lines or table rows it shows, the refusals, the declined questions
// and the lost line.
#include "device/device_access.h"
#include "platform/clock.h"
#include "tests/ui/window_fixture.h"
#include "tools/unit_simulator.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace
{
const std::string US = "\x1F";

class ServicePageTest : public WindowTest
{
protected:
  // Starts the simulator over TCP, connects the window to it on the loopback address and reads the
  // unit once. Then it clears the dialog log and the simulator's telegram records and notes the
  // monitor's length, so each test sees only what its own clicks cause. A failed start or read
  // ends the test here.
  void SetUp() override
  {
    WindowTest::SetUp();
    TSimOptions Options;
    Options.Tcp = true;
    Sim = std::make_unique<TUnitSimulator>(Options);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    const std::string Target = "127.0.0.1:" + std::to_string(Sim->TcpPort());
    // The target is the simulator's loopback address with the port it actually listens on, so
    // parallel runs need no fixed port.
    Open({"I", "Simulator", QString::fromStdString(Target), "1234567890123456"});
    Click("BtnStartDevRead");
    ASSERT_TRUE(Window->DeviceRead());
    Dialogs.Shown.clear();
    Sim->ClearRecords();
    MonitorBefore = Window->GetControlText("memoMonitor").size();
  }
  // The window goes first, while the simulator it is connected to still exists.
  void TearDown() override
  {
    Window.reset();
    Sim.reset();
  }

  // The commands the unit received since the read, without the prefix.
  std::vector<std::string> Sent() const
  {
    // Telegrams whose inner text starts with "YW" lose those two characters, so "YWP" becomes "P"
    // and the cases can list bare commands; any other inner text is kept whole.
    std::vector<std::string> Result;
    for (const TSimTelegram& T : Sim->Telegrams())
      Result.push_back(T.Inner.compare(0, 2, "YW") == 0 ? T.Inner.substr(2) : T.Inner);
    return Result;
  }
  // The memo's lines (each ends with a line break).
  QStringList Memo() const
  {
    QString Text = Window->Control<QPlainTextEdit>("MemoDPErgebnis")->toPlainText();
    // An empty memo gives an empty list, not one empty line.
    if (Text.isEmpty())
      return {};
    EXPECT_TRUE(Text.endsWith('\n'));
    // The final line break is dropped before splitting so there is no empty last entry: "\nA\n"
    // becomes "\nA" and splits to {"", "A"}, which is why the cases' lines start with "".
    Text.chop(1);
    return Text.split('\n');
  }
  // What the monitor page received since the read.
  QString MonitorSinceRead() const
  {
    // Only the text appended after SetUp noted the monitor's length; this relies on the monitor
    // only growing.
    return Window->ControlQText("memoMonitor").mid(static_cast<qsizetype>(MonitorBefore));
  }
  // Exactly one of the two result views must be visible; the table check below is the mirror
  // image.
  bool MemoShown() const { return Window->IsShown("MemoDPErgebnis") && !Window->IsShown("lvDPErgebnis"); }
  bool TableShown() const { return !Window->IsShown("MemoDPErgebnis") && Window->IsShown("lvDPErgebnis"); }
  QTreeWidget* Table() const { return Window->Control<QTreeWidget>("lvDPErgebnis"); }
  QStringList Row(int AIndex) const
  {
    QStringList Cells;
    QTreeWidgetItem* Item = Table()->topLevelItem(AIndex);
    // An index past the last row gives a null item and so an empty list instead of a crash.
    for (int C = 0; Item != nullptr && C < Table()->columnCount(); ++C)
      Cells << Item->text(C);
    return Cells;
  }
  QStringList Columns() const
  {
    QStringList Captions;
    for (int C = 0; C < Table()->columnCount(); ++C)
      Captions << Table()->headerItem()->text(C);
    return Captions;
  }
  // Read, change, write back: knobs the change leaves alone keep their current values.
  void ChangeKnobs(const std::function<void(TSimKnobs&)>& AChange)
  {
    TSimKnobs K = Sim->Knobs();
    AChange(K);
    Sim->SetKnobs(K);
  }

  std::unique_ptr<TUnitSimulator> Sim;
  size_t MonitorBefore = 0;
};

struct TMemoCase
{
  const char* Name;
  const char* Button;
  std::vector<std::string> Commands;
  const char* MonitorLine;    // UTF-8
  QStringList Lines;          // the memo after the click
  // Empty means no question may be asked; otherwise that question is expected and answered "Ja".
  const char* Question = "";  // asked first, answered "Ja"
};

class ServiceMemoFunction : public ServicePageTest, public testing::WithParamInterface<TMemoCase>
{};

TEST_P(ServiceMemoFunction, SendsAndShows)
{
  const TMemoCase& C = GetParam();
  Click(C.Button);
  EXPECT_EQ(Sent(), C.Commands);
  EXPECT_EQ(Memo(), C.Lines);
  EXPECT_TRUE(MemoShown());
  EXPECT_TRUE(MonitorSinceRead().contains(QString::fromUtf8(C.MonitorLine))) << MonitorSinceRead().toStdString();
  // The page control must be usable again once the function has finished.
  EXPECT_TRUE(Window->PC()->isEnabled());
  // Either no dialog at all, or exactly one Ja/Nein question with the case's text.
  if (*C.Question == 0)
    EXPECT_TRUE(Dialogs.Shown.empty());
  else
  {
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8(C.Question));
    EXPECT_EQ(Dialogs.Shown[0].Buttons, TMsgButtons::JaNein);
  }
}

// Turns UTF-8 literals into strings, so lines with umlauts such as "Setze Modem zurück" compare
// correctly.
QStringList U(std::initializer_list<const char*> ALines)
{
  QStringList Result;
  for (const char* Line : ALines)
    Result << QString::fromUtf8(Line);
  return Result;
}

const TMemoCase MemoCases[] = {
    {"Standardparameter", "btnDPStandardparameter", {"P"}, " - Aktiviere Standardparameter",
     U({"", "Standardparameter wurden erfolgreich aktiviert"}), "Standardparameter wirklich aktivieren ?"},
    {"Modemreset", "btnDPModemreset", {"1B211"}, " - Setze Modem zurück",
     U({"", "Zurücksetzen des Modems wurde eingeleitet"})},
    {"Warmstart", "btnDPWarmstart", {"W"}, " - Löse Warmstart aus", U({"", "Warmstart wurde ausgelöst"}),
     "Warmstart wirklich auslösen ?"},
    {"Generalpolling", "btnDPGeneralpolling", {"G", "T"}, " - Löse Generalpolling aus",
     U({"", "Generalpolling wurde ausgelöst", "DSfG-Busteilnehmer: ACFW"})},
    {"InbetriebnahmeLesen", "btnDPInbetrZeitpktLesen", {"I0"}, " - Lese Inbetriebnahmezeitpunkt",
     U({"", "Inbetriebnahmezeitpunkt: 21.12.2017 03:35:57"})},
    {"PINLesen", "btnDPPIN_FehlerzaehlerLesen", {"1B34"}, " - Lese PIN-Fehlerzähler",
     U({"", "PIN-Fehlerzähler: 3  Kopie: 0"})},
    {"PINLoeschen", "btnDPPIN_FehlerzaehlerLoeschen", {"1B34C"}, " - Lösche PIN-Fehlerzähler",
     U({"", "PIN-Fehlerzähler wurde erfolgreich gelöscht", "PIN-Fehlerzähler: 0  Kopie: 0"})},
    {"Verbindungsstatus", "btnDPVerbStatus", {"1B36"}, " - Lese Verbindungsstatus",
     U({"", "Modem-Status: 0002", "  Bereit für Datenübertragung", "GPRS-Status: 0003",
        "  GPRS-Modul, GPRS3, erkannt", "  GPRS-Modus parametriert", "GSM-Status: 000B", "  PIN-Dialog erfolgreich",
        "  Im Heimnetz eingebucht", "  +COPS scheint plausibel", "GPRS-Aktion: 0000", "DSfG-Anrufstatus: 0000"})},
    {"Fehlerliste", "btnDPFehlerliste", {"F"}, " - Lese Fehlerliste",
     U({"", "Es ist ein schwerwiegender Fehler in der DSfG-DFÜ aufgetreten. Bitte informieren Sie den Service der ZTK !",
        "", "Die Fehlerliste der DSfG-DFÜ enthielt folgende Einträge:", "Fehlernummer 1: 0815",
        "Fehlernummer 3: 0042", "<A> Modem antwortet nicht", "<A> DSfG-Bus: Teilnehmer antwortet nicht",
        "<A> unbekannter Fehler Z", "<D> Leitstation nicht vorhanden", "<D> Telegramm zu lang",
        "<D> unbekannter Fehler 32768", "", "<A> = anstehender Fehler  <D> = DSfG-Fehler"})},
};
// The empty prefix and the case's Name give each test its readable name, e.g.
// ServiceMemoFunction.SendsAndShows/Warmstart.
INSTANTIATE_TEST_SUITE_P(, ServiceMemoFunction, testing::ValuesIn(MemoCases),
                         [](const testing::TestParamInfo<TMemoCase>& I) { return std::string(I.param.Name); });
} // namespace
