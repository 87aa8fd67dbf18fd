// The status bar as it is drawn: its three panels side by side, each at its own place however
// wide the bar becomes, and the lamp painted anew whenever the window sets its state.
#include "tests/ui/support/window_fixture.h"
#include "ui/window/status_bar.h"

#include <QPaintEvent>
#include <QTest>

namespace
{
QWidget* Panel(const TStatusBar& ABar, const char* AName)
{
  return ABar.findChild<QWidget*>(QString::fromLatin1(AName));
}

// Counts the paint events of one widget and keeps the region they asked for.
class TPaintCount : public QObject
{
public:
  explicit TPaintCount(QWidget* AWidget) { AWidget->installEventFilter(this); }
  int Count = 0;
  QRegion Painted;

protected:
  bool eventFilter(QObject*, QEvent* AEvent) override
  {
    if (AEvent->type() == QEvent::Paint)
    {
      ++Count;
      Painted += static_cast<QPaintEvent*>(AEvent)->region();
    }
    return false;
  }
};

// Every pending paint of the window done.
void PaintNow()
{
  for (int I = 0; I < 3; ++I)
  {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}
} // namespace

// The lamp 20 pixels wide at the left, the address 140 beside it, the line settings taking
// the rest, each inside its own sunken frame, none over another; after each resize, not only
// the first.
TEST(StatusBarTest, EachPanelKeepsItsOwnPlaceAfterAResize)
{
  TStatusBar Bar;
  Bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar));
  for (const QSize& Size : {QSize(828, 22), QSize(500, 30), QSize(828, 22)})
  {
    SCOPED_TRACE(Size.width());
    Bar.resize(Size);
    const int H = Size.height();
    const std::pair<const char*, QRect> Places[] = {
        {"StatusLamp", QRect(1, 1, 18, H - 2)},
        {"StatusText1", QRect(23, 1, 138, H - 2)},
        {"StatusText2", QRect(165, 1, Size.width() - 166, H - 2)},
    };
    for (int I = 0; I < 3; ++I)
    {
      const auto& [Name, Place] = Places[I];
      ASSERT_NE(Panel(Bar, Name), nullptr) << Name;
      EXPECT_EQ(Panel(Bar, Name)->geometry(), Place) << Name;
      EXPECT_EQ(Bar.PanelRect(I), Place) << "its frame is drawn around it: " << Name;
    }
  }
}

// The window's state of the lamp changes its colour on the screen: the lamp gets a paint of
// its whole panel, and only when the state was set (a grab would paint it in any case).
TEST_F(WindowTest, TheLampIsPaintedAnewWhenItsStateIsSet)
{
  Open();
  Window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  PaintNow();
  QWidget* Lamp = Panel(*Window->StatusBar(), "StatusLamp");
  ASSERT_NE(Lamp, nullptr);
  TPaintCount Paints(Lamp);
  PaintNow();
  ASSERT_EQ(Paints.Count, 0) << "nothing asked for a paint";

  for (int State : {1, 2, 0})
  {
    SCOPED_TRACE(State);
    Paints.Count = 0;
    Paints.Painted = QRegion();
    Window->SetStatusLamp(State);
    PaintNow();
    EXPECT_GE(Paints.Count, 1);
    EXPECT_TRUE(Paints.Painted.contains(Lamp->rect())) << "the whole lamp";
  }
}
