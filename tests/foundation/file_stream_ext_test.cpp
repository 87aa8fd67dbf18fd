#include "foundation/file_stream_ext.h"

#include "tests/support/virtual_clock.h"
#include "tests/support/recording_clock.h"

#include <QTemporaryDir>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace
{
// Another process that holds a file open exclusively until it is told to let go.
class TOtherProcessLock
{
public:
  explicit TOtherProcessLock(const std::string& FileName)
  {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0)
      return;
    FPid = fork();
    if (FPid == 0)
    {
      close(ready[0]);
      close(release[1]);
      const int fd = open(FileName.c_str(), O_RDWR);
      const char ok = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
      (void)!write(ready[1], &ok, 1);
      // Hold the lock until the parent closes its end (or dies); never longer than 30 s.
      pollfd p{release[0], POLLIN, 0};
      (void)poll(&p, 1, 30000);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    FRelease = release[1];
    char ok = 'n';
    Locked = read(ready[0], &ok, 1) == 1 && ok == 'y';
    close(ready[0]);
  }
  ~TOtherProcessLock()
  {
    if (FRelease >= 0)
      close(FRelease);
    if (FPid > 0)
      waitpid(FPid, nullptr, 0);
  }
  bool Locked = false;

private:
  pid_t FPid = -1;
  int FRelease = -1;
};

} // namespace

TEST(FileStreamExt, FreeFileOpensAtOnceWithoutWaiting)
{
  QTemporaryDir dir;
  const std::string name = dir.filePath("a.log").toStdString();
  std::ofstream(name) << "x";
  TVirtualClock clock(1000);
  TClockScope scope(clock);
  bool ok = false;
  TTextFileStreamExt s(name, TFileMode::fmUpdate, ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(s.IsOpen());
  EXPECT_EQ(s.Size(), 1);
  EXPECT_EQ(clock.MonotonicMs(), 0);
}

TEST(FileStreamExt, FileHeldByAnotherProcessFailsAfterFortyTriesAndWaits)
{
  QTemporaryDir dir;
  const std::string name = dir.filePath("held.log").toStdString();
  std::ofstream(name) << "x";
  TOtherProcessLock other(name);
  ASSERT_TRUE(other.Locked);

  TRecordingClock clock(1000); // every 1 ms step counts a whole second: the waits cost nothing
  TClockScope scope(clock);
  // An event still pending from the test program's start would split a wait in two.
  QCoreApplication::processEvents();
  for (TFileMode mode : {TFileMode::fmRead, TFileMode::fmUpdate, TFileMode::fmCreate})
  {
    const size_t before = clock.StepMs.size();
    bool ok = true;
    TFileStreamExt s(name, mode, ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.Read(nullptr, 0), 0);
    EXPECT_THROW(s.Write("y"), EWriteError);
    // 40 waits of 0..999 ms each, one wait step each (a wait of 0 ms takes none).
    const std::vector<int> waits(clock.StepMs.begin() + std::ptrdiff_t(before), clock.StepMs.end());
    EXPECT_LE(waits.size(), 40u);
    EXPECT_GE(waits.size(), 35u) << "a random wait of 0 ms is rare";
    for (int ms : waits)
      EXPECT_LE(ms, 999);
  }
  // The refused create left the other's file alone.
  EXPECT_EQ(std::ifstream(name).get(), 'x');
}

TEST(FileStreamExt, RetryLoopTriesFortyTimesAndWaitsAfterEachFailure)
{
  TRecordingClock clock(1000); // each 1 ms step of a wait counts a second: the waits are free
  TClockScope scope(clock);
  // An event still pending from the test program's start would split the first wait in two.
  QCoreApplication::processEvents();
  std::vector<int64_t> attemptTimes;
  EXPECT_FALSE(RetryFileOpenLoop([&] {
    attemptTimes.push_back(clock.MonotonicMs());
    return false;
  }));
  const int64_t returned = clock.MonotonicMs();
  ASSERT_EQ(attemptTimes.size(), 40u);
  // Each wait lasts 0..999 ms: one step of this clock (1000 ms for its real millisecond), or
  // none for a wait of 0 ms.
  auto OneWait = [](int64_t gap) { return gap == 0 || gap == 1000; };
  for (size_t i = 1; i < attemptTimes.size(); ++i)
    EXPECT_PRED1(OneWait, attemptTimes[i] - attemptTimes[i - 1]) << i;
  // The 40th failure is followed by its wait as well, and by no longer one.
  EXPECT_PRED1(OneWait, returned - attemptTimes.back());
  int64_t waits = 0;
  for (size_t i = 1; i < attemptTimes.size(); ++i)
    waits += attemptTimes[i] > attemptTimes[i - 1] ? 1 : 0;
  waits += returned > attemptTimes.back() ? 1 : 0;
  EXPECT_GE(waits, 35) << "a random wait of 0 ms is rare";
  // What the loop asked to wait, one step per wait: 1..999 ms each.
  ASSERT_EQ(int64_t(clock.StepMs.size()), waits);
  for (int ms : clock.StepMs)
  {
    EXPECT_GE(ms, 1);
    EXPECT_LE(ms, 999);
  }

  int attempts = 0;
  EXPECT_TRUE(RetryFileOpenLoop([&] { return ++attempts == 3; }));
  EXPECT_EQ(attempts, 3);
}

TEST(FileStreamExt, OpensOnceTheOtherLetsGo)
{
  QTemporaryDir dir;
  const std::string name = dir.filePath("busy.log").toStdString();
  std::ofstream(name) << "x";
  auto holder = std::make_unique<TFileStream>(name, TFileMode::fmUpdate);
  TVirtualClock clock(1000);
  TClockScope scope(clock);
  // The holder closes its file from an event handler while the retry waits.
  QObject receiver;
  QMetaObject::invokeMethod(&receiver, [&] { holder.reset(); }, Qt::QueuedConnection);
  bool ok = false;
  TFileStreamExt s(name, TFileMode::fmUpdate, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(holder, nullptr);
}
