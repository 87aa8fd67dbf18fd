// Where the keyboard focus is after a button pressed by key, in the real window over the
// simulated unit: a button that stays on the page keeps the focus through its wait; when the
// action changes the page (the device read, "continue", the end page's buttons), a control of
// the page now shown has it. Before, the device read left the window with no focus at all, so
// the next Tab began at the tab row.
#include "tests/ui/support/modal_helper.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "tools/unit_simulator.h"
#include "ui/dialogs/para_eingabe_dlg.h"
#include "ui/shared/my_edit.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace
{
struct TFocusCase
{
  const char* Name;
  bool Read;          // the unit read before the press
  const char* Page;   // the page the button is on
  const char* Button; // pressed with Space
  const char* After;  // the page shown afterwards
  bool KeepsFocus;    // the button stays on the page and keeps the focus
};
void PrintTo(const TFocusCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class FocusAfterAction : public SimWindowTest, public testing::WithParamInterface<TFocusCase>
{
};

TEST_P(FocusAfterAction, StaysOnAControlOfThePageShown)
{
  const TFocusCase& Case = GetParam();
  if (Case.Read)
    ASSERT_NO_FATAL_FAILURE(ReadUnit("4"));
  else
    ASSERT_NO_FATAL_FAILURE(OpenOnUnit("4"));
  Window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  Window->PC()->setCurrentWidget(Window->Control<QWidget>(Case.Page));
  auto* Button = Window->Control<QAbstractButton>(Case.Button);
  ASSERT_NE(Button, nullptr);
  ASSERT_TRUE(Button->isVisible()) << Case.Button;
  Button->setFocus();
  ASSERT_EQ(Window->focusWidget(), Button);

  QTest::keyClick(Button, Qt::Key_Space);
  ASSERT_EQ(Window->ActivePageName(), QString::fromLatin1(Case.After));
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Window->PC()->LockDepth(), 0);
  QWidget* Focus = Window->focusWidget();
  ASSERT_NE(Focus, nullptr) << "nothing has the focus";
  if (Case.KeepsFocus)
    EXPECT_EQ(Focus, Button) << Focus->objectName().toStdString();
  else
    EXPECT_TRUE(Window->ActivePage()->isAncestorOf(Focus) && Focus->isVisible() && Focus->isEnabled())
        << Focus->objectName().toStdString() << " is no control of the page shown";
}

const TFocusCase FocusCases[] = {
    {"DeviceRead", false, "tsStart", "BtnStartDevRead", "tsAllgParameter", false},
    {"WriteButton", true, "tsAllgParameter", "BtnParaAllg", "tsAllgParameter", true},
    {"ServiceFunction", true, "tsDienstprogramme", "btnDPVerbindungslogbuch", "tsDienstprogramme", true},
    {"ContinueToAPageThatReads", true, "tsZeiteinstellung", "btnWeiterZeit", "tsNATRouting", false},
    {"EndPageToServicePage", true, "tsEnde", "btnEndeDienstprogramme", "tsDienstprogramme", false},
    {"NewCommissioning", true, "tsEnde", "btnEndeNeueInbetriebnahme", "tsStart", false},
};
INSTANTIATE_TEST_SUITE_P(, FocusAfterAction, testing::ValuesIn(FocusCases),
                         [](const testing::TestParamInfo<TFocusCase>& I) { return std::string(I.param.Name); });
} // namespace

namespace
{
// "Parameter ändern..." pressed by key, a new value typed and sent: whatever the unit
// answers, once the result box is closed the keyboard user is back on the button he
// pressed (before, a successful change left him on "Speichern"). The result box is the
// real one where a person closes it with Return, as it takes the window's activation.
struct TChangeCase
{
  const char* Name;
  const char* Refuse;    // commands the unit refuses ("" none)
  bool DropLine;         // the line drops during the write
  bool RealBox;          // the real message box, closed by Return
};
void PrintTo(const TChangeCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class FocusAfterParameterChange : public SimWindowTest, public testing::WithParamInterface<TChangeCase>
{
};

TEST_P(FocusAfterParameterChange, IsBackOnTheButtonPressed)
{
  const TChangeCase& Case = GetParam();
  ASSERT_NO_FATAL_FAILURE(ReadUnit("4"));
  Window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsParameterliste"));
  auto* List = Window->Control<QTreeWidget>("lvParameter");
  auto* Aendern = Window->Control<QPushButton>("btnParaAendern");
  ASSERT_TRUE(List != nullptr && Aendern != nullptr);
  // Parameter 3 may be changed; the unit writes it.
  for (int I = 0; I < List->topLevelItemCount(); ++I)
    if (List->topLevelItem(I)->text(0) == QStringLiteral("3"))
      List->setCurrentItem(List->topLevelItem(I));
  ASSERT_TRUE(Aendern->isEnabled());
  if (*Case.Refuse != '\0')
    Refuse(Case.Refuse, '!');
  if (Case.DropLine)
  {
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.DropMidAnswer = true;
    Sim->SetKnobs(Knobs);
  }
  std::vector<QString> Boxes;
  if (Case.RealBox)
  {
    TDialogService::SetAnswerer({});
    OnNextModal<QMessageBox>(
        [&Boxes](QMessageBox& ABox)
        {
          Boxes.push_back(ABox.text());
          QTest::keyClick(&ABox, Qt::Key_Return);
        });
  }
  OnNextModal<TParaEingabeDlg>(
      [](TParaEingabeDlg& ADialog)
      {
        ADialog.eWert->setText(QStringLiteral("NEU"));
        QTest::keyClick(ADialog.eWert, Qt::Key_Return);
      });
  Aendern->setFocus();
  ASSERT_EQ(Window->focusWidget(), Aendern);

  QTest::keyClick(Aendern, Qt::Key_Space);
  if (Case.RealBox)
    EXPECT_EQ(Boxes, std::vector<QString>{QStringLiteral("Parametrierung erfolgreich")});
  else
    EXPECT_FALSE(Dialogs.Shown.empty());
  EXPECT_EQ(Window->PC()->LockDepth(), 0);
  ASSERT_TRUE(Aendern->isEnabled());
  QWidget* Focus = Window->focusWidget();
  ASSERT_NE(Focus, nullptr) << "nothing has the focus";
  EXPECT_EQ(Focus, Aendern) << Focus->objectName().toStdString();
}

const TChangeCase ChangeCases[] = {
    {"Written", "", false, false},
    {"WrittenAndTheRealBoxClosedByReturn", "", false, true},
    {"Refused", "C", false, false},
    {"LineGone", "", true, false},
};
INSTANTIATE_TEST_SUITE_P(, FocusAfterParameterChange, testing::ValuesIn(ChangeCases),
                         [](const testing::TestParamInfo<TChangeCase>& I) { return std::string(I.param.Name); });
} // namespace
