// The service functions page against the simulated unit over TCP/IP: the telegrams each
// button sends, the memo lines or table rows it shows, the refusals, the declined questions
// and the lost line.
#include "device/device_access.h"
#include "platform/clock.h"
#include "tests/support/sim_commands.h"
#include "tests/ui/shared/line_memo_events.h"
#include "tests/ui/support/qstring_print.h"
#include "tests/ui/support/window_fixture.h"
#include "tools/unit_simulator.h"
#include "ui/pages/service/service_table.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QTreeView>

namespace
{
// Drives the service functions page of the main window against a unit simulator reached over a
// loopback TCP port. Each test clicks page buttons and checks the telegrams the simulator
// recorded, the memo lines or table rows shown, the message boxes and the monitor text. The
// fixture opens the window on the simulator, does one device read, then clears the recorded
// dialogs and commands and notes the monitor length, so a test sees only what its own clicks
// caused. Parameterized suites vary the button, the simulator's knobs and the expected outcome. US
// and RS are the ASCII unit and record separators used to build multi-part answers.
const std::string US = "\x1F", RS = "\x1E";

// Fixture shared by every suite here: it owns the simulator, gives helpers that read the memo,
// table and monitor, and lets a test change the simulator's knobs between clicks.
class ServicePageTest : public WindowTest
{
protected:
  // The simulator starts before the window opens, because the target string needs the TCP port the
  // simulator bound.
  void SetUp() override
  {
    WindowTest::SetUp();
    TSimOptions Options;
    Options.Tcp = true;
    // TCP is switched on in the options before construction, so the simulator is built with a
    // listening port that TcpPort() can report.
    Sim = std::make_unique<TUnitSimulator>(Options);
    std::string Error;
    // A failed start ends SetUp with the simulator's error text, and gtest then skips the test
    // body.
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    const std::string Target = "127.0.0.1:" + std::to_string(Sim->TcpPort());
    // The target is the loopback address joined to the simulator's port with a colon.
    Open({"I", "Simulator", QString::fromStdString(Target), "1234567890123456"});
    Click("BtnStartDevRead");
    // The read must succeed here, so each test starts on a unit that has been read; a fatal
    // failure in SetUp stops the test before its body.
    ASSERT_TRUE(Window->DeviceRead());
    // Clearing the dialogs, the simulator's records and noting the monitor length sets the
    // baseline that Sent(), Dialogs.Shown and MonitorSinceRead() count from.
    Dialogs.Shown.clear();
    Sim->ClearRecords();
    MonitorBefore = Window->GetControlText("memoMonitor").size();
  }
  void TearDown() override
  {
    // The window is destroyed before the simulator it was connected to.
    Window.reset();
    Sim.reset();
  }

  // The commands the unit received since the read, without the prefix.
  std::vector<std::string> Sent() const
  {
    return SimCommands(*Sim);
  }
  // The memo's lines (each ends with a line break).
  QStringList Memo() const
  {
    // The memo's lines are read from its whole text, not from its widget rows.
    QString Text = Window->ControlQText("MemoDPErgebnis");
    // An empty memo returns an empty list; QString::split on an empty string would give {""}, and
    // tests compare against {}.
    if (Text.isEmpty())
      return {};
    EXPECT_TRUE(Text.endsWith('\n'));
    // Dropping the final break before splitting keeps split from adding an empty last entry, so
    // "\nA\n" becomes {"", "A"}, the leading "" being the blank line each function's expected
    // output starts with.
    Text.chop(1);
    return Text.split('\n');
  }
  // What the monitor page received since the read.
  QString MonitorSinceRead() const
  {
    // Skips the characters the monitor held after SetUp's read, so a line written by the read
    // itself cannot satisfy a contains() check.
    return Window->ControlQText("memoMonitor").mid(static_cast<qsizetype>(MonitorBefore));
  }
  // Memo and table share the result area; each check needs one shown and the other hidden, so a
  // state showing both passes neither.
  bool MemoShown() const { return Window->IsShown("MemoDPErgebnis") && !Window->IsShown("lvDPErgebnis"); }
  bool TableShown() const { return !Window->IsShown("MemoDPErgebnis") && Window->IsShown("lvDPErgebnis"); }
  QTreeView* Table() const { return Window->Control<QTreeView>("lvDPErgebnis"); }
  int Rows() const { return Table()->model()->rowCount(); }
  // Returns the cells of one row as display text, left to right.
  QStringList Row(int AIndex) const
  {
    QStringList Cells;
    const QAbstractItemModel* Model = Table()->model();
    // The row bound sits in the loop condition, so an index past the last row yields an empty list
    // instead of asking for invalid indexes: Row(40) on a 40-row table gives {}.
    for (int C = 0; AIndex < Model->rowCount() && C < Model->columnCount(); ++C)
      Cells << Model->index(AIndex, C).data().toString();
    return Cells;
  }
  // Header captions in column order, for comparing the column set a table function builds.
  QStringList Columns() const
  {
    QStringList Captions;
    for (int C = 0; C < Table()->model()->columnCount(); ++C)
      Captions << Table()->model()->headerData(C, Qt::Horizontal).toString();
    return Captions;
  }
  // Copies the current knobs, lets the lambda edit the copy and writes the whole set back, so a
  // test changes only the fields it names and keeps the rest as the simulator had them.
  void ChangeKnobs(const std::function<void(TSimKnobs&)>& AChange)
  {
    TSimKnobs K = Sim->Knobs();
    AChange(K);
    Sim->SetKnobs(K);
  }

  // Created in SetUp with TCP on and destroyed in TearDown after the window.
  std::unique_ptr<TUnitSimulator> Sim;
  // Monitor length in characters just after SetUp's read; MonitorSinceRead() starts there.
  size_t MonitorBefore = 0;
};

// One memo function's expected run: the button, the telegrams in order, a monitor fragment, the
// memo lines and an optional confirmation question.
struct TMemoCase
{
  // Also names the instantiated test through the generator lambda, so it must be unique and
  // contain only letters, digits and underscores.
  const char* Name;
  const char* Button;
  std::vector<std::string> Commands;
  const char* MonitorLine;    // UTF-8
  QStringList Lines;          // the memo after the click
  // Left empty, the test requires that no dialog at all was shown.
  const char* Question = "";  // asked first, answered "Ja"
};
// gtest prints a failing parameter with this; only the name is printed, not the string lists.
void PrintTo(const TMemoCase& C, std::ostream* AOut) { *AOut << C.Name; }

class ServiceMemoFunction : public ServicePageTest, public testing::WithParamInterface<TMemoCase>
{};

// One click per case, then every visible effect of it is checked against the case row.
TEST_P(ServiceMemoFunction, SendsAndShows)
{
  const TMemoCase& C = GetParam();
  Click(C.Button);
  // The whole recorded sequence is compared, so an extra, missing or reordered telegram fails;
  // Generalpolling must send G and then T.
  EXPECT_EQ(Sent(), C.Commands);
  EXPECT_EQ(Memo(), C.Lines);
  EXPECT_TRUE(MemoShown());
  // The fragment is UTF-8 because of umlauts such as in " - Setze Modem zurück"; on failure the
  // monitor text since the read is streamed out.
  EXPECT_TRUE(MonitorSinceRead().contains(QString::fromUtf8(C.MonitorLine))) << MonitorSinceRead().toStdString();
  EXPECT_TRUE(Window->PC()->isEnabled());
  // Testing the first character for zero checks for the empty default question; a function with no
  // question must have shown no dialog at all.
  if (*C.Question == 0)
    EXPECT_TRUE(Dialogs.Shown.empty());
  else
  {
    // ASSERT stops before Shown[0] is read when the count differs, which would otherwise index
    // past the end.
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8(C.Question));
    EXPECT_EQ(Dialogs.Shown[0].Buttons, TMsgButtons::JaNein);
  }
}

// Builds a QStringList from UTF-8 literals so expected lines with umlauts can be written inline.
QStringList U(std::initializer_list<const char*> ALines)
{
  QStringList Result;
  for (const char* Line : ALines)
    Result << QString::fromUtf8(Line);
  return Result;
}

// The expected lines come from the simulator's default answers; the PIN read shows counter 3 and
// copy 0, and the delete case, after its success line, shows both as 0.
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
// The empty prefix and the lambda give names such as ServiceMemoFunction/SendsAndShows/Warmstart.
INSTANTIATE_TEST_SUITE_P(, ServiceMemoFunction, testing::ValuesIn(MemoCases),
                         [](const testing::TestParamInfo<TMemoCase>& I) { return std::string(I.param.Name); });

// Both functions that ask first must send nothing when the question is declined or closed.
TEST_F(ServicePageTest, DeclinedQuestionSendsNothing)
{
  for (const char* Button : {"btnDPStandardparameter", "btnDPWarmstart"})
  {
    SCOPED_TRACE(Button);
    // A queued answer is taken by the next dialog, so each button is clicked once for Nein and
    // once for a box closed without an answer.
    Dialogs.QueueAnswer(TMsgResult::Nein);
    Click(Button);
    Dialogs.QueueAnswer(TMsgResult::None); // closed without an answer
    Click(Button);
  }
  // Two buttons times two answers gives four questions shown; none was accepted, so no telegram,
  // memo line or monitor line may appear.
  EXPECT_EQ(Dialogs.Shown.size(), 4u);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Memo().isEmpty());
  EXPECT_TRUE(MonitorSinceRead().isEmpty());
}

// A function whose telegram the simulator refuses must write its own failure line and stop there.
struct TRefusalCase
{
  const char* Name;
  const char* Button;
  // The telegram the simulator refuses; other telegrams are answered normally, so a function can
  // be made to fail at a later step.
  const char* RefuseFor;
  std::vector<std::string> Commands;
  QStringList Lines;
};
void PrintTo(const TRefusalCase& C, std::ostream* AOut) { *AOut << C.Name; }

class ServiceRefusal : public ServicePageTest, public testing::WithParamInterface<TRefusalCase>
{};

TEST_P(ServiceRefusal, ShowsTheFailureLine)
{
  const TRefusalCase& C = GetParam();
  // RefuseWith is what the simulator answers instead of a normal reply to the telegram named in
  // RefuseFor.
  ChangeKnobs([&](TSimKnobs& K) {
    K.RefuseWith = '?';
    K.RefuseFor = C.RefuseFor;
  });
  Click(C.Button);
  EXPECT_EQ(Sent(), C.Commands);
  EXPECT_EQ(Memo(), C.Lines);
  EXPECT_TRUE(Window->PC()->isEnabled());
}

// The Commands column shows how far each function got: only Teilnehmerliste, refused on T, has G
// before it and keeps the polling success line above its failure. InbetriebnahmeSetzen has its
// success case in CommissioningTimeIsSetToTheDeviceTime with a fixed clock.
const TRefusalCase RefusalCases[] = {
    {"Standardparameter", "btnDPStandardparameter", "P", {"P"},
     U({"", "Standardparameter konnten nicht aktiviert werden !"})},
    {"Modemreset", "btnDPModemreset", "1B211", {"1B211"},
     U({"", "Zurücksetzen des Modems konnte nicht eingeleitet werden !"})},
    {"Warmstart", "btnDPWarmstart", "W", {"W"}, U({"", "Warmstart konnte nicht ausgelöst werden !"})},
    {"Generalpolling", "btnDPGeneralpolling", "G", {"G"}, U({"", "Fehler beim Auslösen des Generalpolling aufgetreten !"})},
    {"Teilnehmerliste", "btnDPGeneralpolling", "T", {"G", "T"},
     U({"", "Generalpolling wurde ausgelöst", "Fehler beim Lesen der DSfG-Teilnehmerliste"})},
    {"InbetriebnahmeLesen", "btnDPInbetrZeitpktLesen", "I0", {"I0"},
     U({"", "Inbetriebnahmezeitpunkt konnte nicht gelesen werden !"})},
    {"InbetriebnahmeSetzen", "btnDPInbetrZeitpktSetzen", "I1", {"I1"},
     U({"", "Inbetriebnahmezeitpunkt konnte nicht gesetzt werden !"})},
    {"PINLesen", "btnDPPIN_FehlerzaehlerLesen", "1B34", {"1B34"},
     U({"", "PIN-Fehlerzähler konnte nicht gelesen werden !"})},
    {"PINLoeschen", "btnDPPIN_FehlerzaehlerLoeschen", "1B34C", {"1B34C"},
     U({"", "PIN-Fehlerzähler konnte nicht gelöscht werden !"})},
    {"Fehlerliste", "btnDPFehlerliste", "F", {"F"}, U({"", "Fehlerliste konnte nicht gelesen und quittiert werden !"})},
    {"Verbindungsstatus", "btnDPVerbStatus", "1B36", {"1B36"},
     U({"", "Verbindungsstatus konnte nicht gelesen werden !"})},
};
// Names come from each case's Name, as for the memo suite.
INSTANTIATE_TEST_SUITE_P(, ServiceRefusal, testing::ValuesIn(RefusalCases),
                         [](const testing::TestParamInfo<TRefusalCase>& I) { return std::string(I.param.Name); });

TEST_F(ServicePageTest, GeneralpollingWithoutMasterRoleSendsNoT)
{
  ChangeKnobs([](TSimKnobs& K) { K.Service.Leitstation = false; });
  Click("btnDPGeneralpolling");
  // G is still sent without the master role; the T read of the participant list is not.
  EXPECT_EQ(Sent(), std::vector<std::string>{"G"});
  EXPECT_EQ(Memo(), U({"", "Generalpolling konnte nicht ausgelöst werden, da DFÜ-Einheit nicht Leitstation ist !"}));
}

// The set command stamps the unit's clock time, not the PC's, and a later read shows the same
// instant.
TEST_F(ServicePageTest, CommissioningTimeIsSetToTheDeviceTime)
{
  // 2026-03-01 12:00:00 on the unit's clock.
  Sim->SetWallClock([] { return int64_t{1772366400}; });
  Click("btnDPInbetrZeitpktSetzen");
  EXPECT_EQ(Sent(), std::vector<std::string>{"I1"});
  EXPECT_EQ(Memo(), U({"", "Neuer Inbetriebnahmezeitpunkt: 01.03.2026 12:00:00"}));
  // The wall clock was replaced by a constant, so the stored knob holds exactly those seconds, and
  // the following I0 read prints them in the same format as the set.
  EXPECT_EQ(Sim->Knobs().Service.Inbetriebnahme, 1772366400u);
  Click("btnDPInbetrZeitpktLesen");
  EXPECT_EQ(Memo().last(), QStringLiteral("Inbetriebnahmezeitpunkt: 01.03.2026 12:00:00"));
}

TEST_F(ServicePageTest, CommissioningTimeThatIsNoHexNumber)
{
  // The unit answers "I" alone: the echo is there, the time is not.
  ChangeKnobs([](TSimKnobs& K) { K.RefuseWith = 'I'; K.RefuseFor = "I0"; });
  // With RefuseWith 'I' for I0 the answer is only the echo, and the memo shows an
  // invalid-timestamp text instead of the function's failure line.
  Click("btnDPInbetrZeitpktLesen");
  EXPECT_EQ(Memo(), U({"", "Inbetriebnahmezeitpunkt: Ungültiger UNIX-Zeitstempel"}));
}

// Reading F clears the simulator's list, so a second read finds it empty.
TEST_F(ServicePageTest, ErrorListIsAcknowledgedByItsRead)
{
  Click("btnDPFehlerliste");
  EXPECT_TRUE(Sim->Knobs().Service.ErrorList.empty());
  Click("btnDPFehlerliste");
  EXPECT_EQ(Sent(), (std::vector<std::string>{"F", "F"}));
  // mid(size - 2) keeps only the second read's blank line and its no-entries line; the first
  // read's lines stay above them.
  EXPECT_EQ(Memo().mid(Memo().size() - 2), U({"", "Die Fehlerliste der DSfG-DFÜ enthielt keine Einträge."}));
}

TEST_F(ServicePageTest, ErrorListWithOnlyPendingErrorsAndMissingTextFiles)
{
  // The unit acknowledged the list on reading it: without the text files nothing is lost.
  Window->FExeDir = Dir.path().toStdString() + "/";
  // FExeDir points at the fixture's directory, where the test puts no error text files, so each
  // letter falls back to "unbekannter Fehler" with the letter itself and no box reports the
  // missing files. "Ab" holds no fatal field and no DSfG word, so only two <A> lines appear.
  ChangeKnobs([](TSimKnobs& K) { K.Service.ErrorList = "Ab"; });
  Click("btnDPFehlerliste");
  EXPECT_EQ(Memo(), U({"", "Die Fehlerliste der DSfG-DFÜ enthielt folgende Einträge:", "<A> unbekannter Fehler A",
                       "<A> unbekannter Fehler b", "", "<A> = anstehender Fehler  <D> = DSfG-Fehler"}));
  EXPECT_TRUE(Dialogs.Shown.empty());
}

// The unit lists a pending error as often as it counts it: each time is a line of the memo.
TEST_F(ServicePageTest, AnErrorListedTwiceShowsTwice)
{
  // Same missing text files as above; "AAb" counts A twice and gives two identical lines in the
  // order the letters came.
  Window->FExeDir = Dir.path().toStdString() + "/";
  ChangeKnobs([](TSimKnobs& K) { K.Service.ErrorList = "AAb"; });
  Click("btnDPFehlerliste");
  EXPECT_EQ(Memo(), U({"", "Die Fehlerliste der DSfG-DFÜ enthielt folgende Einträge:", "<A> unbekannter Fehler A",
                       "<A> unbekannter Fehler A", "<A> unbekannter Fehler b", "",
                       "<A> = anstehender Fehler  <D> = DSfG-Fehler"}));
}

// Answers the unit cleared with their read: whatever it reported must show, never as "no entries".
struct TErrorListCase
{
  // Names the instantiated test, as in the other case tables.
  const char* Name;
  std::string List; // the answer after "F"
  QStringList Lines;
};
void PrintTo(const TErrorListCase& C, std::ostream* AOut) { *AOut << C.Name; }

class ServiceErrorList : public ServicePageTest, public testing::WithParamInterface<TErrorListCase>
{};

TEST_P(ServiceErrorList, ShowsWhatTheUnitReported)
{
  // The case's list replaces the simulator's default list before the read.
  ChangeKnobs([&](TSimKnobs& K) { K.Service.ErrorList = GetParam().List; });
  Click("btnDPFehlerliste");
  EXPECT_EQ(Memo(), GetParam().Lines);
}

// "#108" gives Fehlernummer 1 with value 08; without a US no DSfG word follows, so the no-entries
// line appears and the fatal number still shows. Word 12 is bits 2 and 3 and gives two <D> lines.
// 65537 is 0x10001, and its single expected line matches the low 16 bits, 1. "x5" is no number and
// gives the unreadable-word line.
const TErrorListCase ErrorListCases[] = {
    {"FatalFieldCutShort", "#108",
     U({"", "Es ist ein schwerwiegender Fehler in der DSfG-DFÜ aufgetreten. Bitte informieren Sie den Service der ZTK !",
        "", "Die Fehlerliste der DSfG-DFÜ enthielt keine Einträge.", "Fehlernummer 1: 08"})},
    // A field cut short by the US leaves no pending errors: the word's digits are the word.
    {"FatalFieldReachesTheUs", "#108" + US + "12",
     U({"", "Es ist ein schwerwiegender Fehler in der DSfG-DFÜ aufgetreten. Bitte informieren Sie den Service der ZTK !",
        "", "Die Fehlerliste der DSfG-DFÜ enthielt folgende Einträge:", "Fehlernummer 1: 08",
        "<D> Telegramm zu lang", "<D> Blockprüfung falsch", "", "<A> = anstehender Fehler  <D> = DSfG-Fehler"})},
    {"WordAboveSixteenBits", US + "65537",
     U({"", "Die Fehlerliste der DSfG-DFÜ enthielt folgende Einträge:", "<D> Leitstation nicht vorhanden", "",
        "<A> = anstehender Fehler  <D> = DSfG-Fehler"})},
    {"WordNotANumber", US + "x5",
     U({"", "Die Fehlerliste der DSfG-DFÜ enthielt folgende Einträge:", "<D> DSfG-Fehlerwort nicht lesbar", "",
        "<A> = anstehender Fehler  <D> = DSfG-Fehler"})},
};
// Names come from each case's Name.
INSTANTIATE_TEST_SUITE_P(, ServiceErrorList, testing::ValuesIn(ErrorListCases),
                         [](const testing::TestParamInfo<TErrorListCase>& I) { return std::string(I.param.Name); });

TEST_F(ServicePageTest, ConnectionStatusWithAFurtherWordAndABadWord)
{
  // Six words: modem 0400, four zeros and a sixth word 8001 beyond the five named ones.
  ChangeKnobs([](TSimKnobs& K)
              { K.Service.StatusWords = "0400" + US + "0" + US + "0" + US + "0" + US + "0" + US + "8001"; });
  Click("btnDPVerbStatus");
  // mid(1) drops the blank line. Zero words print as given, "0" without padding, and add no bit
  // lines; the extra word prints as unknown with one line per set bit, 8001 having bits 0 and 15.
  EXPECT_EQ(Memo().mid(1), U({"Modem-Status: 0400", "  Unbekannt", "GPRS-Status: 0", "GSM-Status: 0",
                              "GPRS-Aktion: 0", "DSfG-Anrufstatus: 0", "Unbekannter Verbindungsstatus: 8001",
                              "Unbekannter Status (Bit 0)", "Unbekannter Status (Bit 15)"}));

  // Second run: "zz" as the GPRS word stops decoding after the modem word, so no line follows for
  // it or for the words after it.
  ChangeKnobs([](TSimKnobs& K) { K.Service.StatusWords = "0001" + US + "zz" + US + "0"; });
  Click("btnDPVerbStatus");
  // The memo keeps the first run's lines; its last three are this run's blank line and the modem
  // output.
  EXPECT_EQ(Memo().mid(Memo().size() - 3), U({"", "Modem-Status: 0001", "  CONNECT erkannt - es folgen Daten"}));
  // The bad word is reported in exactly one box, which quotes it.
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8("'zz' ist kein gültiger Hexadezimalwert"));
  EXPECT_TRUE(Window->PC()->isEnabled());
}

// A status word of the size of the whole answer that is no hexadecimal number: the box names
// its beginning.
TEST_F(ServicePageTest, ALongBadStatusWordIsNamedByItsBeginning)
{
  // 100,000 'z' characters make the bad word far longer than a box can show.
  ChangeKnobs([](TSimKnobs& K) { K.Service.StatusWords = "0001" + US + std::string(100000, 'z') + US + "0"; });
  Click("btnDPVerbStatus");
  EXPECT_EQ(Memo().mid(1), U({"Modem-Status: 0001", "  CONNECT erkannt - es folgen Daten"}));
  // The expected text keeps the first 32 characters and appends U+2026, the ellipsis, inside the
  // quotes.
  EXPECT_EQ(Dialogs.Texts(), QStringList{"'" + QString(32, 'z') + QChar(0x2026) +
                                         QString::fromUtf8("' ist kein gültiger Hexadezimalwert")});
  EXPECT_TRUE(Window->PC()->isEnabled());
}

// A screen reader reads the result memo as read-only multi-line text: its name, its lines as
// text, a line and a word at an offset, and the lines the technician selected.
TEST_F(ServicePageTest, ErrorListIsReadFromTheMemoThroughTheAccessibilityInterface)
{
  // This list gives the same memo as the FatalFieldReachesTheUs case, nine lines with blank ones
  // between the parts.
  ChangeKnobs([](TSimKnobs& K) { K.Service.ErrorList = "#108" + US + "12"; });
  Click("btnDPFehlerliste");
  const QStringList Lines =
      U({"", "Es ist ein schwerwiegender Fehler in der DSfG-DFÜ aufgetreten. Bitte informieren Sie den Service der ZTK !",
         "", "Die Fehlerliste der DSfG-DFÜ enthielt folgende Einträge:", "Fehlernummer 1: 08",
         "<D> Telegramm zu lang", "<D> Blockprüfung falsch", "", "<A> = anstehender Fehler  <D> = DSfG-Fehler"});
  // The memo's whole content: the lines joined with breaks plus the final break, which
  // characterCount and text(0, n) must match exactly.
  const QString Text = Lines.join('\n') + '\n';

  auto* MemoWidget = Window->Control<QWidget>("MemoDPErgebnis");
  QAccessibleInterface* Memo = QAccessible::queryAccessibleInterface(MemoWidget);
  ASSERT_NE(Memo, nullptr);
  EXPECT_EQ(Memo->role(), QAccessible::EditableText);
  EXPECT_TRUE(Memo->state().readOnly);
  EXPECT_TRUE(Memo->state().multiLine);
  EXPECT_EQ(Memo->text(QAccessible::Name), QStringLiteral("Ergebnis der Dienstprogramme"));
  QAccessibleTextInterface* Reader = Memo->textInterface();
  ASSERT_NE(Reader, nullptr);
  EXPECT_EQ(Reader->characterCount(), Text.size());
  EXPECT_EQ(Reader->text(0, Reader->characterCount()), Text);

  // Offset of line index 5; Sixth + 6 lies inside "Telegramm" and is used for both the line and
  // the word lookups.
  const int Sixth = static_cast<int>(Text.indexOf(QStringLiteral("<D> Telegramm")));
  int Start = -1, End = -1;
  // A line lookup returns the whole line with its break.
  EXPECT_EQ(Reader->textAtOffset(Sixth + 6, QAccessible::LineBoundary, &Start, &End), Lines[5] + '\n');
  EXPECT_EQ(Start, Sixth);
  // End lies one past the break: Sixth plus the line's length plus one.
  EXPECT_EQ(End, Sixth + Lines[5].size() + 1);
  EXPECT_EQ(Reader->textAfterOffset(Sixth, QAccessible::LineBoundary, &Start, &End), Lines[6] + '\n');
  EXPECT_EQ(Reader->textBeforeOffset(Sixth, QAccessible::LineBoundary, &Start, &End), Lines[4] + '\n');
  EXPECT_EQ(Reader->textAtOffset(Sixth + 6, QAccessible::WordBoundary, &Start, &End), QStringLiteral("Telegramm"));
  // The word starts four characters past the line, after "<D> ".
  EXPECT_EQ(Start, Sixth + 4);

  // Ctrl+A selects all; the interface must then report one selection covering the whole text,
  // final break included.
  QTest::keyClick(MemoWidget, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(Reader->selectionCount(), 1);
  Reader->selection(0, &Start, &End);
  // Selected lines are whole, their line breaks with them, as the screen highlights them.
  EXPECT_EQ(Start, 0);
  // The end is the full text length, so the final break counts as selected.
  EXPECT_EQ(End, Text.size());
  // The screen reader sets the cursor: the line under it becomes the current, selected one.
  Reader->setCursorPosition(Sixth + 2);
  // A cursor set two characters into the line reports Sixth, the line's start, and the following
  // selection is that whole line.
  EXPECT_EQ(Reader->cursorPosition(), Sixth);
  Reader->selection(0, &Start, &End);
  EXPECT_EQ(Reader->text(Start, End), Lines[5] + '\n');
}

// A screen reader hears each service function's result as text inserted at the memo's end,
// where its text interface reads it; the device read that clears the memo removes all it was
// told of, and a refill arrives anew from the start.
TEST_F(ServicePageTest, AResultIsHeardAsInsertedTextAndTheDeviceReadRemovesIt)
{
  // After SetUp's read the memo is empty, so any text heard later comes from this test.
  auto* MemoWidget = Window->Control<QWidget>("MemoDPErgebnis");
  QAccessibleTextInterface* Reader = QAccessible::queryAccessibleInterface(MemoWidget)->textInterface();
  ASSERT_EQ(Reader->characterCount(), 0);
  // Heard records the memo's accessibility events; Of() filters them by type and Events keeps them
  // in order.
  TLineMemoEvents Heard(MemoWidget);
  const auto Inserted = [&] {
    // Each insertion stands where the text told of before ends, and holds what the memo reads there.
    QString Told;
    // Joins the inserted texts in order and checks each against the memo.
    for (const TLineMemoEvents::TEvent& Event : Heard.Of(QAccessible::TextInserted))
    {
      // Each insertion must start where the text heard so far ends, so the pieces form contiguous
      // appends from offset 0.
      EXPECT_EQ(Event.Position, Told.size());
      // The range an event names must read back as the event's text, so a reader asking after the
      // event hears the same words.
      EXPECT_EQ(Reader->text(Event.Position, Event.Position + static_cast<int>(Event.Text.size())), Event.Text);
      Told += Event.Text;
    }
    return Told;
  };
  Click("btnDPInbetrZeitpktLesen");
  Click("btnDPPIN_FehlerzaehlerLesen");
  // Pending events are run before the heard events are counted.
  QApplication::processEvents();
  // Two functions, each a blank line and one result line, give four memo lines.
  ASSERT_EQ(Memo().size(), 4) << Memo().join('|').toStdString();
  // All insertions together must equal the memo text, breaks included, with no removal in between.
  EXPECT_EQ(Inserted(), Memo().join('\n') + '\n');
  EXPECT_TRUE(Heard.Of(QAccessible::TextRemoved).empty());

  // Kept so the removal event can be checked against the whole text the read clears.
  const QString Shown = Window->ControlQText("MemoDPErgebnis");
  Heard.Events.clear();
  Click("BtnStartDevRead");
  ASSERT_TRUE(Window->DeviceRead());
  QApplication::processEvents();
  // The read must give exactly two events: all of the text removed from offset 0, then the caret
  // moved to 0.
  ASSERT_EQ(Heard.Events.size(), 2u);
  EXPECT_EQ(Heard.Events[0].Type, QAccessible::TextRemoved);
  EXPECT_EQ(Heard.Events[0].Position, 0);
  EXPECT_EQ(Heard.Events[0].Text, Shown);
  EXPECT_EQ(Heard.Events[1].Type, QAccessible::TextCaretMoved);
  EXPECT_EQ(Heard.Events[1].Position, 0);
  // The interface reads no characters after the clear.
  EXPECT_EQ(Reader->characterCount(), 0);

  Heard.Events.clear();
  // Both fills are set before any event is processed.
  Window->SetControlText("MemoDPErgebnis", "neu\nzwei");
  Window->SetControlText("MemoDPErgebnis", "drei");
  QApplication::processEvents();
  // The first fill was never told of: the second removes nothing of it.
  ASSERT_EQ(Heard.Events.size(), 1u);
  // Only one event arrives, an insertion, and no removal.
  EXPECT_EQ(Heard.Events[0].Type, QAccessible::TextInserted);
  // The one insertion holds "drei" with the memo's final break, starting at offset 0.
  EXPECT_EQ(Inserted(), QStringLiteral("drei\n"));
}

TEST_F(ServicePageTest, ConnectionLogbookTable)
{
  Click("btnDPVerbindungslogbuch");
  // The logbook is one _T telegram; the table function adds no monitor line before it other than
  // the one checked below.
  EXPECT_EQ(Sent(), std::vector<std::string>{"_T"});
  EXPECT_TRUE(TableShown());
  // The title panel shows the table's name, and the info panel stays hidden for the logbook,
  // unlike the statistics table that fills it.
  EXPECT_TRUE(Window->IsShown("pDPErgebnis"));
  EXPECT_FALSE(Window->IsShown("pDPErgebnisInfo"));
  EXPECT_EQ(Window->GetControlText("pDPErgebnis"), "Verbindungslogbuch");
  EXPECT_EQ(Columns(), U({"Startzeit", "Verbindungsdauer", "Status", "Ordnungsnummer"}));
  // The fourth column, Ordnungsnummer, is 160 pixels wide.
  EXPECT_EQ(Table()->columnWidth(3), 160);
  // The simulator's default logbook has 40 records, one row each.
  ASSERT_EQ(Rows(), 40);
  EXPECT_EQ(Row(0), U({"01.11.2026 00:00:00", "00:00:00", "Anruf erfolgreich", "1001"}));
  EXPECT_EQ(Row(4)[2], QStringLiteral("Anruf abgebrochen"));
  // Row 39, the last, is both current and selected after the load.
  EXPECT_EQ(Table()->currentIndex().row(), 39) << "the last row is selected";
  EXPECT_TRUE(Table()->selectionModel()->isRowSelected(39, {}));
  EXPECT_TRUE(MonitorSinceRead().contains(QStringLiteral(" - Lese Verbindungslogbuch")));

  // A memo function shows the memo again; the next table replaces the last one.
  Click("btnDPModemreset");
  // A memo function hides the table and its title panel again.
  EXPECT_TRUE(MemoShown());
  EXPECT_FALSE(Window->IsShown("pDPErgebnis"));
  // The refusal makes the next logbook read fail after a successful one.
  ChangeKnobs([](TSimKnobs& K) { K.RefuseWith = '?'; K.RefuseFor = "_T"; });
  Click("btnDPVerbindungslogbuch");
  EXPECT_TRUE(TableShown());
  // The refused read still shows the table, now empty of the earlier 40 rows, and reports in a box
  // titled "Fehler" instead of the memo.
  EXPECT_EQ(Rows(), 0);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Verbindungslogbuch konnte nicht gelesen werden !"));
  EXPECT_EQ(Dialogs.Shown[0].Title, QStringLiteral("Fehler"));
  EXPECT_EQ(Memo(), U({"", "Zurücksetzen des Modems wurde eingeleitet"})) << "a table function adds no memo line";
}

// The title above the table is its label: a reader names the table by the table it shows.
TEST_F(ServicePageTest, TheTableIsNamedByItsTitle)
{
  // Each button and the title its table must carry as its accessible name.
  const std::pair<const char*, const char*> Tables[] = {{"btnDPVerbindungslogbuch", "Verbindungslogbuch"},
                                                         {"btnDPTeilnehmerstatistik", "Teilnehmerstatistik"}};
  for (const auto& [Button, Title] : Tables)
  {
    Click(Button);
    ASSERT_TRUE(TableShown()) << Button;
    // Latin-1 is enough here because both titles are ASCII.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Table())->text(QAccessible::Name), QString::fromLatin1(Title));
  }
}

TEST_F(ServicePageTest, ParticipantStatisticsTable)
{
  Click("btnDPTeilnehmerstatistik");
  // The statistics are one TA telegram.
  EXPECT_EQ(Sent(), std::vector<std::string>{"TA"});
  EXPECT_TRUE(TableShown());
  EXPECT_EQ(Window->GetControlText("pDPErgebnis"), "Teilnehmerstatistik");
  EXPECT_TRUE(Window->IsShown("pDPErgebnisInfo"));
  // The info panel shows the count of complete deletions taken from the statistics answer.
  EXPECT_EQ(Window->ControlQText("pDPErgebnisInfo"),
            QString::fromUtf8("Die Teilnehmerliste wurde 7 Mal komplett gelöscht."));
  EXPECT_EQ(Columns(), U({"Busadr.", "Status", "Anz. aktiviert", "Anz. deakt.", "Anz. TA nachein.", "NAK-Pause",
                          "Anz. NAK/Timeouts", "Restzeit NAK-Pause", "Anz. NAK-Pausen"}));
  // Column 6, "Anz. NAK/Timeouts", is 110 pixels wide.
  EXPECT_EQ(Table()->columnWidth(6), 110);
  // The default answer holds 31 participants, one row each.
  ASSERT_EQ(Rows(), 31);
  EXPECT_EQ(Row(0), U({"A", "Aktiv", "3", "2", "0", "Nein", "0", "0s", "0"}));
  EXPECT_EQ(Row(1)[1], QStringLiteral("Nicht aktiv"));
  EXPECT_EQ(Row(5), U({"F", "Aktiv", "4", "3", "2", "Ja", "12", "45s", "0"}));
  // Row 22 holds address W, marked "Busadr. Gerät" in the status column.
  EXPECT_EQ(Row(22), U({"W", "Busadr. Gerät", "5", "4", "1", "Nein", "0", "0s", "2"})) << "the unit's own address";

  ChangeKnobs([](TSimKnobs& K) { K.RefuseWith = '?'; K.RefuseFor = "TA"; });
  Click("btnDPTeilnehmerstatistik");
  // The refused read empties the table and reports in a box, as the logbook does.
  EXPECT_EQ(Rows(), 0);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Teilnehmerstatistik konnte nicht gelesen werden !"));
}

TEST_F(ServicePageTest, GPRSNeedsTCPListenOff)
{
  // The simulated unit listens (parameter 88 = 1): nothing is switched.
  Click("btnDPGPRSVerbAufb");
  // Only B088 is sent: the parameter is read first, and with 88 not 0 the function stops before
  // any 1B36 telegram.
  EXPECT_EQ(Sent(), std::vector<std::string>{"B088"});
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text,
            QString::fromUtf8("Funktion ist nur bei deaktiviertem TCP-Listen möglich (Parameter 88 = 0)"));
  EXPECT_TRUE(Memo().isEmpty());
  // No " - Baue" line reaches the monitor when the check fails.
  EXPECT_TRUE(MonitorSinceRead().indexOf(QStringLiteral(" - Baue")) < 0);

  // A refused read of the parameter.
  ChangeKnobs([](TSimKnobs& K) { K.RefuseWith = '?'; K.RefuseFor = "B088"; K.RefuseCount = 1; });
  // RefuseCount 1 refuses only the next B088; the disconnect button reads the same parameter first
  // and reports the failed read in a second box.
  Click("btnDPGPRSVerbTrennen");
  ASSERT_EQ(Dialogs.Shown.size(), 2u);
  EXPECT_EQ(Dialogs.Shown[1].Text, QStringLiteral("Fehler beim Lesen von Parameter 088"));
  // Two telegrams in all: the first click's B088 and the refused one.
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ServicePageTest, GPRSConnectAndDisconnect)
{
  // With parameter 88 at "+00000" the check passes and the 1B36 telegrams are sent.
  ASSERT_TRUE(Sim->SetParameterValue(88, "+00000"));
  // Each button twice: each click sends B088 and then its 1B36 telegram, G to connect and g to
  // disconnect, and the repeat meets the state the first click left.
  for (const char* Button : {"btnDPGPRSVerbAufb", "btnDPGPRSVerbAufb", "btnDPGPRSVerbTrennen", "btnDPGPRSVerbTrennen"})
    Click(Button);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"B088", "1B36G", "B088", "1B36G", "B088", "1B36g", "B088", "1B36g"}));
  // The repeats add "steht bereits" and "bereits getrennt" lines rather than a box.
  EXPECT_EQ(Memo(), U({"", "GPRS-Verbindungsaufbau wurde eingeleitet", "", "GPRS-Verbindung steht bereits", "",
                       "Trennen der GPRS-Verbindung wurde eingeleitet", "", "GPRS-Verbindung ist bereits getrennt"}));
  // Each of the four clicks logs its monitor line, repeats included.
  EXPECT_EQ(MonitorSinceRead().count(QStringLiteral(" - Baue GPRS-Verbindung auf")), 2);
  EXPECT_EQ(MonitorSinceRead().count(QStringLiteral(" - Trenne GPRS-Verbindung")), 2);
  EXPECT_TRUE(Dialogs.Shown.empty());

  // '!' refuses both 1B36 telegrams while the B088 reads still pass; mid(8) skips the eight lines
  // written above.
  ChangeKnobs([](TSimKnobs& K) { K.RefuseWith = '!'; K.RefuseFor = "1B36"; });
  Click("btnDPGPRSVerbAufb");
  Click("btnDPGPRSVerbTrennen");
  EXPECT_EQ(Memo().mid(8), U({"", "GPRS-Verbindung konnte nicht aufgebaut werden !", "",
                              "GPRS-Verbindung konnte nicht getrennt werden !"}));
}

// A line lost during a service function is reported once by the sender, then the function shows
// its failure (a table function and the GPRS parameter read in their box), and nothing more is
// sent on it.
struct TLostLineCase
{
  // Names the instantiated test, as in the other case tables.
  const char* Name;
  const char* Button;
  std::vector<std::string> Commands;
  QStringList Lines; // what the function added to the memo
  const char* Box;   // the function's failure box, UTF-8; "" none
};
void PrintTo(const TLostLineCase& C, std::ostream* AOut) { *AOut << C.Name; }

class ServiceLostLine : public ServicePageTest, public testing::WithParamInterface<TLostLineCase>
{};

TEST_P(ServiceLostLine, ReportedOnceThenTheFunctionsFailureNothingMoreSent)
{
  const TLostLineCase& C = GetParam();
  // Parameter 88 is 0, so the GPRS case passes its check in principle; the drop hits its B088 read
  // first.
  ASSERT_TRUE(Sim->SetParameterValue(88, "0"));
  // DropMidAnswer makes the simulator break the connection during an answer; the Commands column
  // shows that each function stops at its first telegram.
  ChangeKnobs([](TSimKnobs& K) { K.DropMidAnswer = true; });
  const QString Lost = QStringLiteral("Verbindung wurde unterbrochen");
  Click(C.Button);
  EXPECT_EQ(Sent(), C.Commands);
  // The expected boxes are the loss report first, then the function's own box if it has one.
  QStringList Boxes{Lost};
  if (*C.Box != 0)
    Boxes << QString::fromUtf8(C.Box);
  EXPECT_EQ(Dialogs.Texts(), Boxes);
  EXPECT_EQ(Memo(), C.Lines);
  EXPECT_TRUE(Window->PC()->isEnabled());
  // The next function finds the line gone: it says so, sends nothing and shows its failure.
  const QStringList MemoBefore = Memo();
  // Modemreset after the loss must send nothing, so Sent() stays as it was.
  Click("btnDPModemreset");
  EXPECT_EQ(Sent(), C.Commands);
  EXPECT_EQ(Memo(), MemoBefore + U({"", "Zurücksetzen des Modems konnte nicht eingeleitet werden !"}));
  // Appending Lost expects the next function to show the loss report again, once, before nothing
  // else.
  EXPECT_EQ(Dialogs.Texts(), Boxes << Lost);
  EXPECT_FALSE(MonitorSinceRead().contains(QString::fromUtf8(" - Setze Modem zurück"))) << "not even tried";
}

// Table functions and the GPRS read add no memo lines and fail in a box; Generalpolling and
// Fehlerliste write their failure line to the memo and add no box of their own.
const TLostLineCase LostLineCases[] = {
    {"Generalpolling", "btnDPGeneralpolling", {"G"}, U({"", "Fehler beim Auslösen des Generalpolling aufgetreten !"}), ""},
    {"Verbindungslogbuch", "btnDPVerbindungslogbuch", {"_T"}, {}, "Verbindungslogbuch konnte nicht gelesen werden !"},
    {"Teilnehmerstatistik", "btnDPTeilnehmerstatistik", {"TA"}, {}, "Teilnehmerstatistik konnte nicht gelesen werden !"},
    {"GPRS", "btnDPGPRSVerbAufb", {"B088"}, {}, "Fehler beim Lesen von Parameter 088"},
    {"Fehlerliste", "btnDPFehlerliste", {"F"}, U({"", "Fehlerliste konnte nicht gelesen und quittiert werden !"}), ""},
};
INSTANTIATE_TEST_SUITE_P(, ServiceLostLine, testing::ValuesIn(LostLineCases),
                         [](const testing::TestParamInfo<TLostLineCase>& I) { return std::string(I.param.Name); });

// The table functions and the GPRS pair on a line that is gone already: the one loss report,
// then the function's failure box, and nothing sent.
TEST_F(ServicePageTest, TableAndGPRSFunctionsOnAGoneLineShowTheirFailureAfterTheLossReport)
{
  // A Modemreset click with DropMidAnswer set loses the line before the table and GPRS buttons
  // run.
  ChangeKnobs([](TSimKnobs& K) { K.DropMidAnswer = true; });
  Click("btnDPModemreset");
  // Clearing the records leaves Sent() counting only the clicks in the loop below.
  Sim->ClearRecords();
  const QString Lost = QStringLiteral("Verbindung wurde unterbrochen");
  const QStringList Memo0 = Memo();
  for (const auto& [Button, Box] : {std::pair{"btnDPVerbindungslogbuch", "Verbindungslogbuch konnte nicht gelesen werden !"},
                                    std::pair{"btnDPTeilnehmerstatistik", "Teilnehmerstatistik konnte nicht gelesen werden !"},
                                    std::pair{"btnDPGPRSVerbTrennen", "Fehler beim Lesen von Parameter 088"}})
  {
    SCOPED_TRACE(Button);
    // Dialogs are cleared per button so each check sees exactly its two boxes, the loss report and
    // the function's failure.
    Dialogs.Shown.clear();
    Click(Button);
    EXPECT_EQ(Dialogs.Texts(), (QStringList{Lost, QString::fromUtf8(Box)}));
    EXPECT_TRUE(Window->PC()->isEnabled());
  }
  // No telegram for any of the three, and the memo unchanged, since these functions report only in
  // boxes.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Memo(), Memo0);
}

// Every memo function on a line that is gone already: the one loss report, then its own
// failure line, and nothing sent.
struct TGoneLineCase
{
  // Names the instantiated test, as in the other case tables.
  const char* Name;
  const char* Button;
  const char* Failure; // UTF-8
};
void PrintTo(const TGoneLineCase& C, std::ostream* AOut) { *AOut << C.Name; }

class ServiceOnGoneLine : public ServicePageTest, public testing::WithParamInterface<TGoneLineCase>
{};

TEST_P(ServiceOnGoneLine, ShowsItsFailureAfterTheLossReport)
{
  const TGoneLineCase& C = GetParam();
  ChangeKnobs([](TSimKnobs& K) { K.DropMidAnswer = true; });
  // The first click loses the line and must show exactly one loss report before the baseline is
  // reset.
  Click("btnDPModemreset");
  ASSERT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")});
  Dialogs.Shown.clear();
  Sim->ClearRecords();
  const QStringList MemoBefore = Memo();

  Click(C.Button);
  EXPECT_TRUE(Sent().empty());
  // After the click exactly one box mentions "unterbrochen", and it is the last box shown.
  EXPECT_EQ(Dialogs.Texts().filter(QStringLiteral("unterbrochen")).size(), 1);
  EXPECT_EQ(Dialogs.Texts().last(), QStringLiteral("Verbindung wurde unterbrochen"));
  // The memo gains a blank line and the case's failure line, and nothing else.
  EXPECT_EQ(Memo(), MemoBefore + U({"", C.Failure}));
  EXPECT_TRUE(MemoShown());
  EXPECT_TRUE(Window->PC()->isEnabled());
}

const TGoneLineCase GoneLineCases[] = {
    {"Standardparameter", "btnDPStandardparameter", "Standardparameter konnten nicht aktiviert werden !"},
    {"Modemreset", "btnDPModemreset", "Zurücksetzen des Modems konnte nicht eingeleitet werden !"},
    {"Warmstart", "btnDPWarmstart", "Warmstart konnte nicht ausgelöst werden !"},
    {"Generalpolling", "btnDPGeneralpolling", "Fehler beim Auslösen des Generalpolling aufgetreten !"},
    {"InbetriebnahmeLesen", "btnDPInbetrZeitpktLesen", "Inbetriebnahmezeitpunkt konnte nicht gelesen werden !"},
    {"InbetriebnahmeSetzen", "btnDPInbetrZeitpktSetzen", "Inbetriebnahmezeitpunkt konnte nicht gesetzt werden !"},
    {"PINLesen", "btnDPPIN_FehlerzaehlerLesen", "PIN-Fehlerzähler konnte nicht gelesen werden !"},
    {"PINLoeschen", "btnDPPIN_FehlerzaehlerLoeschen", "PIN-Fehlerzähler konnte nicht gelöscht werden !"},
    {"Fehlerliste", "btnDPFehlerliste", "Fehlerliste konnte nicht gelesen und quittiert werden !"},
    {"Verbindungsstatus", "btnDPVerbStatus", "Verbindungsstatus konnte nicht gelesen werden !"},
};
INSTANTIATE_TEST_SUITE_P(, ServiceOnGoneLine, testing::ValuesIn(GoneLineCases),
                         [](const testing::TestParamInfo<TGoneLineCase>& I) { return std::string(I.param.Name); });

// An answer that passes the size limit is cut and fails the exchange: every function shows its
// own failure, as for a refusal, and nothing of what came. The unit plays a hostile one here,
// answering the FaultAt-th telegram with its echo and then '0' for ever, over the real socket.
struct TCutAnswerCase
{
  // Names the instantiated test, as in the other case tables.
  const char* Name;
  const char* Button;
  int FaultAt; // the function's telegram that gets the endless answer
  std::vector<std::string> Commands;
  QStringList Lines;   // the memo after the click
  const char* Box;     // the error box of a table function or the GPRS check, UTF-8; "" none
};
void PrintTo(const TCutAnswerCase& C, std::ostream* AOut) { *AOut << C.Name; }

class ServiceCutAnswer : public ServicePageTest, public testing::WithParamInterface<TCutAnswerCase>
{};

TEST_P(ServiceCutAnswer, ShowsTheFailureAndNothingOfTheAnswer)
{
  const TCutAnswerCase& C = GetParam();
  // Parameter 88 at "+00000" lets GPRSAufbau pass its check and reach 1B36G, its second telegram.
  ASSERT_TRUE(Sim->SetParameterValue(88, "+00000"));
  ChangeKnobs([&](TSimKnobs& K) {
    // FaultAt counts the function's telegrams from 1; at 2 the first telegram is answered
    // normally, as G for Teilnehmerliste and B088 for GPRSAufbau.
    K.Fault = TSimFault::Endless;
    K.FaultAt = C.FaultAt;
    K.EndlessByte = '0';
  });
  Click(C.Button);
  EXPECT_EQ(Sent(), C.Commands);
  EXPECT_EQ(Memo(), C.Lines);
  // Memo functions must show no "konnte nicht" box, since their failure is the memo line; table
  // functions and the GPRS check must have their box among the texts, which may hold others.
  if (*C.Box == 0)
    EXPECT_TRUE(Dialogs.Texts().filter(QStringLiteral("konnte nicht")).isEmpty()) << Dialogs.Texts().join('|').toStdString();
  else
    EXPECT_TRUE(Dialogs.Texts().contains(QString::fromUtf8(C.Box))) << Dialogs.Texts().join('|').toStdString();
  // No part of the cut answer reaches the table in any case.
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(Window->FDevice->FLineGone) << "a cut answer is no lost line";
  EXPECT_TRUE(Window->PC()->isEnabled());
}

// Each case's Commands ends at the telegram numbered FaultAt, because the cut answer stops the
// function and nothing after it is sent.
const TCutAnswerCase CutAnswerCases[] = {
    {"Standardparameter", "btnDPStandardparameter", 1, {"P"}, U({"", "Standardparameter konnten nicht aktiviert werden !"}), ""},
    {"Modemreset", "btnDPModemreset", 1, {"1B211"}, U({"", "Zurücksetzen des Modems konnte nicht eingeleitet werden !"}), ""},
    {"Generalpolling", "btnDPGeneralpolling", 1, {"G"}, U({"", "Fehler beim Auslösen des Generalpolling aufgetreten !"}), ""},
    {"Teilnehmerliste", "btnDPGeneralpolling", 2, {"G", "T"},
     U({"", "Generalpolling wurde ausgelöst", "Fehler beim Lesen der DSfG-Teilnehmerliste"}), ""},
    {"InbetriebnahmeLesen", "btnDPInbetrZeitpktLesen", 1, {"I0"},
     U({"", "Inbetriebnahmezeitpunkt konnte nicht gelesen werden !"}), ""},
    {"PINLesen", "btnDPPIN_FehlerzaehlerLesen", 1, {"1B34"}, U({"", "PIN-Fehlerzähler konnte nicht gelesen werden !"}), ""},
    {"PINLoeschen", "btnDPPIN_FehlerzaehlerLoeschen", 1, {"1B34C"},
     U({"", "PIN-Fehlerzähler konnte nicht gelöscht werden !"}), ""},
    {"Fehlerliste", "btnDPFehlerliste", 1, {"F"}, U({"", "Fehlerliste konnte nicht gelesen und quittiert werden !"}), ""},
    {"Verbindungsstatus", "btnDPVerbStatus", 1, {"1B36"}, U({"", "Verbindungsstatus konnte nicht gelesen werden !"}), ""},
    {"Verbindungslogbuch", "btnDPVerbindungslogbuch", 1, {"_T"}, {}, "Verbindungslogbuch konnte nicht gelesen werden !"},
    {"Teilnehmerstatistik", "btnDPTeilnehmerstatistik", 1, {"TA"}, {}, "Teilnehmerstatistik konnte nicht gelesen werden !"},
    {"GPRSParameter", "btnDPGPRSVerbAufb", 1, {"B088"}, {}, "Fehler beim Lesen von Parameter 088"},
    {"GPRSAufbau", "btnDPGPRSVerbAufb", 2, {"B088", "1B36G"}, U({"", "GPRS-Verbindung konnte nicht aufgebaut werden !"}), ""},
};
// Names come from each case's Name.
INSTANTIATE_TEST_SUITE_P(, ServiceCutAnswer, testing::ValuesIn(CutAnswerCases),
                         [](const testing::TestParamInfo<TCutAnswerCase>& I) { return std::string(I.param.Name); });

// The technician reads the connection logbook: 3,000 records come whole, the last row as the
// unit wrote it; 200,000 records pass the size limit and end in the function's failure box,
// with no row shown.
TEST_F(ServicePageTest, ConnectionLogbookAsLongAsTheUnitKeepsItOrLonger)
{
  // Builds ARecords records: US between records, RS between a record's four fields, '|' in the
  // status where the table shows a space, and the number after "Nr:" as the last column. Record
  // 2999 has day 4, hour 23, minute 59, duration 00:04:59 and number 1001 + 2999 = 4000, as
  // checked below.
  const auto Logbook = [](int ARecords) {
    std::string Text;
    for (int I = 0; I < ARecords; ++I)
    {
      // The longest record, with the six-digit number 201000 at 200,000 records, is 56 characters,
      // within the 96 bytes with the terminator.
      char Record[96];
      std::snprintf(Record, sizeof(Record), "%02d.11.2026 %02d:%02d:00%c00:%02d:%02d%cAnruf|erfolgreich%cNr:%d",
                    1 + I % 28, I % 24, I % 60, RS[0], I % 5, I % 60, RS[0], RS[0], 1001 + I);
      // US goes before every record but the first, so the text neither starts nor ends with a
      // separator.
      Text += (I > 0 ? US : std::string()) + Record;
    }
    return Text;
  };
  ChangeKnobs([&](TSimKnobs& K) { K.Service.Logbook = Logbook(3000); });
  Click("btnDPVerbindungslogbuch");
  // All 3,000 records arrive as rows, none dropped or merged.
  ASSERT_EQ(Rows(), 3000);
  EXPECT_EQ(Row(2999), U({"04.11.2026 23:59:00", "00:04:59", "Anruf erfolgreich", "4000"}));
  EXPECT_EQ(Table()->currentIndex().row(), 2999);
  EXPECT_TRUE(Dialogs.Shown.empty());

  // 200,000 records of about 56 characters each make roughly 11 million characters.
  ChangeKnobs([&](TSimKnobs& K) { K.Service.Logbook = Logbook(200000); });
  Click("btnDPVerbindungslogbuch");
  // The failed read leaves the table empty and still shown, with only its failure box.
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindungslogbuch konnte nicht gelesen werden !")});
  EXPECT_TRUE(TableShown());
  // The rest of the long answer does not stand in for the next one.
  Click("btnDPModemreset");
  // The next function's memo holds only its own success line.
  EXPECT_EQ(Memo(), U({"", "Zurücksetzen des Modems wurde eingeleitet"}));
}

// A status of a hundred thousand characters is shown as the memo shows a long line: its
// beginning and "…"; the row keeps the whole value.
TEST_F(ServicePageTest, ALongCellIsShownShortenedAndKeptWhole)
{
  // One record of three fields whose status is 100,000 'S' characters.
  ChangeKnobs([](TSimKnobs& K) { K.Service.Logbook = "01.11.2026" + RS + "00:00:01" + RS + std::string(100000, 'S'); });
  Click("btnDPVerbindungslogbuch");
  ASSERT_EQ(Rows(), 1);
  const QString Shown = Row(0)[2];
  // 4097 is 4096 characters of the value plus the ellipsis.
  EXPECT_EQ(Shown.size(), 4097);
  EXPECT_TRUE(Shown.endsWith(QChar(0x2026)));
  // WholeTextRole holds the full 100,000 characters for the same cell.
  EXPECT_EQ(Table()->model()->index(0, 2).data(TServiceTable::WholeTextRole).toString(), QString(100000, 'S'));
}

// Empty parts of the unit's answers are shown, not skipped or read as zero.
TEST_F(ServicePageTest, EmptyRecordGivesItsRowAndEmptyStatusWordEndsTheDecoding)
{
  // US US leaves an empty second word between 0001 and 0.
  ChangeKnobs([](TSimKnobs& K) { K.Service.StatusWords = "0001" + US + US + "0"; });
  Click("btnDPVerbStatus");
  EXPECT_EQ(Memo(), U({"", "Modem-Status: 0001", "  CONNECT erkannt - es folgen Daten"}));
  // The empty word is quoted as '' in the box, and decoding stops after the modem word.
  EXPECT_EQ(Dialogs.Texts(), QStringList{QString::fromUtf8("'' ist kein gültiger Hexadezimalwert")});

  // Two US in a row leave an empty record between a record with date and time and one holding only
  // a date.
  ChangeKnobs([](TSimKnobs& K) { K.Service.Logbook = "01.11.2026" + RS + "00:00:01" + US + US + "02.11.2026"; });
  Click("btnDPVerbindungslogbuch");
  ASSERT_EQ(Rows(), 3);
  // The empty record becomes row 1 with four empty cells; QStringList(4) holds four empty strings.
  EXPECT_EQ(Row(1), QStringList(4));
  EXPECT_EQ(Row(2)[0], QStringLiteral("02.11.2026"));
}
} // namespace
