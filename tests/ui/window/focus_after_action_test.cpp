// Where the keyboard focus is after a button pressed by key, in the real window over the
// simulated unit: a button that stays on the page keeps the focus through its wait; when the
// action changes the page (the device read, "continue", the end page's buttons), a control of
// the page now shown has it. Before, the device read left the window with no focus at all, so
// the next Tab began at the tab row.
#include "tests/ui/support/sim_window_fixture.h"

#include <QAbstractButton>
#include <QTest>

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
