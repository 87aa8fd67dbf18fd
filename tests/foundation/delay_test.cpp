#include "foundation/delay.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// A virtual clock that counts its sleeps and wait steps, so the test sees how Delay waits.
class TCountingClock : public TVirtualClock
{
public:
  explicit TCountingClock(int Factor) : TVirtualClock(Factor) {}
  void Sleep(int Ms) override
  {
    ++Sleeps;
    TVirtualClock::Sleep(Ms);
  }
  void WaitStep(int Fd, int Ms) override
  {
    ++Steps;
    LastStepMs = Ms;
    TVirtualClock::WaitStep(Fd, Ms);
  }
  int Sleeps = 0;
  int Steps = 0;
  int LastStepMs = 0;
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

TEST(Delay, SleepsInTheEventLoopInsteadOfSpinningInMillisecondSteps)
{
  TCountingClock clock(10); // 500 ms of this clock are 50 real milliseconds
  TClockScope scope(clock);
  QCoreApplication::processEvents();
  const int64_t start = Clock().MonotonicMs();
  Delay(500);
  EXPECT_EQ(Clock().MonotonicMs() - start, 500);
  // Nothing to handle: a step for the whole pause (one more when an event of the test
  // program's start was still pending), never 500 steps of 1 ms, no 1 ms sleeps.
  EXPECT_LE(clock.Steps, 2);
  EXPECT_GE(clock.LastStepMs, 490);
  EXPECT_EQ(clock.Sleeps, 0);
}

TEST(Delay, WaitsTheTimeAndKeepsEventsFlowing)
{
  TCountingClock clock(10);
  TClockScope scope(clock);
  int ticks = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  const int64_t start = Clock().MonotonicMs();
  Delay(500);
  const int64_t waited = Clock().MonotonicMs() - start;
  timer.stop();
  EXPECT_GE(waited, 500);
  EXPECT_GT(ticks, 0); // the timer's handler ran inside the wait
  EXPECT_GT(clock.Steps, 1); // each tick woke the wait, which then slept on
  EXPECT_EQ(clock.Sleeps, 0);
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
