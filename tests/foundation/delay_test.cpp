#include "foundation/delay.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// A virtual clock that counts its sleeps, so the test sees that Delay sleeps in 1 ms steps.
class TCountingClock : public TVirtualClock
{
public:
  explicit TCountingClock(int Factor) : TVirtualClock(Factor) {}
  void Sleep(int Ms) override
  {
    ++Sleeps;
    LastSleepMs = Ms;
    TVirtualClock::Sleep(Ms);
  }
  int Sleeps = 0;
  int LastSleepMs = 0;
};
} // namespace

TEST(Delay, ZeroReturnsAtOnceWithoutProcessingEvents)
{
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  TCountingClock clock(10);
  TClockScope scope(clock);
  int ran = 0;
  QObject receiver;
  QMetaObject::invokeMethod(&receiver, [&] { ++ran; }, Qt::QueuedConnection);
  Delay(0);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(clock.Sleeps, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(ran, 1);
}

TEST(Delay, WaitsTheTimeInOneMillisecondStepsAndKeepsEventsFlowing)
{
  TCountingClock clock(10); // each 1 ms sleep counts as 10 ms
  TClockScope scope(clock);
  int ticks = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  const int64_t start = Clock().MonotonicMs();
  Delay(500);
  const int64_t waited = Clock().MonotonicMs() - start;
  timer.stop();
  EXPECT_GE(waited, 500);
  EXPECT_LT(waited, 510); // ends at the first check after the time has passed
  EXPECT_EQ(clock.LastSleepMs, 1);
  EXPECT_EQ(clock.Sleeps, 50);
  EXPECT_GT(ticks, 0); // the timer's handler ran inside the wait
}

TEST(Delay, NestedDelayInsideAHandlerReturns)
{
  TCountingClock clock(1000);
  TClockScope scope(clock);
  bool innerDone = false;
  QObject receiver;
  QMetaObject::invokeMethod(
    &receiver,
    [&] {
      Delay(3000);
      innerDone = true;
    },
    Qt::QueuedConnection);
  const int64_t start = Clock().MonotonicMs();
  Delay(2000);
  EXPECT_TRUE(innerDone);
  EXPECT_GE(Clock().MonotonicMs() - start, 3000);
}

TEST(Delay, LongWaitIsCheapUnderTheVirtualClock)
{
  TVirtualClock clock(1000);
  TClockScope scope(clock);
  const int64_t start = Clock().MonotonicMs();
  Delay(90000); // a 90 s wait: 90 real milliseconds
  EXPECT_GE(Clock().MonotonicMs() - start, 90000);
}
