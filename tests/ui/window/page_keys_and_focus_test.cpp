// The page control's rules for the keyboard that no other test would notice when broken: the
// page keys belong to the window and not to a dialog over it, and with Alt they belong to the
// control; after an action the focus returns only when nothing took it meanwhile, and a page
// is entered at its first control that Tab can reach.
#include "tests/ui/support/window_fixture.h"
#include "ui/window/multi_row_tab_widget.h"
#include "ui/window/page_control_lock.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{
struct TKey
{
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
};

const TKey PageKeys[] = {
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
    {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier},
    {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier},
};

// Counts the presses of one key that reach a control.
class TKeyCount : public QObject
{
public:
  TKeyCount(QWidget* AControl, Qt::Key AKey) : FKey(AKey) { AControl->installEventFilter(this); }
  int Count = 0;

protected:
  bool eventFilter(QObject*, QEvent* AEvent) override
  {
    if (AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvent)->key() == FKey)
      ++Count;
    return false;
  }

private:
  Qt::Key FKey;
};

class PageKeysTest : public WindowTest
{
protected:
  // Every tab shown, the time page in the middle of them the active one.
  void OpenOnTheTimePage()
  {
    Open();
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    Window->ShowAllTabs();
    Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsZeiteinstellung"));
  }
};
} // namespace

// A modal dialog of the window (here over the time page) is a window of its own: the page
// keys pressed in it leave the page behind it as it is.
TEST_F(PageKeysTest, PressedInADialogTheyLeaveThePageBehindItAlone)
{
  OpenOnTheTimePage();
  QDialog Dialog(Window.get());
  auto* Edit = new QLineEdit(&Dialog);
  Dialog.setModal(true);
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  Edit->setFocus();
  for (const TKey& Key : PageKeys)
  {
    QTest::keyClick(Edit, Key.Key, Key.Modifiers);
    EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsZeiteinstellung")) << Key.Name;
  }
  Dialog.close();
  // The same keys in the window do change the page.
  auto* Field = Window->Control<QWidget>("EGMTDiff");
  ASSERT_TRUE(Field != nullptr && Field->isVisible());
  QTest::keyClick(Field, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_NE(Window->ActivePageName(), QStringLiteral("tsZeiteinstellung"));
}

// With Alt added the keys are no page keys: the focused control gets them and the page stays.
TEST_F(PageKeysTest, WithAltTheyAreLeftToTheControl)
{
  OpenOnTheTimePage();
  auto* Field = Window->Control<QWidget>("EGMTDiff");
  ASSERT_TRUE(Field != nullptr && Field->isVisible());
  Field->setFocus();
  for (const TKey& Key : {TKey{"Ctrl+Alt+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier},
                          TKey{"Ctrl+Alt+PgDn", Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier}})
  {
    TKeyCount Reached(Field, Key.Key);
    QTest::keyClick(Field, Key.Key, Key.Modifiers);
    EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsZeiteinstellung")) << Key.Name;
    EXPECT_EQ(Reached.Count, 1) << Key.Name << " reaches the control";
  }
}

namespace
{
// A window with the page control and one field outside it. The first page holds, in Tab
// order, what Tab cannot reach (hidden, disabled, taking the focus by click only), then the
// first control Tab reaches, then a button.
class PageFocusTest : public testing::Test
{
protected:
  void SetUp() override
  {
    Outside = new QLineEdit(&Host);
    PC = new TMultiRowTabWidget(&Host);
    PC->setGeometry(0, 30, 400, 300);
    auto* Page = new QWidget;
    auto* Hidden = new QLineEdit(Page);
    Hidden->hide();
    auto* Disabled = new QLineEdit(Page);
    Disabled->setEnabled(false);
    auto* ByClickOnly = new QLineEdit(Page);
    ByClickOnly->setFocusPolicy(Qt::ClickFocus);
    First = new QLineEdit(Page);
    First->setObjectName(QStringLiteral("First"));
    Pressed = new QPushButton(QStringLiteral("Los"), Page);
    Pressed->setObjectName(QStringLiteral("Pressed"));
    int Top = 0;
    for (QWidget* Control : Page->findChildren<QWidget*>())
      Control->move(0, Top += 30);
    PC->addTab(Page, QStringLiteral("Eins"));
    PC->addTab(new QWidget, QStringLiteral("Zwei"));
    Host.resize(400, 330);
    Host.show();
    Host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
    Pressed->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Pressed);
  }

  static QString NameOf(const QWidget* AWidget) { return AWidget != nullptr ? AWidget->objectName() : QString(); }

  QWidget Host;
  QLineEdit* Outside = nullptr;
  TMultiRowTabWidget* PC = nullptr;
  QLineEdit* First = nullptr;
  QPushButton* Pressed = nullptr;
};
} // namespace

// What took the focus while the action ran (a control outside the locked page control) keeps
// it: the end of the lock does not pull it back to the pressed button.
TEST_F(PageFocusTest, AControlThatTookTheFocusDuringTheActionKeepsIt)
{
  {
    TPageControlLock Lock(PC);
    Outside->setFocus();
  }
  EXPECT_EQ(QApplication::focusWidget(), Outside);
}

// The pressed button was hidden by the action: the focus goes to the first control of the
// page that Tab reaches, past the hidden, the disabled and the one taken by click only.
TEST_F(PageFocusTest, WhenThePressedControlIsGoneTheFirstControlTabReachesGetsIt)
{
  {
    TPageControlLock Lock(PC);
    Pressed->hide();
  }
  EXPECT_EQ(NameOf(QApplication::focusWidget()), QStringLiteral("First"));
}
