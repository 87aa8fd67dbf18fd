// The window frame: status bar and lamp, monitor page, connection-lost report, the wizard's
// navigation, the offline question, the clock and the end page.
#include "tests/support/virtual_clock.h"
#include "tests/ui/support/accessible_event_spy.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "tests/ui/support/window_fixture.h"
#include "ui/window/pendrix_application.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextBlock>
#include <QScrollBar>
#include <QTest>

TEST_F(WindowTest, StatusLampAndTexts)
{
  Open();
  // The neutral lamp colour is the palette's button colour, not a fixed value.
  const QColor Neutral = Window->palette().color(QPalette::Button);
  // State 1 gives green and 2 gives red; 0 and any other value, here 7 and -1, give the neutral
  // colour.
  const std::pair<int, QColor> Lamps[] = {
      {1, QColor(0, 128, 0)}, {2, QColor(255, 0, 0)}, {0, Neutral}, {2, QColor(255, 0, 0)}, {7, Neutral}, {-1, Neutral}};
  for (const auto& [State, Color] : Lamps)
  {
    Window->SetStatusLamp(State);
    EXPECT_EQ(Window->FLampColor, Color) << State;
  }
  // The lamp is painted into the first panel.
  Window->SetStatusLamp(1);
  // The grab renders the bar, and the pixel at the centre of the first panel must be the lamp's
  // green.
  const QImage Shot = Window->StatusBar()->grab().toImage();
  EXPECT_EQ(QColor(Shot.pixel(Window->StatusBar()->PanelRect(0).center())), QColor(0, 128, 0));

  Window->SetStatusConnection("COM3");
  Window->SetStatusPortSettings("115200 8 N 1");
  EXPECT_EQ(Window->StatusBar()->PanelText(1), QStringLiteral(" COM3"));
  EXPECT_EQ(Window->StatusBar()->PanelText(2), QStringLiteral(" 115200 8 N 1"));
  Window->SetStatusConnection("");
  // An empty connection clears the panel instead of leaving the leading blank alone.
  EXPECT_EQ(Window->StatusBar()->PanelText(1), QString()) << "no lone blank";
}

TEST_F(WindowTest, ConnectionLostClearsTheBarAndSaysSo)
{
  Open();
  Window->SetStatusLamp(1);
  Window->SetStatusConnection("127.0.0.1:5000");
  Window->SetStatusPortSettings("x");
  // Lamp, connection and port settings are all set first, so the check shows that the report
  // resets each of them and raises exactly one error box.
  Window->ReportConnectionLost();
  EXPECT_EQ(Window->FLampColor, Window->palette().color(QPalette::Button));
  EXPECT_TRUE(Window->StatusBar()->PanelText(1).isEmpty());
  EXPECT_TRUE(Window->StatusBar()->PanelText(2).isEmpty());
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Verbindung wurde unterbrochen"));
  EXPECT_EQ(Dialogs.Shown[0].Title, QStringLiteral("Fehler"));
  EXPECT_EQ(Dialogs.Shown[0].Buttons, TMsgButtons::Ok);
}

namespace
{
// The first interface of role ARole under AReader, as a reader walks the window.
QAccessibleInterface* FindRole(QAccessibleInterface* AReader, QAccessible::Role ARole)
{
  // Depth-first, parent before children, returning the first match. A null child ends its own
  // branch through the check here.
  if (AReader == nullptr || AReader->role() == ARole)
    return AReader;
  for (int I = 0; I < AReader->childCount(); ++I)
    if (QAccessibleInterface* Found = FindRole(AReader->child(I), ARole))
      return Found;
  return nullptr;
}
} // namespace

// A reader finds a status bar of three texts: the lamp, named "Status", tells its state in
// words as its description, and the connection and the line settings read as their texts.
// Each change is announced; setting the same state again is none.
TEST_F(WindowTest, TheStatusBarReadsItsLampInWordsAndItsTextsAsText)
{
  Open();
  // The window is shown and exposed first, so its accessible tree is complete before it is walked.
  Window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  QAccessibleInterface* Bar = FindRole(QAccessible::queryAccessibleInterface(Window.get()), QAccessible::StatusBar);
  ASSERT_NE(Bar, nullptr);
  // Child order is lamp, connection, port settings, matching the three panels.
  ASSERT_EQ(Bar->childCount(), 3);
  QAccessibleInterface* Lamp = Bar->child(0);
  QAccessibleInterface* Connection = Bar->child(1);
  QAccessibleInterface* Port = Bar->child(2);
  EXPECT_EQ(Lamp->role(), QAccessible::StaticText);
  EXPECT_EQ(Lamp->text(QAccessible::Name), QStringLiteral("Status"));
  EXPECT_EQ(Lamp->text(QAccessible::Description), QStringLiteral("Neutral: kein Leseergebnis"));

  // The spy starts after the initial check, so only the changes below are recorded.
  TAccessibleEventSpy Spy;
  // Going from 0 back to 1 counts as a change, and 7 reads as neutral just like 0.
  const std::pair<int, const char*> States[] = {{1, "Grün: Gerät gelesen"},
                                                {2, "Rot: Lesen des Geräts fehlgeschlagen"},
                                                {0, "Neutral: kein Leseergebnis"},
                                                {1, "Grün: Gerät gelesen"},
                                                {7, "Neutral: kein Leseergebnis"}};
  std::vector<QString> Announced;
  for (const auto& [State, Words] : States)
  {
    Window->SetStatusLamp(State);
    EXPECT_EQ(Lamp->text(QAccessible::Description), QString::fromUtf8(Words)) << State;
    Announced.push_back(QString::fromUtf8(Words));
  }
  // Setting 0 after 7 keeps the same neutral words, so no sixth announcement is expected.
  Window->SetStatusLamp(0);
  EXPECT_EQ(Spy.DescriptionsOf(Lamp), Announced) << "each change once, no repeat";
  EXPECT_EQ(Lamp->text(QAccessible::Name), QStringLiteral("Status"));

  Window->SetStatusConnection("COM3");
  Window->SetStatusPortSettings("115200 8 N 1");
  for (auto [Text, Shown] : {std::pair{Connection, " COM3"}, std::pair{Port, " 115200 8 N 1"}})
  {
    SCOPED_TRACE(Shown);
    EXPECT_EQ(Text->role(), QAccessible::StaticText);
    EXPECT_EQ(Text->text(QAccessible::Name), QString::fromLatin1(Shown));
    // Each text changed once since the spy started, so one announcement each.
    EXPECT_EQ(Spy.Of(Text, QAccessible::NameChanged).size(), 1u);
  }
  Window->SetStatusConnection({});
  EXPECT_EQ(Connection->text(QAccessible::Name), QString());
  // Clearing the connection is its second change, so the count is now 2.
  EXPECT_EQ(Spy.Of(Connection, QAccessible::NameChanged).size(), 2u);
}

// Over the simulated unit: after the read the lamp says green in words, and the address of the
// unit reads as text.
TEST_F(SimWindowTest, AfterAReadTheStatusBarTellsItAndTheAddress)
{
  ReadUnit("4");
  auto* Lamp = Window->StatusBar()->findChild<QWidget*>(QStringLiteral("StatusLamp"));
  auto* Address = Window->StatusBar()->findChild<QWidget*>(QStringLiteral("StatusText1"));
  ASSERT_TRUE(Lamp != nullptr && Address != nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Lamp)->text(QAccessible::Description),
            QStringLiteral("Grün: Gerät gelesen"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Address)->text(QAccessible::Name),
            QStringLiteral(" 127.0.0.1:%1").arg(Sim->TcpPort()));
}

TEST_F(WindowTest, MonitorKeepsEveryLineAndTheLastInView)
{
  Open();
  Window->show();
  auto* Memo = Window->Control<QPlainTextEdit>("memoMonitor");
  for (int I = 0; I < 500; ++I)
    Window->AddMonitorLine("Zeile " + std::to_string(I));
  // The single byte shows as "Ü" on screen, while the text read back keeps the original byte.
  Window->AddMonitorLine("DF\xDC <STX>");
  EXPECT_EQ(Memo->blockCount(), 501);
  EXPECT_EQ(Memo->document()->lastBlock().text(), QString::fromUtf8("DFÜ <STX>"));
  EXPECT_EQ(Memo->verticalScrollBar()->value(), Memo->verticalScrollBar()->maximum());
  EXPECT_GT(Memo->verticalScrollBar()->maximum(), 0);
  // Bytes go in and come out unchanged.
  EXPECT_EQ(Text("memoMonitor").substr(Text("memoMonitor").size() - 9), "DF\xDC <STX>");
}

// The block at the bottom edge of the monitor's view.
int LastVisibleLine(QPlainTextEdit* AMemo)
{
  // Pending events are processed first, so scrolling and layout are finished before the bottom
  // edge is read. The point sits four pixels inside the lower left corner of the viewport.
  QCoreApplication::processEvents();
  return AMemo->cursorForPosition(QPoint(4, AMemo->viewport()->height() - 4)).blockNumber();
}

TEST_F(WindowTest, MonitorOpensAtTheNewestLineAfterLinesCameWhileHiddenOrScrolledUp)
{
  Open();
  Window->show();
  auto* Memo = Window->Control<QPlainTextEdit>("memoMonitor");
  auto ShowPage = [&](const char* APage) {
    Window->PC()->setCurrentWidget(Window->Control<QWidget>(APage));
    QCoreApplication::processEvents();
  };
  // Lines while the monitor was never open.
  for (int I = 0; I < 300; ++I)
    Window->AddMonitorLine("Zeile " + std::to_string(I));
  ShowPage("tsMonitor");
  EXPECT_EQ(LastVisibleLine(Memo), Memo->blockCount() - 1);
  // The technician clicks into an old line, leaves the page, and more lines come.
  QTextCursor Old(Memo->document()->findBlockByNumber(5));
  Memo->setTextCursor(Old);
  Memo->setFocus();
  QCoreApplication::processEvents();
  ShowPage("tsStart");
  for (int I = 0; I < 300; ++I)
    Window->AddMonitorLine("Weitere Zeile " + std::to_string(I) + std::string(400, 'x') + "\r\n\r\n*** Empfangsdaten ***");
  ShowPage("tsMonitor");
  EXPECT_EQ(LastVisibleLine(Memo), Memo->blockCount() - 1);
  // Scrolled up on the open page: the next line brings the end back into view.
  Memo->setTextCursor(Old);
  // The cursor sits on an old block and the view is at the top, yet one more line must bring the
  // end back into view.
  Memo->verticalScrollBar()->setValue(0);
  Window->AddMonitorLine("Letzte Zeile");
  EXPECT_EQ(LastVisibleLine(Memo), Memo->blockCount() - 1);
}

TEST_F(WindowTest, ContinueGoesToTheNextVisiblePageAndStopsAtTheLast)
{
  Open();
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsEnde"));
  // The end page's button opens the service page even while its tab is hidden.
  Click("btnEndeDienstprogramme");
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsDienstprogramme")) << "even while its tab is hidden";
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsEnde"));
  // From the end page, continue lands on the parameter list, the next visible page. From the
  // monitor, the last page, it stays put.
  Window->BtnWeiterClick();
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsMonitor"));
  Window->BtnWeiterClick();
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsMonitor"));
  // Every "continue" button moves on.
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsAllgParameter"));
  // Starting at the general parameters, five clicks must each change the page, ending on the
  // Ethernet test page.
  for (const char* Name : {"BtnWeiterAllg", "BtnWeiterNetz", "btnWeiterZeit", "btnWeiterNAT", "btnWeiterNTY"})
  {
    const QString Before = Window->ActivePageName();
    Click(Name);
    EXPECT_NE(Window->ActivePageName(), Before) << Name;
  }
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsEthernetTest"));
  Click("btnWeiterEthernet");
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsEnde"));
}

TEST_F(WindowTest, OfflineChangesAreProtectedOnPageChangeAndClose)
{
  Open();
  Window->SetControlChecked("rbStartOffline", true);
  Click("BtnStartOfflinePara");
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
  Window->FOfflineModified = true;

  // The answer is queued before the tab is chosen. "No" keeps the page and the changes.
  Dialogs.QueueAnswer(TMsgResult::Nein);
  ChooseTab("tsStart");
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
  EXPECT_TRUE(Window->FOfflineModified);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8("Parameter wurden offline geändert ! Änderungen verwerfen ?"));
  EXPECT_EQ(Dialogs.Shown[0].Title, QStringLiteral("Warnung"));
  EXPECT_EQ(Dialogs.Shown[0].Buttons, TMsgButtons::JaNein);

  Window->show();
  Dialogs.QueueAnswer(TMsgResult::Nein);
  // The same question on close; "No" refuses the close, and that is the second dialog.
  EXPECT_FALSE(Window->close());
  EXPECT_TRUE(Window->isVisible());

  Dialogs.QueueAnswer(TMsgResult::Ja);
  ChooseTab("tsStart");
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsStart"));
  EXPECT_FALSE(Window->FOfflineModified);
  // Three questions in all: the refused tab change, the refused close and the accepted tab change.
  EXPECT_EQ(Dialogs.Shown.size(), 3u);

  // Without changes nothing is asked.
  ChooseTab("tsParameterliste");
  ChooseTab("tsStart");
  EXPECT_EQ(Dialogs.Shown.size(), 3u);
  EXPECT_TRUE(Window->close());
}

TEST_F(WindowTest, ClockAndReconnectCountdown)
{
  TVirtualClock VirtualClock(1000, 46000.5);  // 9 Dec 2025, 12:00
  TClockScope Scope(VirtualClock);
  Open();
  Window->TimerTimer();
  EXPECT_EQ(Text("pPCZeit"), "09.12.2025 12:00:00");
  EXPECT_EQ(Text("lFwUpdNeueVerbindung"), "Verbindung neu herstellen");

  // The deadline is a day number: 30/86400 of a day is 30 seconds after the clock's time. The
  // second deadline lies one second in the past, so no countdown shows.
  Window->FReconnectDeadline = 46000.5 + 30.0 / 86400.0;
  Window->TimerTimer();
  EXPECT_EQ(Text("lFwUpdNeueVerbindung"), "Verbindung neu herstellen in 30 s");
  Window->FReconnectDeadline = 46000.5 - 1.0 / 86400.0;
  Window->TimerTimer();
  EXPECT_EQ(Text("lFwUpdNeueVerbindung"), "Verbindung neu herstellen");

  // 46001.0 is exactly midnight of the next day, when only the date is shown.
  VirtualClock.SetDate(46001.0);
  Window->TimerTimer();
  EXPECT_EQ(Text("pPCZeit"), "10.12.2025") << "midnight shows the date alone";
}

TEST_F(WindowTest, NewCommissioningUnticksTheBoxes)
{
  Open({"S", "3"});
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsEnde"));
  // A new commissioning returns to the start page with both serial boxes unticked. The serial mode
  // stays chosen, and the read button is hidden again.
  Click("btnEndeNeueInbetriebnahme");
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsStart"));
  EXPECT_FALSE(Checked("chbStartRS232"));
  EXPECT_FALSE(Checked("chbStartDevOn"));
  EXPECT_FALSE(Window->IsShown("BtnStartDevRead"));
  EXPECT_TRUE(Checked("rbStartOnlineSeriell"));
}

TEST_F(WindowTest, NATGridIsPrepared)
{
  Open();
  auto* Grid = Window->Control<QTableWidget>("sgNATPara");
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Grid->rowCount(), 32);
  EXPECT_EQ(Grid->columnCount(), 5);
  // Row 0 holds the headings and column 0 the row letters, from "A" in row 1 to "_" in row 31.
  EXPECT_EQ(Grid->item(0, 2)->text(), QStringLiteral("DSfG-Identifikation ext."));
  EXPECT_EQ(Grid->item(1, 0)->text(), QStringLiteral("A"));
  EXPECT_EQ(Grid->item(31, 0)->text(), QStringLiteral("_"));
  EXPECT_EQ(Grid->columnWidth(2), 170);
  // Parameter objects exist for rows 1 to 31 and columns 0 to 4. Row 0, the heading, and column 5
  // give null.
  EXPECT_NE(Window->NATParaObj(31, 4), nullptr);
  EXPECT_EQ(Window->NATParaObj(1, 1)->Changed, 0);
  EXPECT_EQ(Window->NATParaObj(0, 1), nullptr);
  EXPECT_EQ(Window->NATParaObj(1, 5), nullptr);
  // The active-parameter grid lies exactly over the parameter grid.
  EXPECT_EQ(Window->Control<QWidget>("sgNATParaAktive")->geometry(), Grid->geometry());
  // The firmware folder field starts out as the program's own folder.
  EXPECT_EQ(Text("eFwUpdBinVerz"), Window->FExeDir);
}

TEST(GeneralErrorTest, ErrorLeavingAHandlerIsShownAndTheProgramGoesOn)
{
  TDialogRecorder Dialogs;
  class TThrowing : public QObject
  {
  public:
    // Throws on the first user event and counts every other event it handles, so Handled shows
    // that later events still arrive.
    bool event(QEvent* AEvent) override
    {
      if (AEvent->type() == QEvent::User)
        throw std::runtime_error("In /x/pendrix.ini kann nicht geschrieben werden");
      ++Handled;
      return QObject::event(AEvent);
    }
    int Handled = 0;
  } Receiver;
  QEvent Bad(QEvent::User);
  // The guarded dispatch returns false for the throwing event and shows the exception's text in an
  // error box.
  EXPECT_FALSE(NotifyGuarded(*qApp, &Receiver, &Bad));
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("In /x/pendrix.ini kann nicht geschrieben werden"));
  EXPECT_EQ(Dialogs.Shown[0].Title, QStringLiteral("Fehler"));
  QEvent Good(static_cast<QEvent::Type>(QEvent::User + 1));
  // A following event is delivered normally after the error: Handled becomes 1.
  NotifyGuarded(*qApp, &Receiver, &Good);
  EXPECT_EQ(Receiver.Handled, 1);
}

TEST_F(WindowTest, LogoBesideTheProgramIsShownWithoutAWord)
{
  Open();
  ASSERT_TRUE(QFile::exists(QString::fromStdString(Window->FLogoFile))) << "the build copies data/Logo.jpg";
  // The logo is looked up beside the program as Logo.jpg. When it is found, no dialog appears.
  EXPECT_EQ(Window->FLogoFile, Window->FExeDir + "Logo.jpg");
  auto* Image = Window->Control<QLabel>("Image");
  ASSERT_NE(Image, nullptr);
  EXPECT_FALSE(Image->pixmap().isNull());
  EXPECT_TRUE(Dialogs.Shown.empty());
}
