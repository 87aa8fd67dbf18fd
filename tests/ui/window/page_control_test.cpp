// The page control as the technician meets it in the real window: every visible tab on
// screen in rows, reached with one click, the active tab next to the page; keyboard
// switching, the offline question on a click, what accessibility tools see; and while a
// device action runs, no input taken but everything drawn as normal.
#include "tests/ui/support/window_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{
class PageControlTest : public WindowTest
{
protected:
  // The window as after a device read of a newer Ethernet unit: every tab shown.
  void OpenWithAllTabs()
  {
    Open();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Window->ShowAllTabs();
    Window->SetControlVisible("tsDienstprogramme", true);
  }
  TMultiRowTabWidget* PC() const { return Window->PC(); }
  TTabRows* Tabs() const { return Window->PC()->tabBar(); }
  int Index(const char* ASheet) const { return PC()->indexOf(Window->Control<QWidget>(ASheet)); }
  QStringList VisibleSheets() const
  {
    QStringList Names;
    for (int I = 0; I < PC()->count(); ++I)
      if (PC()->isTabVisible(I))
        Names << PC()->widget(I)->objectName();
    return Names;
  }
  // A click in the middle of the tab, as the technician gives it.
  void ClickTab(int AIndex) const
  {
    QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->TabRect(AIndex).center());
  }
  // Every visible tab lies inside the control, in the rows' height, and no two overlap.
  void ExpectEveryVisibleTabOnScreen() const
  {
    const QRect Area = Tabs()->rect();
    ASSERT_TRUE(PC()->rect().contains(Tabs()->geometry()));
    for (int I = 0; I < PC()->count(); ++I)
    {
      const QRect Tab = Tabs()->TabRect(I);
      if (!PC()->isTabVisible(I))
      {
        EXPECT_TRUE(Tab.isEmpty()) << PC()->tabText(I).toStdString();
        continue;
      }
      EXPECT_FALSE(Tab.isEmpty()) << PC()->tabText(I).toStdString();
      EXPECT_TRUE(Area.contains(Tab)) << PC()->tabText(I).toStdString();
      for (int J = I + 1; J < PC()->count(); ++J)
        EXPECT_FALSE(Tab.intersects(Tabs()->TabRect(J))) << I << " " << J;
    }
  }
};

TEST_F(PageControlTest, EveryTabStandsInARowAndIsReachedWithOneClick)
{
  OpenWithAllTabs();
  ASSERT_EQ(VisibleSheets().size(), 12);
  EXPECT_GT(Tabs()->RowCount(), 1) << "twelve captions do not fit in one row of the window";
  ExpectEveryVisibleTabOnScreen();
  // No scroll arrows or anything else on the rows.
  EXPECT_TRUE(Tabs()->findChildren<QWidget*>().isEmpty());
  // The page keeps the full room of its panel below the rows.
  EXPECT_GE(PC()->currentWidget()->width(), 820);
  EXPECT_GE(PC()->currentWidget()->height(), 369);

  for (int I = PC()->count() - 1; I >= 0; --I)
  {
    if (Window->ActivePageName() == QStringLiteral("tsParameterliste"))
      Window->FOfflineModified = false;
    ClickTab(I);
    EXPECT_EQ(PC()->currentIndex(), I) << PC()->tabText(I).toStdString();
    // The active tab's row lies next to the page, and every tab stays on screen.
    EXPECT_EQ(Tabs()->TabRect(I).bottom(), Tabs()->rect().bottom()) << PC()->tabText(I).toStdString();
    ExpectEveryVisibleTabOnScreen();
  }
}

TEST_F(PageControlTest, HidingTabsFlowsTheRowsAnew)
{
  OpenWithAllTabs();
  const int PageHeightWithAll = PC()->currentWidget()->height();
  const QRect Monitor = Tabs()->TabRect(Index("tsMonitor"));

  // Offline only the Start and the parameter list tabs remain: one row, the page grows.
  Window->SetControlChecked("rbStartOffline", true);
  EXPECT_EQ(VisibleSheets(), (QStringList{"tsStart", "tsParameterliste"}));
  EXPECT_EQ(Tabs()->RowCount(), 1);
  ExpectEveryVisibleTabOnScreen();
  EXPECT_GT(PC()->currentWidget()->height(), PageHeightWithAll);
  // In one row the tabs keep their own width, one after the other.
  EXPECT_EQ(Tabs()->TabRect(Index("tsStart")).left(), 0);
  EXPECT_EQ(Tabs()->TabRect(Index("tsParameterliste")).left(), Tabs()->TabRect(Index("tsStart")).right() + 1);

  // All shown again: the rows as before.
  OpenWithAllTabs();
  EXPECT_EQ(Tabs()->TabRect(Index("tsMonitor")), Monitor);
  // A longer caption takes more of its row.
  const int Width = Tabs()->TabRect(Index("tsNetzwerk_DSfG")).width();
  PC()->setTabText(Index("tsNetzwerk_DSfG"), QStringLiteral("GSM/GPRS - DSfG"));
  ExpectEveryVisibleTabOnScreen();
  EXPECT_GT(Tabs()->TabRect(Index("tsNetzwerk_DSfG")).width(), Width);
  // Still two rows: the page keeps the room of its panel with the longest caption too.
  EXPECT_EQ(Tabs()->RowCount(), 2);
  EXPECT_GE(PC()->currentWidget()->height(), 369);
}

TEST_F(PageControlTest, EveryPagesPanelFillsThePageHoweverManyRowsTheTabsTake)
{
  // Offline the two tabs take one row and the page grows: its panel grows with it, so no
  // bare strip shows between the page and the status bar.
  OpenWithAllTabs();
  for (const bool Offline : {false, true})
  {
    Window->SetControlChecked(Offline ? "rbStartOffline" : "rbStartOnlineSeriell", true);
    if (!Offline)
      Window->ShowAllTabs();
    for (const char* SheetName : {"tsStart", "tsParameterliste"})
    {
      auto* Sheet = Window->Control<QWidget>(SheetName);
      ASSERT_NE(Sheet, nullptr);
      PC()->setCurrentWidget(Sheet);
      QApplication::processEvents();
      auto* Panel = Sheet->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
      ASSERT_NE(Panel, nullptr) << SheetName;
      EXPECT_EQ(Panel->geometry(), Sheet->rect())
          << SheetName << (Offline ? " offline, one row" : " two rows") << ": panel " << Panel->width() << "x"
          << Panel->height() << ", page " << Sheet->width() << "x" << Sheet->height();
    }
  }
  EXPECT_EQ(Tabs()->RowCount(), 1);
}

TEST_F(PageControlTest, HidingTheActiveTabActivatesTheOneAfterIt)
{
  OpenWithAllTabs();
  PC()->setCurrentWidget(Window->Control<QWidget>("tsEthernetTest"));
  Window->SetControlVisible("tsEthernetTest", false);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsEnde"));
  EXPECT_EQ(Tabs()->TabRect(Index("tsEnde")).bottom(), Tabs()->rect().bottom());
  // The last tab hidden: the one before it.
  PC()->setCurrentWidget(Window->Control<QWidget>("tsMonitor"));
  Window->SetControlVisible("tsMonitor", false);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsFwUpdate"));
}

TEST_F(PageControlTest, KeysWalkTheVisibleTabs)
{
  OpenWithAllTabs();
  Window->SetControlVisible("tsNATRouting", false);
  auto* Edit = Window->Control<QLineEdit>("eStartPort");
  ASSERT_NE(Edit, nullptr);
  Edit->setFocus();
  QTest::keyClick(Edit, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsAllgParameter"));

  PC()->setCurrentWidget(Window->Control<QWidget>("tsZeiteinstellung"));
  QTest::keyClick(Window->Control<QWidget>("tsZeiteinstellung"), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsNTYMasken")) << "the hidden tab is passed over";
  QTest::keyClick(Window->Control<QWidget>("tsNTYMasken"), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsZeiteinstellung"));

  // Round at the ends.
  PC()->setCurrentWidget(Window->Control<QWidget>("tsMonitor"));
  QTest::keyClick(Window->Control<QWidget>("tsMonitor"), Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsStart"));
  QTest::keyClick(Window->Control<QWidget>("tsStart"), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsMonitor"));

  // On the focused tabs the arrows walk along them and stop at the ends.
  Tabs()->setFocus();
  QTest::keyClick(Tabs(), Qt::Key_Right);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsMonitor"));
  QTest::keyClick(Tabs(), Qt::Key_Left);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsFwUpdate"));
}

TEST_F(PageControlTest, AClickOnATabAsksTheOfflineQuestion)
{
  Open();
  Window->show();
  Window->SetControlChecked("rbStartOffline", true);
  Click("BtnStartOfflinePara");
  ASSERT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
  Window->FOfflineModified = true;

  Dialogs.QueueAnswer(TMsgResult::Nein);
  ClickTab(Index("tsStart"));
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
  EXPECT_EQ(Tabs()->CurrentIndex(), Index("tsParameterliste")) << "the tab drawn active is the page shown";
  EXPECT_TRUE(Window->FOfflineModified);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);

  Dialogs.QueueAnswer(TMsgResult::Ja);
  ClickTab(Index("tsStart"));
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsStart"));
  EXPECT_FALSE(Window->FOfflineModified);
}

TEST_F(PageControlTest, AccessibilityToolsSeePageTabsWithCaptionAndSelection)
{
  OpenWithAllTabs();
  Window->SetControlVisible("tsNATRouting", false);
  PC()->setCurrentWidget(Window->Control<QWidget>("tsZeiteinstellung"));
  QAccessibleInterface* List = QAccessible::queryAccessibleInterface(Tabs());
  ASSERT_NE(List, nullptr);
  EXPECT_EQ(List->role(), QAccessible::PageTabList);
  ASSERT_EQ(List->childCount(), PC()->count());
  for (int I = 0; I < PC()->count(); ++I)
  {
    QAccessibleInterface* Tab = List->child(I);
    ASSERT_NE(Tab, nullptr);
    EXPECT_EQ(Tab->role(), QAccessible::PageTab);
    EXPECT_EQ(Tab->text(QAccessible::Name), PC()->tabText(I));
    EXPECT_EQ(Tab->state().selected, I == PC()->currentIndex()) << I;
    EXPECT_EQ(Tab->state().invisible, !PC()->isTabVisible(I)) << I;
    EXPECT_EQ(Tab->parent(), List);
    EXPECT_EQ(List->indexOfChild(Tab), I);
    if (PC()->isTabVisible(I))
    {
      EXPECT_EQ(List->childAt(Tab->rect().center().x(), Tab->rect().center().y()), Tab) << I;
    }
  }
  // The press action changes the page as a click does.
  QAccessibleActionInterface* Press = List->child(Index("tsMonitor"))->actionInterface();
  ASSERT_NE(Press, nullptr);
  Press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsMonitor"));
  EXPECT_TRUE(List->child(Index("tsMonitor"))->state().selected);
  EXPECT_FALSE(List->child(Index("tsZeiteinstellung"))->state().selected);
}

// While disabled the control takes no input, yet nothing on it turns grey.
TEST_F(PageControlTest, DisabledTakesNoInputButDrawsAsNormal)
{
  OpenWithAllTabs();
  PC()->setCurrentWidget(Window->Control<QWidget>("tsEnde"));
  auto* Close = Window->Control<QPushButton>("btnEndeSchliessen");
  ASSERT_NE(Close, nullptr);
  PC()->setEnabled(false);
  EXPECT_FALSE(PC()->isEnabled());

  EXPECT_TRUE(Close->isEnabled());
  EXPECT_NE(Close->palette().currentColorGroup(), QPalette::Disabled);
  EXPECT_TRUE(Tabs()->isEnabled());

  ClickTab(Index("tsMonitor"));
  QTest::mouseClick(Close, Qt::LeftButton);
  Close->setFocus();
  QTest::keyClick(Close, Qt::Key_Space);
  QTest::keyClick(Close, Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(Close, Qt::Key_Return);
  Tabs()->setFocus();
  QTest::keyClick(Tabs(), Qt::Key_Right);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsEnde"));
  EXPECT_TRUE(Window->isVisible()) << "the close button took no input";

  // A dialog opened from the page meanwhile is a window of its own and takes its clicks.
  QDialog Question(Close);
  auto* Answer = new QPushButton(QStringLiteral("OK"), &Question);
  QObject::connect(Answer, &QPushButton::clicked, &Question, &QDialog::accept);
  Question.show();
  QTest::mouseClick(Answer, Qt::LeftButton);
  EXPECT_EQ(Question.result(), QDialog::Accepted);

  // Enabled again: the same click changes the page.
  PC()->setEnabled(true);
  EXPECT_TRUE(PC()->isEnabled());
  ClickTab(Index("tsMonitor"));
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsMonitor"));
}

// The progress boxes of the Ethernet test and the firmware update: the program ticks them, a
// click does not, and they are drawn as enabled boxes, not grey on grey.
TEST_F(PageControlTest, StatusBoxesShowTicksTheUserCannotSet)
{
  OpenWithAllTabs();
  for (const char* Name : {"CBStart", "cbTeilnehmerRes", "cbFwUpdStarten", "cbFwUpdNeueVerbindung"})
  {
    SCOPED_TRACE(Name);
    auto* Box = Window->Control<QCheckBox>(Name);
    ASSERT_NE(Box, nullptr);
    for (QWidget* Sheet = Box; Sheet != nullptr; Sheet = Sheet->parentWidget())
      if (PC()->indexOf(Sheet) >= 0)
        PC()->setCurrentWidget(Sheet);
    ASSERT_TRUE(Box->isVisible());
    EXPECT_TRUE(Box->isEnabled());
    EXPECT_NE(Box->palette().currentColorGroup(), QPalette::Disabled);
    Window->SetControlChecked(Name, true);
    EXPECT_TRUE(Box->isChecked());
    // Clicked where a person clicks: on the window, which hands the click to what lies there.
    QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, {}, Box->mapTo(Window.get(), QPoint(6, Box->height() / 2)));
    EXPECT_TRUE(Box->isChecked());
    // Never the focus, so no key reaches it.
    EXPECT_EQ(Box->focusPolicy(), Qt::NoFocus);
  }
}
} // namespace
