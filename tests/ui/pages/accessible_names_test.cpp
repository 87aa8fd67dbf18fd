// What a screen reader says for the controls of the pages: each control is named after the
// label beside it (its buddy), not after the group box around it, nor after the value it
// shows; a drop-down list, as the platform's readers expect, is named by the entry it shows
// and has its label by relation. The steps of the firmware update each by their own step, with
// the countdown beside the name; a glyph button by its hint. Every control of every page has a
// name or, a list, a label, and no two on one page share one. The boxes that only show a
// step's progress, and a disabled list, offer no action.
#include "platform/clock.h"
#include "tests/ui/support/qstring_print.h"
#include "tests/ui/support/window_fixture.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/status_check_box.h"
#include "ui/window/multi_row_tab_widget.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace
{
QAccessibleInterface* Tool(QWidget* AWidget)
{
  return QAccessible::queryAccessibleInterface(AWidget);
}

// The first label relation of the control: what a screen reader reads as its label.
QString LabelOf(QWidget* AWidget)
{
  const auto Labels = Tool(AWidget)->relations(QAccessible::Label);
  return Labels.isEmpty() ? QString() : Labels.first().first->text(QAccessible::Name);
}

// The caption of the group box the control stands in, if any.
QString GroupCaption(const QWidget* AWidget)
{
  const auto* Group = qobject_cast<const QGroupBox*>(AWidget->parentWidget());
  return Group != nullptr ? Group->title() : QString();
}

// The entry a list shows: the text in its edit, or its current entry.
QString EntryOf(const QComboBox* AList)
{
  return AList->lineEdit() != nullptr ? AList->lineEdit()->text() : AList->currentText();
}

// What a reader hears as a list's name: the entry it shows, else its label.
QString EntryOrLabel(const QComboBox* AList, const QString& ALabel)
{
  return EntryOf(AList).isEmpty() ? ALabel : EntryOf(AList);
}

struct TNameCase
{
  const char* Control;
  const char* Label; // UTF-8
};

const TNameCase NameCases[] = {
    {"eStartPort", "Port"},
    {"eStartPasswort", "Login-Passwort"},
    {"cbStartStationsname", "Stationsname"},
    {"cbStartIPAdresse", "IP-Adresse"},
    {"cbStartCOM", "Serielle Schnittstelle"},
    {"EKennung", "Gerätekennung"},
    {"EIPAdr", "IP Adresse Gerät"},
    {"EServerAdr", "Server Zentrale "},
    {"ePortTime", "Port Zeitserver"},
    {"cbModusGPRS", "Modus"},
    {"eTCPListenGPRS", "TCP Listen"},
    {"ePortTimeGPRS", "Port Zeitserver"},
    {"EPW4", "Passwort 4"},
    {"cbDSfGBaudRate", "DSfG-Baudrate"},
    {"EDevZeitInfo", "Zeitinfo Gerät"},
    {"ePortTimeZeitSynch", "Port"},
    {"eRasterGP", "Raster Generalpolling"},
    {"eNATXP_Rings", "Rings"},
    {"EBusAdrNr_NTY", "Busadr.Nr."},
    {"EPwNr", "Login mit DSfG-Passwortnummer"},
    {"EResult", "Test - Ergebnis:"},
    {"eFwUpdBinVerz", "Firmwareupdate-Verzeichnis:"},
    {"cbFwUpdStarten", "Starten"},
    {"cbFwUpdParaRestore", "Geräteparameter wiederherstellen"},
};
} // namespace

TEST_F(WindowTest, EachControlIsNamedAfterTheLabelBesideIt)
{
  Open();
  for (const TNameCase& C : NameCases)
  {
    SCOPED_TRACE(C.Control);
    auto* Control = Window->Control<QWidget>(C.Control);
    ASSERT_NE(Control, nullptr);
    EXPECT_EQ(LabelOf(Control), Txt(C.Label));
    auto* List = qobject_cast<QComboBox*>(Control);
    // Edits and boxes carry it as their name, and so does the edit inside an editable list; a
    // drop-down list is named by its entry, and by its label only while it shows none.
    if (List == nullptr)
      EXPECT_EQ(Tool(Control)->text(QAccessible::Name), Txt(C.Label));
    else
      EXPECT_EQ(Tool(Control)->text(QAccessible::Name), EntryOrLabel(List, Txt(C.Label)));
    if (List != nullptr && List->lineEdit() != nullptr)
    {
      EXPECT_EQ(Tool(List->lineEdit())->text(QAccessible::Name), Txt(C.Label));
    }
  }
}

// No edit or list on any page is named after its group box, and every one has a label (one
// of two alternatives standing in one place, when it is the one shown).
TEST_F(WindowTest, NoControlIsNamedAfterItsGroupBox)
{
  Open();
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  int Seen = 0;
  for (QWidget* Control : Window->PC()->findChildren<QWidget*>())
  {
    const bool Edit = qobject_cast<QLineEdit*>(Control) != nullptr &&
                      qobject_cast<QComboBox*>(Control->parentWidget()) == nullptr;
    if ((!Edit && qobject_cast<QComboBox*>(Control) == nullptr) || Control->isHidden())
      continue;
    ++Seen;
    SCOPED_TRACE(Control->objectName().toStdString());
    const QString Label = LabelOf(Control);
    EXPECT_FALSE(Label.isEmpty());
    EXPECT_TRUE(Label.isEmpty() || Label != GroupCaption(Control)) << Label.toStdString();
    if (Edit)
    {
      EXPECT_EQ(Tool(Control)->text(QAccessible::Name), Label);
    }
  }
  EXPECT_GT(Seen, 40);
}

TEST_F(WindowTest, FirmwareStepsAreNamedEachByItsStep)
{
  Open();
  QSet<QString> Names;
  const auto Boxes = Window->Control<QGroupBox>("gbFwUpdStatus")->findChildren<QCheckBox*>();
  ASSERT_EQ(Boxes.size(), 8);
  for (QCheckBox* Box : Boxes)
    Names.insert(Tool(Box)->text(QAccessible::Name));
  EXPECT_EQ(Names.size(), 8);
  EXPECT_FALSE(Names.contains(QStringLiteral("Firmware Update - Status")));
  EXPECT_FALSE(Names.contains(QString()));
}

// One label serves two alternative lists: it names the one that is shown.
TEST_F(WindowTest, TheAddressLabelNamesTheListOfTheMode)
{
  Open();
  Window->SetControlChecked("rbStartOnlineModem", true);
  EXPECT_EQ(LabelOf(Window->Control<QWidget>("cbStartRufnummer")), QStringLiteral("Rufnummer"));
  EXPECT_NE(LabelOf(Window->Control<QWidget>("cbStartIPAdresse")), QStringLiteral("Rufnummer"));
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  EXPECT_EQ(LabelOf(Window->Control<QWidget>("cbStartIPAdresse")), QStringLiteral("IP-Adresse"));
  EXPECT_NE(LabelOf(Window->Control<QWidget>("cbStartRufnummer")), QStringLiteral("IP-Adresse"));
}

// ---- Every control of every page ------------------------------------------------------------

namespace
{
// A control a reader meets on a page: an edit, a list, a box, a button, a table or a memo.
// What lies inside a list or memo (scroll bars, header, the open list of a drop-down) is part
// of it and not walked; the edit inside an editable list is walked, named as its list.
bool IsControl(QWidget* AWidget, const QWidget* APage)
{
  for (QWidget* Up = AWidget->parentWidget(); Up != nullptr && Up != APage; Up = Up->parentWidget())
  {
    if (qobject_cast<QAbstractScrollArea*>(Up) != nullptr)
      return false;
    if (auto* List = qobject_cast<QComboBox*>(Up))
      return AWidget == List->lineEdit();
  }
  switch (Tool(AWidget)->role())
  {
  case QAccessible::EditableText:
  case QAccessible::ComboBox:
  case QAccessible::CheckBox:
  case QAccessible::RadioButton:
  case QAccessible::PushButton:
  case QAccessible::ButtonMenu:
  case QAccessible::Table:
  case QAccessible::Tree:
  case QAccessible::List:
  case QAccessible::SpinBox:
    return true;
  default:
    return false;
  }
}

bool IsEditOfList(const QWidget* AWidget)
{
  const auto* List = qobject_cast<const QComboBox*>(AWidget->parentWidget());
  return List != nullptr && List->lineEdit() == AWidget;
}

// Controls left out of the walk, each for its reason.
bool NamedElsewhere(const QWidget* AControl)
{
  // The service page's table is named by the title of the table it shows; it stays hidden
  // until a table function titles it (the service page's table tests check its name).
  return AControl->objectName() == QStringLiteral("lvDPErgebnis");
}

// Gives every edit and list a value, so that a name taken from the value would show.
void FillValues(QWidget* APages)
{
  for (QLineEdit* Edit : APages->findChildren<QLineEdit*>())
    if (Edit->text().trimmed().isEmpty() || Edit->text().trimmed() == QStringLiteral("..."))
      Edit->setText(QStringLiteral("4711"));
  for (QComboBox* List : APages->findChildren<QComboBox*>())
    if (List->currentIndex() < 0 && List->count() > 0)
      List->setCurrentIndex(List->count() - 1);
}

struct TWindowState
{
  const char* Name;
  std::function<void(TFormMainPendrix&)> Set;
};
void PrintTo(const TWindowState& AState, std::ostream* AOut)
{
  *AOut << AState.Name;
}

class EveryControl : public WindowTest, public testing::WithParamInterface<TWindowState>
{};

// A control is heard by its name, a drop-down list by its label (its name is its entry): that
// is what no two controls shown together on one page may share.
TEST_P(EveryControl, IsNamedNotByItsValueOrAListByItsEntryAndHeardOnceOnItsPage)
{
  Open();
  FillValues(Window->PC());
  GetParam().Set(*Window);
  int Seen = 0;
  int Lists = 0;
  for (int Index = 0; Index < Window->PC()->count(); ++Index)
  {
    QWidget* Page = Window->PC()->widget(Index);
    QMap<QString, QString> Shown; // name or list label -> control, of the controls shown together
    for (QWidget* Control : Page->findChildren<QWidget*>())
    {
      if (!IsControl(Control, Page) || NamedElsewhere(Control))
        continue;
      ++Seen;
      const std::string Where = (Page->objectName() + QStringLiteral(" ") + Control->objectName()).toStdString();
      SCOPED_TRACE(Where);
      const bool Visible = Control->isVisibleTo(Page);
      const QString Name = Tool(Control)->text(QAccessible::Name);
      EXPECT_FALSE(Name.trimmed().isEmpty());
      QString HeardAs = Name;
      if (auto* List = qobject_cast<QComboBox*>(Control))
      {
        // A list: its entry as its name and value, its label by relation (while it is the one
        // of two alternatives that is shown).
        ++Lists;
        HeardAs = LabelOf(Control);
        EXPECT_EQ(Tool(Control)->role(), QAccessible::ComboBox);
        EXPECT_EQ(Name, EntryOrLabel(List, HeardAs));
        EXPECT_EQ(Tool(Control)->text(QAccessible::Value), EntryOf(List));
        EXPECT_TRUE(!Visible || !HeardAs.isEmpty()) << "a list without a label";
      }
      else if (Tool(Control)->role() == QAccessible::EditableText)
      {
        // What an edit holds is its value; a table answers its name for every text.
        const QString Value = Tool(Control)->text(QAccessible::Value);
        EXPECT_TRUE(Value.isEmpty() || Name != Value) << "named by its value " << Value.toStdString();
      }
      if (IsEditOfList(Control) || !Visible)
        continue;
      EXPECT_FALSE(Shown.contains(HeardAs)) << "also the name of " << Shown.value(HeardAs).toStdString() << ": "
                                            << HeardAs.toStdString();
      Shown.insert(HeardAs, Control->objectName());
    }
  }
  EXPECT_GE(Lists, 8);
  EXPECT_GT(Seen, 130);
}

void Show(TFormMainPendrix& AWindow, std::initializer_list<const char*> AShown,
          std::initializer_list<const char*> AHidden = {})
{
  for (const char* Name : AShown)
    AWindow.SetControlVisible(Name, true);
  for (const char* Name : AHidden)
    AWindow.SetControlVisible(Name, false);
}

const TWindowState WindowStates[] = {
    {"OnlineSeriell", [](TFormMainPendrix&) {}},
    {"OnlineModem", [](TFormMainPendrix& W) { W.SetControlChecked("rbStartOnlineModem", true); }},
    {"OnlineNetzwerk", [](TFormMainPendrix& W) { W.SetControlChecked("rbStartOnlineNetzwerk", true); }},
    {"Offline", [](TFormMainPendrix& W) { W.SetControlChecked("rbStartOffline", true); }},
    {"NetworkUnit", [](TFormMainPendrix& W) { Show(W, {"gbNetzwerk"}); }},
    {"GPRSUnit", [](TFormMainPendrix& W) { Show(W, {"gbGPRS"}); }},
    {"ActiveNATRows", [](TFormMainPendrix& W) { Show(W, {"sgNATParaAktive"}, {"sgNATPara"}); }},
    {"TimeByServerCall", [](TFormMainPendrix& W) { Show(W, {"pZeitSynchAnruf"}, {"pZeitSynchPC"}); }},
    {"MemoryTestSeen", [](TFormMainPendrix& W) { Show(W, {"cbFwUpdSpeichertest", "lFwUpdSpeichertest"}); }},
};
INSTANTIATE_TEST_SUITE_P(, EveryControl, testing::ValuesIn(WindowStates),
                         [](const testing::TestParamInfo<TWindowState>& I) { return std::string(I.param.Name); });
} // namespace

// ---- Glyph buttons, the countdown, display-only boxes ----------------------------------------

TEST_F(WindowTest, AGlyphButtonIsNamedByItsHint)
{
  Open();
  const std::pair<const char*, const char*> Buttons[] = {
      {"sbtnFwUpdBinVerz", "Verzeichnis mit Firmwareupdate-Dateien auswählen"},
      {"sbtnFwUpdBinInfo", "Information zu Firmwareupdate-Dateien anzeigen"},
      {"sbtnStartCheckCOMs", "Vorhandene serielle Schnittstellen aktualisieren"},
  };
  for (const auto& [Name, Hint] : Buttons)
  {
    SCOPED_TRACE(Name);
    auto* Button = Window->Control<QToolButton>(Name);
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->toolTip(), Txt(Hint));
    EXPECT_EQ(Tool(Button)->text(QAccessible::Name), Txt(Hint));
  }
}

// The label beside the step counts the seconds down; the box keeps its name, and a reader
// finds the seconds in its description.
TEST_F(WindowTest, TheReconnectStepKeepsItsNameWhileItCountsDown)
{
  Open();
  auto* Box = Window->Control<QCheckBox>("cbFwUpdNeueVerbindung");
  ASSERT_NE(Box, nullptr);
  const QString Step = Txt("Verbindung neu herstellen");
  Window->FReconnectDeadline = Clock().Now() + 30 / 86400.0;
  Window->TimerTimer();
  const QString Countdown = Tool(Box)->text(QAccessible::Description);
  EXPECT_TRUE(Countdown.startsWith(QStringLiteral("in ")) && Countdown.endsWith(QStringLiteral(" s")))
      << Countdown.toStdString();
  EXPECT_EQ(Window->ControlQText("lFwUpdNeueVerbindung"), Step + QStringLiteral(" ") + Countdown);
  EXPECT_EQ(Tool(Box)->text(QAccessible::Name), Step);

  Window->FReconnectDeadline = 0;
  Window->TimerTimer();
  EXPECT_EQ(Tool(Box)->text(QAccessible::Description), QString());
  EXPECT_EQ(Tool(Box)->text(QAccessible::Name), Step);
}

// The progress boxes of the firmware update and the Ethernet test, and the time page's result
// boxes, take input by no way: a click does not reach them, and an accessibility tool finds no
// action to toggle or press them; a tool that tries anyway changes nothing. They read as
// checkable and read-only.
TEST_F(WindowTest, DisplayOnlyBoxesOfferNoActionAndTakeNone)
{
  Open();
  const auto Boxes = Window->PC()->findChildren<TStatusCheckBox*>();
  ASSERT_EQ(Boxes.size(), 19) << "eight firmware steps, seven Ethernet test steps, four time results";
  for (TStatusCheckBox* Box : Boxes)
  {
    SCOPED_TRACE(Box->objectName().toStdString());
    QAccessibleInterface* Reader = Tool(Box);
    EXPECT_EQ(Reader->role(), QAccessible::CheckBox);
    EXPECT_TRUE(Reader->state().checkable);
    EXPECT_TRUE(Reader->state().readOnly);
    QAccessibleActionInterface* Actions = Reader->actionInterface();
    if (Actions == nullptr)
      continue;
    EXPECT_EQ(Actions->actionNames(), QStringList());
    for (const bool Ticked : {false, true})
    {
      Box->setChecked(Ticked);
      Actions->doAction(QAccessibleActionInterface::toggleAction());
      Actions->doAction(QAccessibleActionInterface::pressAction());
      QCoreApplication::processEvents();
      EXPECT_EQ(Box->isChecked(), Ticked);
      EXPECT_EQ(Reader->state().checked, Ticked);
    }
  }
}

// A disabled drop-down list takes input by no way: an accessibility tool finds no action to
// open it, and a text it sets into the list is not taken. Enabled, the same list offers the
// action and, when editable, takes the text.
TEST_F(WindowTest, ADisabledListOffersNoActionAndTakesNoText)
{
  Open();
  for (const char* Name : {"cbDSfGBaudRate", "cbStartIPAdresse"})
  {
    SCOPED_TRACE(Name);
    auto* List = Window->Control<QComboBox>(Name);
    ASSERT_NE(List, nullptr);
    QAccessibleInterface* Reader = Tool(List);
    QAccessibleActionInterface* Actions = Reader->actionInterface();
    ASSERT_NE(Actions, nullptr);
    const QString Open = QAccessibleActionInterface::showMenuAction();
    const QString Typed = QStringLiteral("10.0.0.47");

    List->setEnabled(false);
    const QString Entry = Reader->text(QAccessible::Value);
    EXPECT_EQ(Actions->actionNames(), QStringList());
    Reader->setText(QAccessible::Value, Typed);
    EXPECT_EQ(Reader->text(QAccessible::Value), Entry);
    EXPECT_EQ(List->currentText(), Entry);

    List->setEnabled(true);
    EXPECT_TRUE(Actions->actionNames().contains(Open));
    if (List->isEditable())
    {
      Reader->setText(QAccessible::Value, Typed);
      EXPECT_EQ(List->currentText(), Typed);
    }
  }
}

// The time page's result box shows a run's result: a reader finds it enabled and read-only
// with its tick, and still nothing but the program ticks it: a click neither toggles it nor
// gives it the focus, and Tab never lands on it (so no key reaches it).
TEST_F(WindowTest, TimeResultBoxesReadEnabledAndTakeNoInput)
{
  Open();
  Window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsZeiteinstellung"));
  const std::pair<const char*, const char*> Ways[] = {
      {"rbZeitSynchPC", "cbpc"}, {"rbZeitSynchGeraet", "cbGer"}, {"rbZeitSynchIP", "cbip"}, {"rbZeitSynchAnruf", "cbAnruf"}};
  for (const auto& [Way, Name] : Ways)
  {
    SCOPED_TRACE(Name);
    Window->SetControlChecked(Way, true);
    Window->rbZeitSyncClick();
    auto* Box = Window->Control<QCheckBox>(Name);
    ASSERT_NE(Box, nullptr);
    ASSERT_TRUE(Box->isVisible());
    Window->SetControlChecked(Name, true);
    QAccessibleInterface* Reader = Tool(Box);
    EXPECT_FALSE(Reader->state().disabled);
    EXPECT_TRUE(Reader->state().readOnly);
    EXPECT_TRUE(Reader->state().checked);

    QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, {}, Box->mapTo(Window.get(), Box->rect().center()));
    EXPECT_TRUE(Box->isChecked()) << "a click toggles it";
    EXPECT_FALSE(Box->hasFocus()) << "a click gives it the focus";
    EXPECT_EQ(Box->focusPolicy(), Qt::NoFocus) << "Tab lands on it";
  }
}

namespace
{
// A display panel: a framed label the program fills.
bool IsDisplay(const QWidget* AWidget)
{
  const auto* Display = qobject_cast<const QLabel*>(AWidget);
  return Display != nullptr && Display->frameShape() != QFrame::NoFrame && !AWidget->objectName().isEmpty();
}
} // namespace

// Before the read the displays are empty. Each is named by the label beside it, never by the
// group box it stands in; filled, it reads its value and keeps that label as its label.
TEST_F(WindowTest, AnEmptyDisplayIsNamedByItsOwnLabel)
{
  Open();
  int Seen = 0;
  for (QWidget* Display : Window->PC()->findChildren<QWidget*>())
  {
    if (!IsDisplay(Display) || !static_cast<QLabel*>(Display)->text().isEmpty() || GroupCaption(Display).isEmpty())
      continue;
    ++Seen;
    EXPECT_NE(Tool(Display)->text(QAccessible::Name), GroupCaption(Display)) << Display->objectName().toStdString();
  }
  EXPECT_GE(Seen, 3) << "the general page's three displays";

  const TNameCase Displays[] = {
      {"pGeraeteTyp", "Kommunikationsmodul"}, {"pSwVersion", "Softwareversion"},
      {"pBetriebsart", "Betriebsart"},        {"pDSfGTeilnehmer", "DSfG-Busteilnehmer"},
      {"pEthernetBusteilnehmer", "DSfG-Busteilnehmer"}, {"pFwUpdTyp", "Gerätetyp:"},
      {"pFwUpdVersionNeu", "Version:"},       {"pFwUpdErgebnis", "Ergebnis:"},
  };
  for (const TNameCase& C : Displays)
  {
    SCOPED_TRACE(C.Control);
    auto* Display = Window->Control<QLabel>(C.Control);
    ASSERT_NE(Display, nullptr);
    ASSERT_TRUE(Display->text().isEmpty());
    EXPECT_EQ(Tool(Display)->text(QAccessible::Name), Txt(C.Label));
    Window->SetControlText(C.Control, "4711");
    EXPECT_EQ(Tool(Display)->text(QAccessible::Name), QStringLiteral("4711"));
    EXPECT_EQ(LabelOf(Display), Txt(C.Label));
  }
}
