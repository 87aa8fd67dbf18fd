#include "foundation/delay.h"

#include "tests/support/virtual_clock.h"
#include "tests/support/recording_clock.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Delay, ZeroReturnsAtOnceWithoutProcessingEvents)
{
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  TRecordingClock clock(10);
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
  TRecordingClock clock(10); // 500 ms of this clock are 50 real milliseconds
  TClockScope scope(clock);
  QCoreApplication::processEvents();
  const int64_t start = Clock().MonotonicMs();
  Delay(500);
  EXPECT_EQ(Clock().MonotonicMs() - start, 500);
  // Nothing to handle: a step for the whole pause (one more when an event of the test
  // program's start was still pending), never 500 steps of 1 ms, no 1 ms sleeps.
  EXPECT_LE(int(clock.StepMs.size()), 2);
  ASSERT_FALSE(clock.StepMs.empty());
  EXPECT_GE(clock.StepMs.back(), 490);
  EXPECT_EQ(clock.Sleeps, 0);
}

TEST(Delay, WaitsTheTimeAndKeepsEventsFlowing)
{
  TRecordingClock clock(10);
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
  // Each tick that woke the wait before its time was over was followed by another step: only
  // the last step ran its time. (How many ticks come within a step is up to the processor
  // time the test gets; a test held up for the whole pause sees the tick and the step's end
  // together, in one step.)
  EXPECT_EQ(int(clock.StepMs.size()), clock.EndedEarly + 1);
  EXPECT_EQ(clock.Sleeps, 0);
}

TEST(Delay, NestedDelayInsideAHandlerReturns)
{
  TRecordingClock clock(1000);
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
