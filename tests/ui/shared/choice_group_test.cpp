// A group of choices as a keyboard user meets it: Tab enters it at its chosen button, leaves
// it in one press, and the arrows choose, each choice announced once by its button's own
// signal, as the platform's radio groups do; on the Start tab, the connection chosen by the
// command line.
#include "tests/ui/support/window_fixture.h"
#include "ui/shared/form_builder.h"
#include "ui/window/multi_row_tab_widget.h"
#include "ui/window/status_bar.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace
{
// Built as the pages build theirs: an edit, three choices, an edit.
struct TGroupForm
{
  explicit TGroupForm(bool AButtonGroup)
  {
    TFormBuilder B(&Form);
    Before = B.Edit(QStringLiteral("Before"), 8, 8, 100);
    QButtonGroup* Group = AButtonGroup ? new QButtonGroup(&Form) : nullptr;
    for (int I = 0; I < 3; ++I)
    {
      Choices[I] = B.Radio(QStringLiteral("Choice%1").arg(I), QStringLiteral("Wahl %1").arg(I), 8, 40 + 24 * I, 100);
      if (Group != nullptr)
        Group->addButton(Choices[I]);
    }
    After = B.Edit(QStringLiteral("After"), 8, 120, 100);
    Choices[0]->setChecked(true);
    Form.resize(200, 160);
  }
  QWidget Form;
  QLineEdit* Before = nullptr;
  QRadioButton* Choices[3] = {};
  QLineEdit* After = nullptr;
};

class ChoiceGroupTest : public testing::TestWithParam<bool>
{
};

TEST_P(ChoiceGroupTest, IsEnteredAtItsChoiceAndTheArrowsChoose)
{
  TGroupForm F(GetParam());
  F.Form.show();
  F.Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&F.Form));
  // The program chooses the middle one, as the command line chooses a connection.
  F.Choices[1]->setChecked(true);

  F.Before->setFocus();
  QTest::keyClick(F.Before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), F.Choices[1]) << "entered at the choice";
  QTest::keyClick(F.Choices[1], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), F.After) << "left in one press";
  QTest::keyClick(F.After, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), F.Choices[1]) << "entered backwards at the choice";

  QSignalSpy Chosen(F.Choices[2], &QAbstractButton::toggled);
  QTest::keyClick(F.Choices[1], Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), F.Choices[2]);
  EXPECT_TRUE(F.Choices[2]->isChecked()) << "the arrow chose";
  EXPECT_EQ(Chosen.count(), 1);
  QTest::keyClick(F.Choices[2], Qt::Key_Up);
  QTest::keyClick(F.Choices[1], Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), F.Choices[0]);
  EXPECT_TRUE(F.Choices[0]->isChecked());

  // Once the focus went through the group, the way in is still the choice, not the last
  // button that had the focus.
  F.Choices[2]->setChecked(true);
  F.Before->setFocus();
  QTest::keyClick(F.Before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), F.Choices[2]);

  // A button that took the focus without being chosen (a press held and dragged off it) is
  // not the way in once the focus has left it.
  F.Choices[0]->setFocus(Qt::MouseFocusReason);
  F.Before->setFocus();
  QTest::keyClick(F.Before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), F.Choices[2]);

  // A choice that is disabled itself (with the focus elsewhere, as when a box beside the
  // group switches it) cannot take the focus: the group is entered at its first button that
  // can, until the choice is enabled again.
  F.Before->setFocus();
  F.Choices[2]->setEnabled(false);
  QTest::keyClick(F.Before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), F.Choices[0]);
  QTest::keyClick(F.Choices[0], Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), F.Before);
  F.Choices[2]->setEnabled(true);
  QTest::keyClick(F.Before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), F.Choices[2]);
}

INSTANTIATE_TEST_SUITE_P(, ChoiceGroupTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& I)
                         { return std::string(I.param ? "ButtonGroup" : "SiblingsOfOneParent"); });
} // namespace

// The connection chosen on the command line is where Tab enters the Start tab's choices; the
// arrows choose, and each choice runs its handler as a click does.
TEST_F(WindowTest, TheConnectionChoicesAreEnteredAtTheChosenOne)
{
  Open({"I", "Werk", "10.0.0.7:8000", "geheim"});
  ASSERT_NO_FATAL_FAILURE(ShowActive());
  auto* Ethernet = Window->Control<QRadioButton>("rbStartOnlineNetzwerk");
  auto* Offline = Window->Control<QRadioButton>("rbStartOffline");
  ASSERT_TRUE(Ethernet != nullptr && Offline != nullptr);
  ASSERT_TRUE(Ethernet->isChecked());

  QWidget* Tabs = Window->PC()->tabBar();
  Tabs->setFocus();
  QTest::keyClick(Tabs, Qt::Key_Tab);
  ASSERT_EQ(Window->focusWidget(), Ethernet) << Window->focusWidget()->objectName().toStdString();

  QTest::keyClick(Ethernet, Qt::Key_Down);
  EXPECT_EQ(Window->focusWidget(), Offline);
  EXPECT_TRUE(Offline->isChecked());
  EXPECT_EQ(Window->StatusBar()->PanelText(1), QStringLiteral(" Offline")) << "the offline handler ran";
  EXPECT_TRUE(Window->Control<QWidget>("BtnStartOfflinePara")->isVisible());

  QTest::keyClick(Offline, Qt::Key_Up);
  EXPECT_EQ(Window->focusWidget(), Ethernet);
  EXPECT_TRUE(Ethernet->isChecked());
  EXPECT_EQ(Text("cbStartStationsname"), "") << "the online handler ran and cleared the station";
  EXPECT_TRUE(Window->Control<QWidget>("GBStartDfueZugang")->isVisible());
}
