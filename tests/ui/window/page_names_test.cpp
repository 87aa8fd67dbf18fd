// A reader takes the context of the focused control from the objects above it: after the
// page changes by Ctrl+Tab, Ctrl+Page Down or "Inbetriebnahme fortsetzen ...", one of them is
// the page, named by its tab's caption, and the name follows a new caption.
#include "tests/ui/support/accessible_event_spy.h"
#include "tests/ui/support/window_fixture.h"

#include <QAccessible>
#include <QTest>

namespace
{
struct TPageKey
{
  const char* Name;
  Qt::Key Key;
};
void PrintTo(const TPageKey& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class PageNames : public WindowTest
{
protected:
  // The page above AControl as a reader finds it: the first object above it that is a page
  // tab; nullptr when there is none.
  static QAccessibleInterface* PageAbove(QWidget* AControl)
  {
    QAccessibleInterface* Up = QAccessible::queryAccessibleInterface(AControl);
    for (Up = Up != nullptr ? Up->parent() : nullptr; Up != nullptr; Up = Up->parent())
      if (Up->role() == QAccessible::PageTab)
        return Up;
    return nullptr;
  }
  // The focus is on a control of the page shown, and a reader hears the page's caption above it.
  void ExpectFocusUnderNamedPage() const
  {
    QWidget* Focus = Window->focusWidget();
    ASSERT_NE(Focus, nullptr);
    ASSERT_TRUE(Window->ActivePage()->isAncestorOf(Focus)) << Focus->objectName().toStdString();
    QAccessibleInterface* Page = PageAbove(Focus);
    ASSERT_NE(Page, nullptr) << Focus->objectName().toStdString();
    EXPECT_EQ(Page->object(), Window->ActivePage());
    EXPECT_EQ(Page->text(QAccessible::Name).toStdString(),
              Window->PC()->tabText(Window->PC()->currentIndex()).toStdString());
  }
};

class PageKeysNameThePage : public PageNames, public testing::WithParamInterface<TPageKey>
{
};

// Once round every page shown, by the key.
TEST_P(PageKeysNameThePage, AboveTheFocusedControl)
{
  OpenWithAllTabs();
  Window->PC()->setCurrentIndex(0);
  QWidget* Start = Window->Control<QWidget>("rbStartOnlineSeriell");
  ASSERT_NE(Start, nullptr);
  Start->setFocus();
  int Shown = 0;
  for (int I = 0; I < Window->PC()->count(); ++I)
    Shown += Window->PC()->isTabVisible(I) ? 1 : 0;
  for (int Step = 0; Step < Shown; ++Step)
  {
    SCOPED_TRACE(Step);
    QTest::keyClick(Window->focusWidget(), GetParam().Key, Qt::ControlModifier);
    ExpectFocusUnderNamedPage();
  }
  EXPECT_EQ(Window->PC()->currentIndex(), 0) << "once round";
}

const TPageKey PageKeys[] = {{"CtrlTab", Qt::Key_Tab}, {"CtrlPageDown", Qt::Key_PageDown}};
INSTANTIATE_TEST_SUITE_P(, PageKeysNameThePage, testing::ValuesIn(PageKeys),
                         [](const testing::TestParamInfo<TPageKey>& I) { return std::string(I.param.Name); });

TEST_F(PageNames, ContinueNamesThePageItLeadsTo)
{
  OpenWithAllTabs();
  for (const char* Continue : {"BtnWeiterAllg", "BtnWeiterNetz", "btnWeiterZeit", "btnWeiterNAT", "btnWeiterNTY",
                               "btnWeiterEthernet"})
  {
    SCOPED_TRACE(Continue);
    auto* Button = Window->Control<QWidget>(Continue);
    ASSERT_NE(Button, nullptr);
    for (QWidget* Sheet = Button; Sheet != nullptr; Sheet = Sheet->parentWidget())
      if (Window->PC()->indexOf(Sheet) >= 0)
        Window->PC()->setCurrentWidget(Sheet);
    Button->setFocus();
    const int Before = Window->PC()->currentIndex();
    QTest::keyClick(Button, Qt::Key_Space);
    ASSERT_NE(Window->PC()->currentIndex(), Before);
    ExpectFocusUnderNamedPage();
  }
}

// The device read names the network page by the unit's kind: the page's name follows, and a
// reader is told.
TEST_F(PageNames, ThePagesNameFollowsANewCaption)
{
  OpenWithAllTabs();
  auto* Sheet = Window->Control<QWidget>("tsNetzwerk_DSfG");
  QAccessibleInterface* Page = QAccessible::queryAccessibleInterface(Sheet);
  ASSERT_EQ(Page->role(), QAccessible::PageTab);
  EXPECT_EQ(Page->text(QAccessible::Name), QStringLiteral("DSfG"));
  TAccessibleEventSpy Spy([](const QAccessibleEvent& AEvent) { return AEvent.type() == QAccessible::NameChanged; });
  Window->SetControlText("tsNetzwerk_DSfG", "Netzwerk - DSfG");
  EXPECT_EQ(Page->text(QAccessible::Name), QStringLiteral("Netzwerk - DSfG"));
  EXPECT_EQ(Spy.Of(Page, QAccessible::NameChanged).size(), 1u);
}
} // namespace
