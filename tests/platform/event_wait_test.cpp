// The wait step of the cooperative waits: it ends for incoming bytes or a window event and
// otherwise sleeps its time; a line that has hung up is not watched, so a wait on it cannot
// spin.
#include "tests/support/virtual_clock.h"
#include "platform/event_processing.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class EventWaitTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair), 0);
    QCoreApplication::processEvents();
  }
  void TearDown() override
  {
    for (int Fd : Pair)
      if (Fd >= 0)
        ::close(Fd);
  }
  int Pair[2] = {-1, -1};
};

TEST_F(EventWaitTest, IncomingBytesEndTheStep)
{
  ASSERT_EQ(::write(Pair[1], "x", 1), 1);
  // A step of a minute that the byte ends at once.
  EXPECT_FALSE(WaitForEventsOrInput(Pair[0], 60000));
}

TEST_F(EventWaitTest, AWindowEventEndsTheStepAndIsHandled)
{
  bool Ran = false;
  QObject Receiver;
  QMetaObject::invokeMethod(&Receiver, [&] { Ran = true; }, Qt::QueuedConnection);
  EXPECT_FALSE(WaitForEventsOrInput(Pair[0], 60000));
  EXPECT_TRUE(Ran);
}

TEST_F(EventWaitTest, WithNothingToDoTheStepRunsItsTime)
{
  EXPECT_TRUE(WaitForEventsOrInput(Pair[0], 5));
  EXPECT_TRUE(WaitForEventsOrInput(-1, 5));
}

TEST_F(EventWaitTest, ALineThatHungUpIsNotWatched)
{
  ::close(Pair[1]);
  Pair[1] = -1;
  // Readable for ever (end of stream), yet the step sleeps its time instead of returning.
  EXPECT_TRUE(WaitForEventsOrInput(Pair[0], 5));
}

TEST_F(EventWaitTest, TheVirtualClockCountsAStepThatDataEndedOnlyAsFarAsItRan)
{
  TVirtualClock Virtual(1000);
  TClockScope Scope(Virtual);
  int64_t Start = Clock().MonotonicMs();
  Clock().WaitStep(Pair[0], 50);
  EXPECT_EQ(Clock().MonotonicMs() - Start, 1000) << "a full step counts its real millisecond";
  EXPECT_EQ(Virtual.StepsRunOut(), 1);
  ASSERT_EQ(::write(Pair[1], "x", 1), 1);
  Start = Clock().MonotonicMs();
  Clock().WaitStep(Pair[0], 50);
  EXPECT_EQ(Clock().MonotonicMs() - Start, 0) << "the byte ended the step: the program reads it first";
  EXPECT_EQ(Virtual.StepsRunOut(), 1);
}

TEST_F(EventWaitTest, TheVirtualClockStandsWhileThePeerWorksAndForWhatItWrote)
{
  TVirtualClock Virtual(1000);
  TClockScope Scope(Virtual);
  bool Working = true;
  bool WritesAsItEnds = false;
  Virtual.SetPeerIdle([&] {
    if (WritesAsItEnds && ::write(Pair[1], "x", 1) == 1)
      WritesAsItEnds = false;
    return !Working;
  });
  Clock().WaitStep(Pair[0], 50);
  EXPECT_EQ(Clock().MonotonicMs(), 0) << "a peer at work holds the clock";
  // The peer finishes with its answer written just as the next step runs out, as a test that
  // the machine held up sees it: the program reads the bytes before any time passes.
  Working = false;
  WritesAsItEnds = true;
  Clock().WaitStep(Pair[0], 50);
  EXPECT_EQ(Clock().MonotonicMs(), 0) << "the bytes came with the step's end";
  char C = 0;
  ASSERT_EQ(::read(Pair[0], &C, 1), 1);
  Clock().WaitStep(Pair[0], 50);
  EXPECT_EQ(Clock().MonotonicMs(), 1000) << "an idle peer and an empty line: the step's time passes";
  EXPECT_EQ(Virtual.StepsRunOut(), 1);
}

// A hold that makes no progress is a hung test, not a slow machine: once the same hold has
// lasted the ceiling of real time, the test fails naming what held the clock, and from then on
// the clock runs so the program's own time-out ends the wait.
struct TStallCase
{
  const char* Name;
  bool PeerStuck;    // a peer that never becomes idle again (its thread died)
  bool BytesUnread;  // bytes the program never reads
  const char* Named; // what the failure names
};

void PrintTo(const TStallCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class VirtualClockStallTest : public EventWaitTest, public ::testing::WithParamInterface<TStallCase>
{
};

TEST_P(VirtualClockStallTest, AHoldWithoutProgressFailsNamingItsHolderAndTheTimeOutEndsTheWait)
{
  TVirtualClock Virtual(1000);
  Virtual.SetStallCeiling(std::chrono::milliseconds(200));
  if (GetParam().PeerStuck)
    Virtual.SetPeerIdle([] { return false; }, "the stuck peer");
  if (GetParam().BytesUnread)
  {
    ASSERT_EQ(::write(Pair[1], "xyz", 3), 3);
  }
  // The program waits up to 5 s of the clock for an answer that never comes.
  auto WaitForTheTimeOut = [&] {
    while (Virtual.MonotonicMs() < 5000)
      Virtual.WaitStep(Pair[0], 50);
  };
  EXPECT_NONFATAL_FAILURE(WaitForTheTimeOut(), GetParam().Named);
  EXPECT_GE(Virtual.MonotonicMs(), 5000);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, VirtualClockStallTest,
    ::testing::Values(TStallCase{"PeerThatStaysAtWork", true, false, "held by the stuck peer still at work"},
                      TStallCase{"BytesLeftUnread", false, true, "held by bytes the program left unread"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A peer at work longer than the ceiling that keeps sending, read by the program as it comes,
// makes progress: no failure, and the clock stands until the peer is done. (Each of the 300
// steps waits its real millisecond, as nothing is there to read when it begins.)
TEST_F(EventWaitTest, AHoldThatMakesProgressOutlastsTheCeiling)
{
  TVirtualClock Virtual(1000);
  Virtual.SetStallCeiling(std::chrono::milliseconds(50));
  int StepsAtWork = 300;
  Virtual.SetPeerIdle([&] {
    if (StepsAtWork == 0)
      return true;
    EXPECT_EQ(::write(Pair[1], "x", 1), 1);
    return false;
  });
  char Buffer[64];
  for (; StepsAtWork > 0; --StepsAtWork)
  {
    Virtual.WaitStep(Pair[0], 50);
    EXPECT_EQ(Virtual.MonotonicMs(), 0);
    EXPECT_EQ(::recv(Pair[0], Buffer, sizeof(Buffer), MSG_DONTWAIT), 1);
  }
  Virtual.WaitStep(Pair[0], 50);
  EXPECT_EQ(Virtual.MonotonicMs(), 1000);
}

} // namespace
