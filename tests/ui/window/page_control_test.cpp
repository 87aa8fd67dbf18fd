// The page control as the technician meets it in the real window: every visible tab on
// screen in rows, reached with one click, the active tab next to the page; keyboard
// switching, the offline question asked before the page changes, what accessibility tools
// see; and while a device action runs (locks nest), disabled for real: no input by any way,
// disabled to accessibility tools, yet what shows the progress as readable as before.
#include "tests/ui/support/disabled_look.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "tests/ui/support/window_fixture.h"
#include "ui/shared/qt_text.h"
#include "ui/window/page_control_lock.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace
{
class PageControlTest : public WindowTest
{
protected:
  // The parameter list opened offline, with changes the technician has not saved.
  void OpenOfflineListWithChanges()
  {
    Open();
    Window->show();
    Window->SetControlChecked("rbStartOffline", true);
    Click("BtnStartOfflinePara");
    ASSERT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
    Window->FOfflineModified = true;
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

// The question comes before the change: on "Nein" the page asked for never becomes the
// active one, not even for a moment.
TEST_F(PageControlTest, AClickOnATabAsksTheOfflineQuestionBeforeThePageChanges)
{
  ASSERT_NO_FATAL_FAILURE(OpenOfflineListWithChanges());
  QSignalSpy Changes(PC(), &TMultiRowTabWidget::currentChanged);
  // What the window shows while the question is asked.
  QStringList PagesWhenAsked;
  QList<int> TabsWhenAsked;
  TMsgResult Answer = TMsgResult::Nein;
  TDialogService::SetAnswerer(
      [&](const TMessageRequest& ARequest)
      {
        Dialogs.Shown.push_back(ARequest);
        PagesWhenAsked << Window->ActivePageName();
        TabsWhenAsked << Tabs()->CurrentIndex();
        return Answer;
      });

  ClickTab(Index("tsStart"));
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, Txt("Parameter wurden offline geändert ! Änderungen verwerfen ?"));
  EXPECT_EQ(PagesWhenAsked, QStringList{QStringLiteral("tsParameterliste")});
  EXPECT_EQ(TabsWhenAsked, QList<int>{Index("tsParameterliste")});
  EXPECT_EQ(Changes.count(), 0) << "the page changed and was changed back";
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
  EXPECT_EQ(Tabs()->CurrentIndex(), Index("tsParameterliste")) << "the tab drawn active is the page shown";
  EXPECT_TRUE(Window->FOfflineModified);

  // The keys ask the same way.
  Tabs()->setFocus();
  QTest::keyClick(Tabs(), Qt::Key_Left);
  EXPECT_EQ(Dialogs.Shown.size(), 2u);
  EXPECT_EQ(Changes.count(), 0);

  Answer = TMsgResult::Ja;
  ClickTab(Index("tsStart"));
  EXPECT_EQ(PagesWhenAsked.last(), QStringLiteral("tsParameterliste"));
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsStart"));
  ASSERT_EQ(Changes.count(), 1);
  EXPECT_EQ(Changes[0][0].toInt(), Index("tsStart"));
  EXPECT_FALSE(Window->FOfflineModified);
  TDialogService::SetAnswerer({});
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
  // The press action changes the page as a click does, right after the press has returned.
  QAccessibleActionInterface* Press = List->child(Index("tsMonitor"))->actionInterface();
  ASSERT_NE(Press, nullptr);
  Press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsZeiteinstellung"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsMonitor"));
  EXPECT_TRUE(List->child(Index("tsMonitor"))->state().selected);
  EXPECT_FALSE(List->child(Index("tsZeiteinstellung"))->state().selected);
}

// A tab offers its press only while it can take it: not while the control is locked, not
// while the tab is hidden. A tool then learns that a press would do nothing.
TEST_F(PageControlTest, ATabOffersItsPressOnlyWhileItCanTakeIt)
{
  OpenWithAllTabs();
  Window->SetControlVisible("tsNATRouting", false);
  QAccessibleInterface* List = QAccessible::queryAccessibleInterface(Tabs());
  ASSERT_NE(List, nullptr);
  const auto Offered = [&](int AIndex) { return List->child(AIndex)->actionInterface()->actionNames(); };
  const QStringList Press{QAccessibleActionInterface::pressAction()};
  for (int I = 0; I < PC()->count(); ++I)
    EXPECT_EQ(Offered(I), PC()->isTabVisible(I) ? Press : QStringList()) << PC()->tabText(I).toStdString();
  {
    TPageControlLock Lock(PC());
    for (int I = 0; I < PC()->count(); ++I)
      EXPECT_EQ(Offered(I), QStringList()) << PC()->tabText(I).toStdString();
  }
  EXPECT_EQ(Offered(Index("tsMonitor")), Press);
}

// Ctrl+Tab and Ctrl+Page Down (or back) leaving the changed offline list ask the question as a
// click does, before the page changes: on "Nein" the list stays, on "Ja" the page changes.
struct TLeaveKey
{
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  const char* Page; // the page the key leads to
};
void PrintTo(const TLeaveKey& AKey, std::ostream* AOut)
{
  *AOut << AKey.Name;
}

class LeavingTheOfflineList : public PageControlTest, public testing::WithParamInterface<TLeaveKey>
{};

TEST_P(LeavingTheOfflineList, AsksTheOfflineQuestionFirst)
{
  ASSERT_NO_FATAL_FAILURE(OpenOfflineListWithChanges());
  QSignalSpy Changes(PC(), &TMultiRowTabWidget::currentChanged);
  QStringList PagesWhenAsked;
  TMsgResult Answer = TMsgResult::Nein;
  TDialogService::SetAnswerer(
      [&](const TMessageRequest& ARequest)
      {
        Dialogs.Shown.push_back(ARequest);
        PagesWhenAsked << Window->ActivePageName();
        return Answer;
      });
  auto* List = Window->Control<QWidget>("lvParameter");
  ASSERT_NE(List, nullptr);

  List->setFocus();
  QTest::keyClick(List, GetParam().Key, GetParam().Modifiers);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, Txt("Parameter wurden offline geändert ! Änderungen verwerfen ?"));
  EXPECT_EQ(Changes.count(), 0);
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
  EXPECT_TRUE(Window->FOfflineModified);

  Answer = TMsgResult::Ja;
  List->setFocus();
  QTest::keyClick(List, GetParam().Key, GetParam().Modifiers);
  EXPECT_EQ(Dialogs.Shown.size(), 2u);
  EXPECT_EQ(PagesWhenAsked, QStringList(2, QStringLiteral("tsParameterliste")));
  EXPECT_EQ(Window->ActivePageName(), QString::fromLatin1(GetParam().Page));
  EXPECT_FALSE(Window->FOfflineModified);
  TDialogService::SetAnswerer({});
}

// Offline only the Start page and the list are shown: every key leads to the Start page.
const TLeaveKey LeaveKeys[] = {
    {"CtrlTab", Qt::Key_Tab, Qt::ControlModifier, "tsStart"},
    {"CtrlShiftTab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "tsStart"},
    {"CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier, "tsStart"},
    {"CtrlPageUp", Qt::Key_PageUp, Qt::ControlModifier, "tsStart"},
};
INSTANTIATE_TEST_SUITE_P(, LeavingTheOfflineList, testing::ValuesIn(LeaveKeys),
                         [](const testing::TestParamInfo<TLeaveKey>& I) { return std::string(I.param.Name); });

// The page keys change the page from every control, before the control can take them as
// its own: a pick-only list (whose entry they would change), a grid and its open cell editor
// (which would walk the cells with them). The list keeps its entry.
struct TPageKeyCase
{
  const char* Name;
  const char* Control; // the focused control
  bool Editing;        // a grid's cell editor open
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  const char* Page; // the page the key leads to
};
void PrintTo(const TPageKeyCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class PageKeysFromEveryControl : public PageControlTest, public testing::WithParamInterface<TPageKeyCase>
{};

TEST_P(PageKeysFromEveryControl, ChangeThePage)
{
  const TPageKeyCase& Case = GetParam();
  OpenWithAllTabs();
  auto* Control = Window->Control<QWidget>(Case.Control);
  ASSERT_NE(Control, nullptr);
  for (QWidget* Sheet = Control; Sheet != nullptr; Sheet = Sheet->parentWidget())
    if (PC()->indexOf(Sheet) >= 0)
      PC()->setCurrentWidget(Sheet);
  Control->setFocus();
  auto* Combo = qobject_cast<QComboBox*>(Control);
  const int Entry = Combo != nullptr ? Combo->currentIndex() : -1;
  if (auto* Grid = qobject_cast<QTableWidget*>(Control))
  {
    Grid->setCurrentCell(5, 2);
    if (Case.Editing)
      Grid->editItem(Grid->item(5, 2));
  }
  QWidget* Focus = Window->focusWidget();
  ASSERT_TRUE(Focus == Control || Control->isAncestorOf(Focus));
  ASSERT_EQ(Case.Editing, Focus != Control) << "the editor has the focus";

  QTest::keyClick(Focus, Case.Key, Case.Modifiers);
  EXPECT_EQ(Window->ActivePageName(), QString::fromLatin1(Case.Page));
  if (Combo != nullptr)
  {
    EXPECT_EQ(Combo->currentIndex(), Entry) << "the list took the key";
  }
}

// With every tab shown the NAT page lies between the time and the NTY page, the Ethernet
// test between the NTY and the end page.
const TPageKeyCase PageKeyCases[] = {
    {"ListCtrlTab", "EPwNr", false, Qt::Key_Tab, Qt::ControlModifier, "tsEnde"},
    {"ListCtrlShiftTab", "EPwNr", false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "tsNTYMasken"},
    // Ctrl+Shift+Tab may also arrive as Tab with Shift.
    {"ListCtrlShiftTabAsTab", "EPwNr", false, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, "tsNTYMasken"},
    {"ListCtrlPageDown", "EPwNr", false, Qt::Key_PageDown, Qt::ControlModifier, "tsEnde"},
    {"ListCtrlPageUp", "EPwNr", false, Qt::Key_PageUp, Qt::ControlModifier, "tsNTYMasken"},
    {"GridCtrlTab", "sgNATPara", false, Qt::Key_Tab, Qt::ControlModifier, "tsNTYMasken"},
    {"GridCtrlShiftTab", "sgNATPara", false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
     "tsZeiteinstellung"},
    {"GridCtrlPageDown", "sgNATPara", false, Qt::Key_PageDown, Qt::ControlModifier, "tsNTYMasken"},
    {"GridCtrlPageUp", "sgNATPara", false, Qt::Key_PageUp, Qt::ControlModifier, "tsZeiteinstellung"},
    {"GridEditorCtrlTab", "sgNATPara", true, Qt::Key_Tab, Qt::ControlModifier, "tsNTYMasken"},
    {"GridEditorCtrlShiftTab", "sgNATPara", true, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
     "tsZeiteinstellung"},
    {"GridEditorCtrlPageDown", "sgNATPara", true, Qt::Key_PageDown, Qt::ControlModifier, "tsNTYMasken"},
    {"GridEditorCtrlPageUp", "sgNATPara", true, Qt::Key_PageUp, Qt::ControlModifier, "tsZeiteinstellung"},
};
INSTANTIATE_TEST_SUITE_P(, PageKeysFromEveryControl, testing::ValuesIn(PageKeyCases),
                         [](const testing::TestParamInfo<TPageKeyCase>& I) { return std::string(I.param.Name); });

// Locked, the control is disabled for real: no click, key or accessibility tool's press
// reaches a tab or a button, tools see every tab and button disabled, and the tabs and
// buttons look disabled. A dialog of the window meanwhile takes its input.
TEST_F(PageControlTest, LockedTakesNoInputByAnyWayAndSaysSo)
{
  OpenWithAllTabs();
  PC()->setCurrentWidget(Window->Control<QWidget>("tsEnde"));
  auto* Close = Window->Control<QPushButton>("btnEndeSchliessen");
  ASSERT_NE(Close, nullptr);
  QAccessibleInterface* List = QAccessible::queryAccessibleInterface(Tabs());
  QAccessibleInterface* CloseTool = QAccessible::queryAccessibleInterface(Close);
  ASSERT_NE(List, nullptr);
  ASSERT_NE(CloseTool, nullptr);
  EXPECT_FALSE(CloseTool->state().disabled);
  EXPECT_FALSE(List->child(Index("tsMonitor"))->state().disabled);
  {
    TPageControlLock Lock(PC());
    EXPECT_FALSE(PC()->isEnabled());
    EXPECT_FALSE(Close->isEnabled());
    EXPECT_FALSE(Tabs()->isEnabled());
    for (int I = 0; I < PC()->count(); ++I)
      EXPECT_TRUE(List->child(I)->state().disabled) << PC()->tabText(I).toStdString();
    EXPECT_TRUE(CloseTool->state().disabled);
    EXPECT_TRUE(LooksDisabledWhenDisabled(Tabs(), QPalette::ButtonText));
    EXPECT_TRUE(LooksDisabledWhenDisabled(Close, QPalette::ButtonText));

    List->child(Index("tsMonitor"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    CloseTool->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ClickTab(Index("tsMonitor"));
    QTest::mouseClick(Close, Qt::LeftButton);
    Close->setFocus();
    QTest::keyClick(Close, Qt::Key_Space);
    QTest::keyClick(Close, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(Close, Qt::Key_Return);
    Tabs()->setFocus();
    QTest::keyClick(Tabs(), Qt::Key_Right);
    // A press of an accessibility tool would come as an animated click, a moment later.
    QTest::qWait(300);
    EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsEnde"));
    EXPECT_TRUE(Window->isVisible()) << "the close button took input";

    // A dialog of the window meanwhile is a window of its own and takes its clicks.
    QDialog Question(Window.get());
    auto* Answer = new QPushButton(QStringLiteral("OK"), &Question);
    QObject::connect(Answer, &QPushButton::clicked, &Question, &QDialog::accept);
    Question.show();
    QTest::mouseClick(Answer, Qt::LeftButton);
    EXPECT_EQ(Question.result(), QDialog::Accepted);
  }

  // Unlocked: the same click changes the page.
  EXPECT_TRUE(PC()->isEnabled());
  EXPECT_FALSE(CloseTool->state().disabled);
  ClickTab(Index("tsMonitor"));
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsMonitor"));
}

// A handler run inside another one holds a lock of its own: when it ends, the control stays
// disabled until the outer handler ends; then the focus is back where it was.
TEST_F(PageControlTest, TheControlTakesInputAgainWhenTheOutermostLockEnds)
{
  OpenWithAllTabs();
  PC()->setCurrentWidget(Window->Control<QWidget>("tsEnde"));
  auto* Close = Window->Control<QPushButton>("btnEndeSchliessen");
  Close->setFocus();
  ASSERT_EQ(Window->focusWidget(), Close);
  {
    TPageControlLock Outer(PC());
    {
      TPageControlLock Inner(PC());
      EXPECT_EQ(PC()->LockDepth(), 2);
    }
    EXPECT_EQ(PC()->LockDepth(), 1);
    EXPECT_FALSE(PC()->isEnabled()) << "the inner lock ended, the outer one still holds";
    EXPECT_FALSE(Close->isEnabled());
    ClickTab(Index("tsMonitor"));
    EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsEnde"));
    EXPECT_NE(Window->focusWidget(), Close);
  }
  EXPECT_EQ(PC()->LockDepth(), 0);
  EXPECT_TRUE(PC()->isEnabled());
  EXPECT_EQ(Window->focusWidget(), Close) << "a keyboard user goes on where he was";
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

namespace
{
// The window against the simulated unit while a handler waits for the unit's answer.
class BusyPageControlTest : public SimWindowTest
{
protected:
  TMultiRowTabWidget* PC() const { return Window->PC(); }
  QAccessibleInterface* Tool(const char* AName) const
  {
    return QAccessible::queryAccessibleInterface(Window->Control<QWidget>(AName));
  }
  // Clicks AButton and runs ALook once while the handler holds the page control locked and
  // waits for the unit; True when it was run.
  bool ClickAndLookWhileLocked(const char* AButton, const std::function<void()>& ALook) const
  {
    bool Looked = false;
    QTimer Look;
    Look.setInterval(1);
    QObject::connect(&Look, &QTimer::timeout,
                     [&]
                     {
                       if (PC()->LockDepth() == 0 || Looked)
                         return;
                       Looked = true;
                       ALook();
                     });
    Look.start();
    Click(AButton);
    return Looked;
  }
};

// "Verbindungslogbuch" while the unit trickles its answer: every tab and every button of the
// page is disabled to accessibility tools, a press on "Fehlerliste" or on a tab sends nothing
// and changes nothing, the buttons look disabled and the result's list and title look as
// they do when enabled.
TEST_F(BusyPageControlTest, DuringAWaitEveryTabAndButtonIsDisabledAndAPressSendsNothing)
{
  ReadUnit("4");
  Window->show();
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsDienstprogramme"));
  ASSERT_EQ(Window->ActivePageName(), QStringLiteral("tsDienstprogramme"));
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.PieceSize = 16;
  Knobs.PieceGapMs = 2;
  Sim->SetKnobs(Knobs);

  QStringList Enabled; // tabs and buttons that said they were usable during the wait
  QStringList Unreadable;
  const bool Looked = ClickAndLookWhileLocked(
      "btnDPVerbindungslogbuch",
      [&]
      {
        QAccessibleInterface* Tabs = QAccessible::queryAccessibleInterface(PC()->tabBar());
        for (int I = 0; I < PC()->count(); ++I)
          if (PC()->isTabVisible(I) && !Tabs->child(I)->state().disabled)
            Enabled << PC()->tabText(I);
        for (QPushButton* Button : PC()->currentWidget()->findChildren<QPushButton*>())
        {
          if (!QAccessible::queryAccessibleInterface(Button)->state().disabled)
            Enabled << Button->objectName();
          if (!LooksDisabledWhenDisabled(Button, QPalette::ButtonText))
            Unreadable << Button->objectName() + QStringLiteral(" looks usable");
        }
        for (const char* Name : {"lvDPErgebnis", "pDPErgebnis", "MemoDPErgebnis"})
          if (!LooksTheSameDisabled(Window->Control<QWidget>(Name)))
            Unreadable << QString::fromLatin1(Name);
        Tool("btnDPFehlerliste")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        const int Monitor = PC()->indexOf(Window->Control<QWidget>("tsMonitor"));
        Tabs->child(Monitor)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      });
  // An accessibility tool's press comes as an animated click, a moment later.
  QTest::qWait(300);

  ASSERT_TRUE(Looked) << "the wait was never looked at";
  EXPECT_EQ(Enabled.join(QStringLiteral(", ")).toStdString(), "");
  EXPECT_EQ(Unreadable.join(QStringLiteral(", ")).toStdString(), "");
  EXPECT_EQ(Commands(), std::vector<std::string>{"_T"});
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsDienstprogramme"));
  EXPECT_EQ(Window->Control<QTreeView>("lvDPErgebnis")->model()->rowCount(), 40);
  // Right after, the window takes input again.
  EXPECT_TRUE(PC()->isEnabled());
  EXPECT_FALSE(Tool("btnDPFehlerliste")->state().disabled);
}

// A press on a tab whose page reads the unit on entry: the press returns at once, before the
// page changes and reads; the page's work runs right after it, as after a click.
TEST_F(BusyPageControlTest, APressOnATabReturnsBeforeThePageReadsTheUnit)
{
  ReadUnit("4");
  Window->show();
  QAccessibleInterface* Tabs = QAccessible::queryAccessibleInterface(PC()->tabBar());
  ASSERT_NE(Tabs, nullptr);
  const int List = PC()->indexOf(Window->Control<QWidget>("tsParameterliste"));
  const QString Before = Window->ActivePageName();
  ASSERT_NE(Before, QStringLiteral("tsParameterliste"));

  Tabs->child(List)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Commands(), std::vector<std::string>{}) << "the press waited for the page's read";
  EXPECT_EQ(PC()->LockDepth(), 0);
  EXPECT_EQ(Window->ActivePageName(), Before);

  QCoreApplication::processEvents();
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
  EXPECT_FALSE(Commands().empty()) << "the page did not read the unit on entry";
  EXPECT_EQ(PC()->LockDepth(), 0);
}

// A write of the general page: while the unit takes its time, the field being written is
// disabled like everything else, yet its colour and text look as they do enabled; the write
// button looks disabled.
TEST_F(BusyPageControlTest, DuringAWriteTheFieldShowsItsColourReadably)
{
  ReadUnit("4");
  Window->show();
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsAllgParameter"));
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.AnswerDelayMs = 50;
  Sim->SetKnobs(Knobs);
  auto* Field = Window->Control<QLineEdit>("EKennung");
  auto* Button = Window->Control<QWidget>("BtnParaAllg");
  const bool Looked = ClickAndLookWhileLocked("BtnParaAllg",
                                              [&]
                                              {
                                                EXPECT_FALSE(Field->isEnabled());
                                                EXPECT_TRUE(LooksTheSameDisabled(Field));
                                                EXPECT_TRUE(LooksDisabledWhenDisabled(Button, QPalette::ButtonText));
                                              });
  ASSERT_TRUE(Looked) << "the write was never looked at";
  EXPECT_EQ(ColorOf("EKennung"), TControlColor::clLime);
  EXPECT_TRUE(PC()->isEnabled());
}
} // namespace
