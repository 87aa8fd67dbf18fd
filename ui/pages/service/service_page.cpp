/*
 * Runs the service functions of the connected unit: each button handler sends one or more commands
 * through the window's device and writes the result as lines in the memo or as rows in the table
 * of the shared result area. Handlers hold a TPageControlLock on the window's PC() for their whole
 * run, check the line with LineStands, which reports a gone line once through the window, and only
 * then call Send. Memo functions go through StartMemoAction, Add and ShowMemo; table functions
 * through ReadTable, PrepareTable and ShowTable, which switch the result area between memo and
 * table. ConnectServicePage creates the page and wires each named button to its handler.
 */
#include "ui/pages/service/service_page.h"

#include "device/device_access.h"
#include "device/error_list.h"
#include "device/latin1_text.h"
#include "device/service_answers.h"
#include "foundation/control_chars.h"
#include "platform/ini_file.h"
#include "ui/window/main_window.h"
#include "ui/window/page_control_lock.h"
#include "ui/pages/pages.h"
#include "ui/pages/service/service_table.h"
#include "ui/shared/accessible_names.h"
#include "ui/shared/dialog_service.h"
#include "ui/shared/line_memo.h"
#include "ui/shared/qt_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTreeView>

#include <array>
#include <optional>

namespace
{
// Written above the error list whenever any of the three fatal error fields decoded from the
// unit's answer is non-empty.
const char* const FatalErrorText =
    "Es ist ein schwerwiegender Fehler in der DSfG-DFÜ aufgetreten. Bitte informieren Sie den Service der ZTK !";
// How much of a status word that is no number the error box names: enough to recognise it.
constexpr size_t BadWordShown = 32;
} // namespace

// Each control is looked up by the name BuildPageService gave it, and any may be null; FRows is
// also null when the table's model is no TServiceTable, which is why ShowMemo and PrepareTable
// check them all before use.
TServicePage::TServicePage(TFormMainPendrix& AWindow)
  : QObject(&AWindow), FWindow(AWindow), FMemo(AWindow.Control<TLineMemo>("MemoDPErgebnis")),
    FTitle(AWindow.Control<QLabel>("pDPErgebnis")), FTable(AWindow.Control<QTreeView>("lvDPErgebnis")),
    FRows(FTable != nullptr ? dynamic_cast<TServiceTable*>(FTable->model()) : nullptr)
{
  setObjectName(QStringLiteral("ServicePage"));
}

void ConnectServicePage(TFormMainPendrix& AWindow)
{
  // The window is the page's QObject parent, so Qt deletes the page with the window and no pointer
  // to it is kept here.
  auto* Page = new TServicePage(AWindow);
  const std::pair<const char*, void (TServicePage::*)()> Handlers[] = {
      {"btnDPStandardparameter", &TServicePage::btnDPStandardparameterClick},
      {"btnDPModemreset", &TServicePage::btnDPModemresetClick},
      {"btnDPGeneralpolling", &TServicePage::btnDPGeneralpollingClick},
      {"btnDPWarmstart", &TServicePage::btnDPWarmstartClick},
      {"btnDPInbetrZeitpktLesen", &TServicePage::btnDPInbetrZeitpktLesenClick},
      {"btnDPInbetrZeitpktSetzen", &TServicePage::btnDPInbetrZeitpktSetzenClick},
      {"btnDPPIN_FehlerzaehlerLesen", &TServicePage::btnDPPIN_FehlerzaehlerLesenClick},
      {"btnDPPIN_FehlerzaehlerLoeschen", &TServicePage::btnDPPIN_FehlerzaehlerLoeschenClick},
      {"btnDPVerbindungslogbuch", &TServicePage::btnDPVerbindungslogbuchClick},
      {"btnDPTeilnehmerstatistik", &TServicePage::btnDPTeilnehmerstatistikClick},
      {"btnDPFehlerliste", &TServicePage::btnDPFehlerlisteClick},
      {"btnDPGPRSVerbAufb", &TServicePage::btnDPGPRSVerbAufbClick},
      {"btnDPGPRSVerbTrennen", &TServicePage::btnDPGPRSVerbTrennenClick},
      {"btnDPVerbStatus", &TServicePage::btnDPVerbStatusClick},
  };
  // A button that the window does not have is skipped, and its function then has no handler.
  for (const auto& [Name, Handler] : Handlers)
    if (auto* Button = AWindow.Control<QAbstractButton>(Name))
      QObject::connect(Button, &QAbstractButton::clicked, Page, Handler);
}

// ---- Helpers -------------------------------------------------------------------------------

bool TServicePage::Confirmed(const char* AQuestion)
{
  // Only the Ja answer confirms; any other result, such as a closed box, counts as No.
  return FWindow.MessageBox(TMsgType::Bestaetigung, TMsgButtons::JaNein, Latin1(AQuestion)) == TMsgResult::Ja;
}

bool TServicePage::LineGone() const
{
  // Having no device at all counts as a gone line, the same as the device's FLineGone flag.
  return !FWindow.FDevice || FWindow.FDevice->FLineGone;
}

bool TServicePage::LineStands()
{
  if (!LineGone())
    return true;
  // The loss is reported here and false returned; callers must send nothing afterwards.
  FWindow.ReportConnectionLost();
  return false;
}

bool TServicePage::Send(const std::string& ACmd, std::string& AAnswer)
{
  // The answer is cleared first, so a failed Send, or one without a device, leaves it empty; the
  // functions that judge success by the answer's first letters then never see an earlier reply.
  AAnswer.clear();
  return FWindow.FDevice && FWindow.FDevice->SendCommand(ACmd, AAnswer);
}

// Starts every memo function with an empty separator line; on a live line it writes AMonitor to
// the monitor and returns true so the caller may send.
bool TServicePage::StartMemoAction(const char* AMonitor, const char* AFailed)
{
  if (!LineStands())
  {
    // After the one loss report the function still says that it failed, as it would had the
    // line gone during its own exchange; nothing is sent on the gone line.
    AddDPErgebnis({});
    Add(AFailed);
    return false;
  }
  AddDPErgebnis({});
  Monitor(AMonitor);
  return true;
}

void TServicePage::Monitor(const char* AText)
{
  FWindow.AddMonitorLine(Latin1(AText));
}

void TServicePage::Add(const char* AUtf8)
{
  AddDPErgebnis(Latin1(AUtf8));
}

void TServicePage::ErrorBox(const std::string& AText)
{
  FWindow.MessageBox(TMsgType::Fehler, TMsgButtons::Ok, AText);
}

// Returns null when any of the three result controls is missing; callers then write nothing.
TLineMemo* TServicePage::ShowMemo()
{
  if (FMemo == nullptr || FTitle == nullptr || FTable == nullptr)
    return nullptr;
  FTitle->hide();
  FTable->hide();
  FMemo->show();
  return FMemo;
}

void TServicePage::AddDPErgebnis(const std::string& S)
{
  // Without the memo controls the line is dropped; otherwise it is appended and the memo scrolled
  // so the new line is visible.
  if (TLineMemo* Memo = ShowMemo())
  {
    Memo->AppendLine(S);
    Memo->ScrollToEnd();
  }
}

// Returns false without touching any control when a control or the model is missing; on success
// the table is shown empty below its title.
bool TServicePage::PrepareTable(const char* ATitle, bool AInfo)
{
  if (FMemo == nullptr || FTitle == nullptr || FTable == nullptr || FRows == nullptr)
    return false;
  FTitle->setText(Txt(ATitle));
  // The title is the table's label: a reader names the table by it.
  NameByLabel(FTitle, FTable);
  FTitle->show();
  // The info text is cleared every time, so an earlier table's info never shows under a new one;
  // only the participant statistics fill it afterwards.
  FWindow.SetControlText("pDPErgebnisInfo", "");
  FWindow.SetControlVisible("pDPErgebnisInfo", AInfo);
  FMemo->hide();
  // The table fills the result area below its title.
  const QRect Area = FTable->parentWidget()->rect();
  // In the 804 by 254 frame with the 40 high title this places the table at (0, 40) with 804 by
  // 214, as in the layout.
  FTable->setGeometry(Area.x(), Area.y() + FTitle->height(), Area.width(), Area.height() - FTitle->height());
  FTable->show();
  // The rows are cleared before the read, so a failed read leaves an empty table rather than the
  // previous one.
  FRows->Clear();
  return true;
}

void TServicePage::ShowTable(const std::vector<std::pair<const char*, int>>& AColumns, std::vector<TServiceRow> ARows)
{
  QStringList Captions;
  for (const auto& Column : AColumns)
    Captions << Txt(Column.first);
  FRows->Fill(Captions, std::move(ARows));
  for (int I = 0; I < static_cast<int>(AColumns.size()); ++I)
    FTable->setColumnWidth(I, AColumns[static_cast<size_t>(I)].second);
  // The last row becomes current and is scrolled into view; an empty table selects nothing.
  if (FRows->rowCount() > 0)
  {
    const QModelIndex Last = FRows->index(FRows->rowCount() - 1, 0);
    FTable->setCurrentIndex(Last);
    FTable->scrollTo(Last);
  }
}

// ---- Memo functions ------------------------------------------------------------------------

void TServicePage::SimpleCommand(const char* AMonitor, const std::string& ACmd, const char* AOk,
                                 const char* AFailed)
{
  // The answer's content is not checked here: only Send's result chooses between AOk and AFailed.
  TPageControlLock Lock(FWindow.PC());
  if (!StartMemoAction(AMonitor, AFailed))
    return;
  std::string Answer;
  Add(Send(ACmd, Answer) ? AOk : AFailed);
}

void TServicePage::btnDPStandardparameterClick()
{
  if (!Confirmed("Standardparameter wirklich aktivieren ?"))
    return;
  // A No in the confirmation sends nothing and leaves the memo unchanged.
  SimpleCommand(" - Aktiviere Standardparameter", "P", "Standardparameter wurden erfolgreich aktiviert",
                "Standardparameter konnten nicht aktiviert werden !");
}

void TServicePage::btnDPModemresetClick()
{
  SimpleCommand(" - Setze Modem zurück", "1B211", "Zurücksetzen des Modems wurde eingeleitet",
                "Zurücksetzen des Modems konnte nicht eingeleitet werden !");
}

void TServicePage::btnDPWarmstartClick()
{
  if (!Confirmed("Warmstart wirklich auslösen ?"))
    return;
  SimpleCommand(" - Löse Warmstart aus", "W", "Warmstart wurde ausgelöst", "Warmstart konnte nicht ausgelöst werden !");
}

void TServicePage::btnDPGeneralpollingClick()
{
  TPageControlLock Lock(FWindow.PC());
  const char* const Failed = "Fehler beim Auslösen des Generalpolling aufgetreten !";
  if (!StartMemoAction(" - Löse Generalpolling aus", Failed))
    return;
  std::string Answer;
  // Send's result is ignored; the answer's first letter decides: G means success, g the rejection
  // because the unit is not Leitstation, anything else, including the empty answer of a failed
  // Send, the failure text. After success the list from T is shown without its first character.
  Send("G", Answer);
  if (Answer.compare(0, 1, "G") == 0)
  {
    Add("Generalpolling wurde ausgelöst");
    if (Send("T", Answer))
      AddDPErgebnis("DSfG-Busteilnehmer: " + Answer.substr(1));
    else
      Add("Fehler beim Lesen der DSfG-Teilnehmerliste");
  }
  else if (Answer.compare(0, 1, "g") == 0)
    Add("Generalpolling konnte nicht ausgelöst werden, da DFÜ-Einheit nicht Leitstation ist !");
  else
    Add(Failed);
}

void TServicePage::Inbetriebnahme(bool ASet)
{
  TPageControlLock Lock(FWindow.PC());
  const char* const Failed = ASet ? "Inbetriebnahmezeitpunkt konnte nicht gesetzt werden !"
                                  : "Inbetriebnahmezeitpunkt konnte nicht gelesen werden !";
  if (!StartMemoAction(ASet ? " - Setze Inbetriebnahmezeitpunkt" : " - Lese Inbetriebnahmezeitpunkt", Failed))
    return;
  std::string Answer;
  Send(ASet ? "I1" : "I0", Answer);
  if (Answer.compare(0, 1, "I") == 0)
    AddDPErgebnis((ASet ? Latin1("Neuer Inbetriebnahmezeitpunkt: ") : Latin1("Inbetriebnahmezeitpunkt: ")) +
                  InbetriebnahmeText(Answer));
  else
    Add(Failed);
}

void TServicePage::btnDPInbetrZeitpktLesenClick()
{
  Inbetriebnahme(false);
}

void TServicePage::btnDPInbetrZeitpktSetzenClick()
{
  Inbetriebnahme(true);
}

void TServicePage::btnDPPIN_FehlerzaehlerLesenClick()
{
  TPageControlLock Lock(FWindow.PC());
  const char* const Failed = "PIN-Fehlerzähler konnte nicht gelesen werden !";
  if (!StartMemoAction(" - Lese PIN-Fehlerzähler", Failed))
    return;
  std::string Answer;
  // Reading trusts Send's result, while clearing below checks the answer's prefix.
  if (Send("1B34", Answer))
    AddDPErgebnis(PinCounterLine(Answer));
  else
    Add(Failed);
}

void TServicePage::btnDPPIN_FehlerzaehlerLoeschenClick()
{
  TPageControlLock Lock(FWindow.PC());
  const char* const Failed = "PIN-Fehlerzähler konnte nicht gelöscht werden !";
  if (!StartMemoAction(" - Lösche PIN-Fehlerzähler", Failed))
    return;
  std::string Answer;
  Send("1B34C", Answer);
  // Clearing succeeds when the answer starts with 1B34, the prefix the read also gets; the counter
  // line from this same answer follows the success text.
  if (Answer.compare(0, 4, "1B34") == 0)
  {
    Add("PIN-Fehlerzähler wurde erfolgreich gelöscht");
    AddDPErgebnis(PinCounterLine(Answer));
  }
  else
    Add(Failed);
}

void TServicePage::btnDPFehlerlisteClick()
{
  TPageControlLock Lock(FWindow.PC());
  const char* const Failed = "Fehlerliste konnte nicht gelesen und quittiert werden !";
  if (!StartMemoAction(" - Lese Fehlerliste", Failed))
    return;
  std::string Answer;
  if (!Send("F", Answer))
  {
    Add(Failed);
    return;
  }
  std::string F1, F2, F3, Pending;
  int DSfGBits = 0;
  // The answer is framed with STX before and ETX after, because DecodeFehlerliste is given the
  // whole telegram.
  DecodeFehlerliste(std::string(1, STX) + Answer + std::string(1, ETX), F1, F2, F3, Pending, DSfGBits);
  if (!F1.empty() || !F2.empty() || !F3.empty())
  {
    Add(FatalErrorText);
    AddDPErgebnis({});
  }
  // Only pending errors or DSfG bits count as entries for the heading and the closing legend; the
  // fatal fields alone do not.
  const bool Entries = !Pending.empty() || DSfGBits != 0;
  Add(Entries ? "Die Fehlerliste der DSfG-DFÜ enthielt folgende Einträge:"
              : "Die Fehlerliste der DSfG-DFÜ enthielt keine Einträge.");
  ShowFehlerlisteEintraege(F1, F2, F3, Pending, DSfGBits);
  if (Entries)
  {
    AddDPErgebnis({});
    Add("<A> = anstehender Fehler  <D> = DSfG-Fehler");
  }
}

void TServicePage::ShowFehlerlisteEintraege(const std::string& F1, const std::string& F2, const std::string& F3,
                                            const std::string& Pending, int DSfGBits)
{
  TLineMemo* Memo = ShowMemo();
  if (Memo == nullptr)
    return;
  // Fatal field K is printed as Fehlernummer K+1, so F1 to F3 keep their numbers even when an
  // earlier one is empty.
  const std::string* Fatal[] = {&F1, &F2, &F3};
  for (int K = 0; K < 3; ++K)
    if (!Fatal[K]->empty())
      Memo->AppendLine("Fehlernummer " + std::to_string(K + 1) + ": ", *Fatal[K]);
  // The texts are read once for the whole list, not once for every pending error: a list may
  // hold a million of them. Every entry is listed, as unknown when its file is missing.
  if (!Pending.empty())
  {
    TErrAnstTexts Texts;
    Texts.Load(FWindow.FExeDir);
    // The memo holds each error's line once, however often the list names the error.
    std::array<std::optional<TLineMemo::TTextNr>, 256> Shown;
    for (const char C : Pending)
    {
      std::optional<TLineMemo::TTextNr>& Line = Shown[static_cast<unsigned char>(C)];
      if (Line)
        Memo->AppendAgain(*Line);
      else
        Line = Memo->AppendLine("<A> ", Texts.Text(C));
    }
  }
  // Only a positive word is decoded into texts; the unreadable word is marked separately below.
  if (DSfGBits > 0)
  {
    std::vector<std::string> DSfGTexts;
    LoadErrDSfGTexts(DSfGBits, &DSfGTexts, FWindow.FExeDir);
    for (const std::string& Text : DSfGTexts)
      Memo->AppendLine("<D> ", Text);
  }
  // The unit has cleared its list with this read: a word we cannot read must still say that
  // something was there.
  if (DSfGBits == DSfGWordUnreadable)
    Memo->AppendLine("<D> DSfG-Fehlerwort nicht lesbar");
  Memo->ScrollToEnd();
}

void TServicePage::btnDPVerbStatusClick()
{
  TPageControlLock Lock(FWindow.PC());
  const char* const Failed = "Verbindungsstatus konnte nicht gelesen werden !";
  if (!StartMemoAction(" - Lese Verbindungsstatus", Failed))
    return;
  std::string Answer;
  if (Send("1B36", Answer))
    ShowVerbindungsstatus(Answer);
  else
    Add(Failed);
}

void TServicePage::ShowVerbindungsstatus(const std::string& Answer)
{
  std::vector<TStatusWordLines> Words;
  std::string BadWord;
  // When Ok is false, Words holds the words decoded before the bad one and BadWord holds the word
  // that is no hexadecimal number.
  const bool Ok = DecodeVerbindungsstatus(Answer, Words, BadWord);
  if (TLineMemo* Memo = ShowMemo())
  {
    // The memo holds each bit's line once, however many words have the bit set.
    std::array<std::array<std::optional<TLineMemo::TTextNr>, 16>, TStatusWordLines::Kinds> Shown;
    for (const TStatusWordLines& Word : Words)
    {
      Memo->AppendLine(Word.Title(), Word.Word);
      for (size_t Bit = 0; Bit < 16; ++Bit)
      {
        // Bits set in the word select texts; a word of 0x0005 shows the lines of bits 0 and 2.
        if ((Word.Bits & (1u << Bit)) == 0)
          continue;
        std::optional<TLineMemo::TTextNr>& Line = Shown[Word.Kind()][Bit];
        if (Line)
          Memo->AppendAgain(*Line);
        else
          Line = Memo->AppendLine(Word.BitLine(Bit));
      }
    }
    Memo->ScrollToEnd();
  }
  // The lines shown so far stay; the word that is no number ends the display. A unit may send
  // a word of a megabyte, which the box would lay out for seconds: it names the beginning.
  if (!Ok)
    TDialogService::MessageBox(&FWindow, TMsgType::Fehler, TMsgButtons::Ok,
                               QLatin1Char('\'') + ToQStringShown(BadWord, BadWordShown) +
                                   Txt("' ist kein gültiger Hexadezimalwert"));
}

// ---- Table functions -----------------------------------------------------------------------

bool TServicePage::ReadTable(const char* AMonitor, const char* ATitle, bool AInfo, const std::string& ACmd,
                             const char* AFailed, std::string& AAnswer)
{
  // A lost line is reported once, by the sender or here when it was gone before; the
  // function still says that it failed, and an empty table stays.
  bool Read = LineStands();
  // On success AAnswer holds the reply for the caller's decoder; a missing control makes
  // PrepareTable fail and ends the read without an error box.
  if (Read)
  {
    Monitor(AMonitor);
    if (!PrepareTable(ATitle, AInfo))
      return false;
    Read = Send(ACmd, AAnswer);
  }
  // One error box covers both a gone line and a failed Send.
  if (!Read)
    ErrorBox(Latin1(AFailed));
  return Read;
}

void TServicePage::btnDPVerbindungslogbuchClick()
{
  TPageControlLock Lock(FWindow.PC());
  std::string Answer;
  if (!ReadTable(" - Lese Verbindungslogbuch", "Verbindungslogbuch", false, "_T",
                 "Verbindungslogbuch konnte nicht gelesen werden !", Answer))
    return;
  // Four columns of 160 pixels fill 640 of the table's 804.
  ShowTable({{"Startzeit", 160}, {"Verbindungsdauer", 160}, {"Status", 160}, {"Ordnungsnummer", 160}},
            DecodeVerbindungslogbuch(Answer));
}

void TServicePage::btnDPTeilnehmerstatistikClick()
{
  TPageControlLock Lock(FWindow.PC());
  std::string Answer;
  if (!ReadTable(" - Lese erweiterte Teilnehmerliste", "Teilnehmerstatistik", true, "TA",
                 "Teilnehmerstatistik konnte nicht gelesen werden !", Answer))
    return;
  // Besides the rows the statistics carry Geloescht, which goes into the info panel that
  // PrepareTable showed because AInfo is true.
  TTeilnehmerStatistik Statistik = DecodeTeilnehmerstatistik(Answer);
  ShowTable({{"Busadr.", 50},
             {"Status", 80},
             {"Anz. aktiviert", 76},
             {"Anz. deakt.", 70},
             {"Anz. TA nachein.", 94},
             {"NAK-Pause", 70},
             {"Anz. NAK/Timeouts", 110},
             {"Restzeit NAK-Pause", 110},
             {"Anz. NAK-Pausen", 100}},
            std::move(Statistik.Rows));
  // Without the info panel the count is not shown, while the table still is.
  if (auto* Info = FWindow.Control<QLabel>("pDPErgebnisInfo"))
    Info->setText(Txt("Die Teilnehmerliste wurde %1 Mal komplett gelöscht.").arg(ToQStringShown(Statistik.Geloescht)));
}

// ---- GPRS ----------------------------------------------------------------------------------

void TServicePage::GPRSVerbindung(bool AUp)
{
  TPageControlLock Lock(FWindow.PC());
  // The parameter number comes from the device's FParamNr.GPRSTCPListen; without a device it is
  // empty, and LineStands then fails before anything is sent.
  const std::string Nr = FWindow.FDevice ? FWindow.FDevice->FParamNr.GPRSTCPListen : std::string();
  std::string Answer;
  // A lost line is reported once, by the sender or here when it was gone before; the read
  // of the parameter still says that it failed.
  if (!LineStands() || !Send("B" + Nr, Answer))
  {
    ErrorBox("Fehler beim Lesen von Parameter " + Nr);
    return;
  }
  int Listen = -1;
  // The text after the answer's first four characters is parsed as a decimal number; an answer of
  // four or fewer characters, or one that does not parse, gives -1 and so the error box below.
  if (!ParseDecimalInteger(Answer.size() > 4 ? Answer.substr(4) : std::string(), Listen))
    Listen = -1;
  // Only a value of exactly 0 lets the connection be built or cut.
  if (Listen != 0)
  {
    ErrorBox(Latin1("Funktion ist nur bei deaktiviertem TCP-Listen möglich (Parameter 88 = 0)"));
    return;
  }
  AddDPErgebnis({});
  Monitor(AUp ? " - Baue GPRS-Verbindung auf" : " - Trenne GPRS-Verbindung");
  const std::string Cmd = AUp ? "1B36G" : "1B36g";
  // When Send fails, the exact answer 1B36c (building) or 1B36d (cutting) means the connection is
  // already in the wanted state; any other answer is reported as failure.
  if (Send(Cmd, Answer))
    Add(AUp ? "GPRS-Verbindungsaufbau wurde eingeleitet" : "Trennen der GPRS-Verbindung wurde eingeleitet");
  else if (Answer == (AUp ? "1B36c" : "1B36d"))
    Add(AUp ? "GPRS-Verbindung steht bereits" : "GPRS-Verbindung ist bereits getrennt");
  else
    Add(AUp ? "GPRS-Verbindung konnte nicht aufgebaut werden !" : "GPRS-Verbindung konnte nicht getrennt werden !");
}

void TServicePage::btnDPGPRSVerbAufbClick()
{
  GPRSVerbindung(true);
}

void TServicePage::btnDPGPRSVerbTrennenClick()
{
  GPRSVerbindung(false);
}
