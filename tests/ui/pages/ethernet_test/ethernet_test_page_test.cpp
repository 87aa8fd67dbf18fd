// The Ethernet test against the simulated unit and the DSfG bus behind its Ethernet port:
// the result for every kind of participant answer, the checks of login and participant list,
// the question that ends the window's own network link, and a test socket that breaks.
#include "device/dsfg_telegram.h"
#include "tests/ui/support/serial_sim_window_fixture.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "tests/ui/support/window_fixture.h"
#include "ui/shared/ui_colors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace
{
const char* const Password = "1234567890123456";

std::vector<std::string> Inner(const TUnitSimulator& ASim)
{
  std::vector<std::string> Result;
  for (const TSimTelegram& Telegram : ASim.Telegrams())
    Result.push_back(Telegram.Inner);
  return Result;
}

// What the test page shows after a run.
struct TShown
{
  std::string Result;
  QColor Color;
  std::string Info;
  std::string Teilnehmer;
};

TShown Shown(const TFormMainPendrix& AWindow)
{
  return {AWindow.GetControlText("EResult"),
          AWindow.Control<QLineEdit>("EResult")->palette().color(QPalette::Base),
          AWindow.GetControlText("lEthernetResultInfo"), AWindow.GetControlText("pEthernetBusteilnehmer")};
}

const QColor Lime(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);

class EthernetTestSim : public SimWindowTest
{
protected:
  // Reads the unit and points the test at it.
  void Prepare()
  {
    ReadUnit("4");
    SetText("EIPAdr", "127.000.000.001");
    SetText("EDevPort", std::to_string(Sim->TcpPort()));
    SetText("EPw1", Password);
    SetText("EBusAdr", "Z");
  }
  void SetBus(TSimBusAnswer AAnswer, bool AEmpty = false)
  {
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.BusAnswer = AAnswer;
    Knobs.BusEmpty = AEmpty;
    Sim->SetKnobs(Knobs);
  }
  // Runs the test, the question about the window's link answered with OK.
  TShown Run()
  {
    Dialogs.Shown.clear();
    Sim->ClearRecords();
    Click("BtnTestEthernet");
    EXPECT_TRUE(Window->PC()->isEnabled());
    EXPECT_FALSE(Window->IsHourglass());
    return Shown(*Window);
  }
};
} // namespace

// The address edit is a masked edit: an address typed in short groups shows its empty
// positions as blanks, and the test still reaches the unit at that address.
TEST_F(EthernetTestSim, AddressInShortGroupsReachesTheUnit)
{
  Prepare();
  SetText("EIPAdr", "127.0.0.1");
  ASSERT_EQ(Text("EIPAdr"), "127.0  .0  .1  ");
  SetBus(TSimBusAnswer::Long);
  EXPECT_EQ(Run().Result, "OK");
  EXPECT_EQ(Inner(*Sim).size(), 5u);
}

TEST_F(EthernetTestSim, ResultForEachAnswerOfTheParticipant)
{
  Prepare();
  struct TCase
  {
    TSimBusAnswer Answer;
    const char* Result;
    QColor Color;
    const char* Info;
  };
  const TCase Cases[] = {
      {TSimBusAnswer::Long, "OK", Lime, ""},
      {TSimBusAnswer::Enq, "Warnung", Yellow, "Formaler Fehler im Sendetelegramm an Teilnehmer A"},
      {TSimBusAnswer::Can, "Warnung", Yellow, "Teilnehmer A ist nicht vorhanden"},
      {TSimBusAnswer::Nak, "Warnung", Yellow, "Telegramm wurde an Teilnehmer A nicht übertragen innerhalb TS"},
      {TSimBusAnswer::Bang, "Warnung", Yellow, "Bus kann nicht transparent geschaltet werden"},
      {TSimBusAnswer::Ten, "Warnung", Yellow, "Undefinierte Antwort von Teilnehmer A"},
      {TSimBusAnswer::Silent, "Fehler", Red, ""},
  };
  for (const TCase& Case : Cases)
  {
    SCOPED_TRACE(Case.Result + std::string(" ") + Case.Info);
    SetBus(Case.Answer);
    const TShown Page = Run();
    EXPECT_EQ(Page.Result, Case.Result);
    EXPECT_EQ(Page.Color, Case.Color);
    EXPECT_EQ(QString::fromLatin1(Page.Info.c_str()), QString::fromUtf8(Case.Info));
    EXPECT_EQ(Page.Teilnehmer, "ACFW");
    EXPECT_EQ(Window->GetControlChecked("cbTeilnehmerRes"), Case.Answer == TSimBusAnswer::Long);
    for (const char* Box : {"CBStart", "cbConnected", "cbKennung", "cbPasswort", "cbTeilnehmerListe", "cbTeilnehmerReq"})
      EXPECT_TRUE(Window->GetControlChecked(Box)) << Box;
    const std::vector<std::string> Sent = Inner(*Sim);
    ASSERT_EQ(Sent.size(), 5u);
    EXPECT_EQ(Sent[0], "K");
    EXPECT_EQ(Sent[1], std::string("I") + Password);
    EXPECT_EQ(Sent[2], "YWT");
    EXPECT_EQ(Sent[3], "T");
    EXPECT_EQ(Sent[4], "A\x1f" "255\x1f" "1\x1f" "1\x1f" "1\x1f" "Z\x1f" "A\x1f" "J\x1f" "M\x1f" "1\x1f" "aba\x1c");
  }
  // The first run ended the window's own network link after the question.
  EXPECT_FALSE(Window->DeviceRead());
  EXPECT_TRUE(Window->IsShown("BtnTestEthernet"));
  EXPECT_NE(Text("memoMonitor").find(" - Ethernet-Test"), std::string::npos);
  EXPECT_NE(Text("memoMonitor").find("Verbinde mit 127.000.000.001:" + std::to_string(Sim->TcpPort()) + "..."),
            std::string::npos);
}

// Another identification than the unit's only leaves its box unticked.
TEST_F(EthernetTestSim, OtherIdentificationStillAllowsOK)
{
  Prepare();
  SetText("EKennung", "anders");
  const TShown Page = Run();
  EXPECT_EQ(Page.Result, "OK");
  EXPECT_FALSE(Window->GetControlChecked("cbKennung"));
  EXPECT_TRUE(Window->GetControlChecked("cbTeilnehmerRes"));
  // The request went out with its two block-check characters right after its ETX.
  std::string Request;
  BuildDSfGTelegram('Z', 'A', "aba", Request);
  const std::string Monitor = Text("memoMonitor");
  size_t At = Monitor.find("aba<FS>");
  ASSERT_NE(At, std::string::npos);
  At = Monitor.find("<ETX>", At);
  ASSERT_NE(At, std::string::npos);
  At += 5;
  while (At < Monitor.size() && (Monitor[At] == '\r' || Monitor[At] == '\n'))
    ++At;
  EXPECT_EQ(Monitor.substr(At, 2), DSfGBlockCheckChars(Request));
}

TEST_F(EthernetTestSim, EmptyBusIsAWarningAfterTheTransparentMode)
{
  Prepare();
  SetBus(TSimBusAnswer::Long, true);
  const TShown Page = Run();
  EXPECT_EQ(Page.Result, "Warnung");
  EXPECT_EQ(Page.Teilnehmer, "Keine Teilnehmer vorhanden");
  EXPECT_EQ(Window->Control<QLabel>("pEthernetBusteilnehmer")->palette().color(QPalette::Window), Yellow);
  EXPECT_EQ(Inner(*Sim).back(), "T") << "the bus was switched first";
  EXPECT_FALSE(Window->GetControlChecked("cbTeilnehmerReq"));
}

// A wrong password is an error, never a warning about an empty bus.
TEST_F(EthernetTestSim, WrongPasswordIsAnError)
{
  Prepare();
  SetText("EPw1", "falsch");
  const TShown Page = Run();
  EXPECT_EQ(Page.Result, "Fehler");
  EXPECT_EQ(Page.Color, Red);
  EXPECT_FALSE(Window->GetControlChecked("cbPasswort"));
  EXPECT_EQ(Page.Teilnehmer, "");
  EXPECT_EQ(Inner(*Sim), (std::vector<std::string>{"K", "Ifalsch          "}));
  EXPECT_TRUE(Dialogs.Shown.size() == 1u) << "only the question about the window's link";
}

// A refused participant list is an error, not an empty bus.
TEST_F(EthernetTestSim, RefusedParticipantListIsAnError)
{
  Prepare();
  Refuse("T", '?', 1);
  const TShown Page = Run();
  EXPECT_EQ(Page.Result, "Fehler");
  EXPECT_EQ(Page.Teilnehmer, "");
  EXPECT_FALSE(Window->GetControlChecked("cbTeilnehmerListe"));
  EXPECT_EQ(Inner(*Sim).back(), "YWT") << "nothing after the refusal";
}

TEST_F(EthernetTestSim, ChosenPasswordNumberIsSent)
{
  Prepare();
  SetText("EPW3", "");
  Window->SetControlItemIndex("EPwNr", 2);
  Run();
  EXPECT_EQ(Inner(*Sim)[1], "I" + std::string(16, ' ')) << "an empty password is 16 blanks";
  EXPECT_EQ(Text("EResult"), "Fehler");
}

TEST_F(EthernetTestSim, AbbrechenLeavesEverythingAsItWas)
{
  Prepare();
  Window->SetControlText("EResult", "alt");
  Dialogs.QueueAnswer(TMsgResult::Abbrechen);
  Run();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text,
            QString::fromUtf8("Für den Ethernet-Test wird die momentan bestehende Ethernet-Verbindung beendet."));
  EXPECT_EQ(Dialogs.Shown[0].Buttons, TMsgButtons::OkAbbrechen);
  EXPECT_TRUE(Inner(*Sim).empty());
  EXPECT_EQ(Text("EResult"), "alt");
  EXPECT_FALSE(Window->GetControlChecked("CBStart"));
  EXPECT_TRUE(Window->DeviceRead()) << "the window's link stays";
  EXPECT_EQ(Sim->TcpConnections(), 1);
}

TEST_F(EthernetTestSim, PortOutsideTheRangeIsAnError)
{
  Prepare();
  for (const char* Port : {"0", "65536", "8o", ""})
  {
    SCOPED_TRACE(Port);
    SetText("EDevPort", Port);
    const TShown Page = Run();
    EXPECT_EQ(Page.Result, "Fehler");
    EXPECT_EQ(Dialogs.Texts().back(), QStringLiteral("Port muss eine Zahl von 1 bis 65535 sein !"));
    EXPECT_TRUE(Inner(*Sim).empty());
  }
}

TEST_F(EthernetTestSim, NoConnectionIsAnError)
{
  Prepare();
  const int Port = Sim->TcpPort();
  Sim->Stop();
  const TShown Page = Run();
  EXPECT_EQ(Page.Result, "Fehler");
  EXPECT_EQ(Dialogs.Texts().back(), QStringLiteral("Es konnte keine Verbindung zu 127.000.000.001:%1 hergestellt werden !")
                                        .arg(Port));
}

namespace
{
// The window on the direct serial line to the unit, the test over TCP/IP to the same unit.
class EthernetTestSerial : public SerialSimWindowTest
{
protected:
  EthernetTestSerial() : SerialSimWindowTest(true) {}
};
} // namespace

// The test's socket breaks: the test ends with "Fehler", and the window's own link is not
// taken for lost.
TEST_F(EthernetTestSerial, BrokenTestSocketLeavesTheWindowsLinkAlone)
{
  ASSERT_NO_FATAL_FAILURE(ReadUnitOverSerial());
  ASSERT_TRUE(Window->IsShown("cbEthernetConnected"));
  Window->Control<QCheckBox>("cbEthernetConnected")->click();
  Window->Control<QCheckBox>("cbPCConnected")->click();
  ASSERT_TRUE(Window->IsShown("BtnTestEthernet"));
  Window->SetControlText("EIPAdr", "127.0.0.1");
  Window->SetControlText("EDevPort", std::to_string(Sim->TcpPort()));
  Window->SetControlText("EPw1", Password);
  Dialogs.Shown.clear();
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.DropAfterTelegrams = 1;
  Sim->SetKnobs(Knobs);

  Click("BtnTestEthernet");
  EXPECT_EQ(Text("EResult"), "Fehler");
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(Window->FDevice->FLineGone);
  EXPECT_TRUE(Window->FDevice->ReadTeilnehmerliste()) << "the serial link still works";
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(Window->DeviceRead());
}
