// The service functions after an answer the unit does not end in time: the real window against
// the simulated unit, on the test clock. Over TCP/IP the rest of a cut answer trickles on and
// the error list pressed right after shows what the unit sent and acknowledged; on the direct
// line a unit that never falls quiet gets no warm start, and the technician is told why.
#include "link/comm_obj.h"
#include "tests/support/sim_commands.h"
#include "tests/support/sim_long_answer.h"
#include "tests/ui/support/serial_sim_window_fixture.h"
#include "tests/ui/support/sim_window_fixture.h"

namespace
{

QStringList U(std::initializer_list<const char*> ALines)
{
  QStringList Result;
  for (const char* Line : ALines)
    Result << QString::fromUtf8(Line);
  return Result;
}

// The memo's lines (each ends with a line break).
QStringList MemoLines(const TFormMainPendrix& AWindow)
{
  QString Text = AWindow.ControlQText("MemoDPErgebnis");
  Text.chop(1);
  return Text.split('\n');
}

const char* const ModemResetFailed = "Zurücksetzen des Modems konnte nicht eingeleitet werden !";

class ServiceQuietLineTcp : public SimWindowTest
{};

TEST_F(ServiceQuietLineTcp, ErrorListRightAfterACutAnswerShowsWhatTheUnitAcknowledged)
{
  ReadUnit("4");
  TSimKnobs K = Sim->Knobs();
  K.Service.ErrorList = std::string("#10815AbZ") + '\x1F' + "00005";
  Sim->SetKnobs(K);
  SimArmLongAnswer(*Sim, TCommObj::MaxAnswerSize + 1000, 2000);
  Click("btnDPModemreset");
  EXPECT_EQ(MemoLines(*Window), U({"", ModemResetFailed}));

  Click("btnDPFehlerliste");
  EXPECT_EQ(Commands(), (std::vector<std::string>{"1B211", "F"}));
  EXPECT_TRUE(Sim->Knobs().Service.ErrorList.empty()) << "the unit acknowledged the list it sent";
  EXPECT_EQ(MemoLines(*Window),
            U({"", ModemResetFailed, "",
               "Es ist ein schwerwiegender Fehler in der DSfG-DFÜ aufgetreten. Bitte informieren Sie den Service der ZTK !",
               "", "Die Fehlerliste der DSfG-DFÜ enthielt folgende Einträge:", "Fehlernummer 1: 0815",
               "<A> Modem antwortet nicht", "<A> DSfG-Bus: Teilnehmer antwortet nicht", "<A> unbekannter Fehler Z",
               "<D> Leitstation nicht vorhanden", "<D> Telegramm zu lang", "",
               "<A> = anstehender Fehler  <D> = DSfG-Fehler"}));
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
  EXPECT_FALSE(Window->FDevice->FLineGone);
}

class ServiceQuietLineSerial : public SerialSimWindowTest
{};

TEST_F(ServiceQuietLineSerial, AUnitThatNeverFallsQuietGetsNoWarmStartAndTheTechnicianIsTold)
{
  ReadUnitOverSerial();
  Sim->ClearRecords();
  Dialogs.Shown.clear();
  SimArmLongAnswer(*Sim, TCommObj::MaxAnswerSize + 1000, 0);
  Click("btnDPModemreset");
  EXPECT_EQ(MemoLines(*Window), U({"", ModemResetFailed}));
  EXPECT_TRUE(Dialogs.Shown.empty());

  Click("btnDPWarmstart"); // the question is answered "Ja"
  EXPECT_EQ(SimCommands(*Sim), std::vector<std::string>{"1B211"}) << "no warm start went out";
  EXPECT_EQ(Dialogs.Texts(), U({"Warmstart wirklich auslösen ?", "Gerät sendet ununterbrochen, Befehl wurde nicht gesendet"}));
  EXPECT_EQ(MemoLines(*Window), U({"", ModemResetFailed, "", "Warmstart konnte nicht ausgelöst werden !"}));
  EXPECT_FALSE(Window->FDevice->FLineGone) << "a talking unit is no lost line";
  EXPECT_TRUE(Window->PC()->isEnabled());
}

} // namespace
