#include "platform/clock.h"

#include "platform/event_processing.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

class TSystemClock : public TClock
{
public:
  int64_t MonotonicMs() override
  {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void Sleep(int Ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(Ms)); }
  double Now() override
  {
    const QDateTime now = QDateTime::currentDateTime();
    static const QDate base(1899, 12, 30);
    return double(base.daysTo(now.date())) + double(now.time().msecsSinceStartOfDay()) / 86400000.0;
  }
};

TSystemClock SystemClock;
TClock* Current = &SystemClock;

} // namespace

void TClock::WaitStep(int Fd, int Ms)
{
  WaitForEventsOrInput(Fd, Ms);
}

TClock& Clock()
{
  return *Current;
}

void SetClock(TClock* NewClock)
{
  Current = NewClock ? NewClock : &SystemClock;
}

TVirtualClock::TVirtualClock(int Factor, double StartDate)
  : FFactor(Factor < 1 ? 1 : Factor), FStartDate(StartDate)
{
}

int64_t TVirtualClock::MonotonicMs()
{
  return FMs;
}

void TVirtualClock::Sleep(int Ms)
{
  if (Ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
  FMs += int64_t(Ms < 0 ? 0 : Ms) * FFactor;
}

void TVirtualClock::WaitStep(int Fd, int Ms)
{
  using namespace std::chrono;
  const int RealMs = Ms <= 0 ? 0 : std::max(1, Ms / FFactor);
  // A step that runs its full time counts at least its own length: a 1 ms step of an
  // exchange moves the clock by Factor ms.
  const int64_t FullMs = std::max<int64_t>(Ms, int64_t(RealMs) * FFactor);
  const auto Start = steady_clock::now();
  const bool RanOut = WaitForEventsOrInput(Fd, RealMs);
  // A peer still at work holds the clock: its answer is on the way, and a peer starved of
  // CPU time must not see the program's time-outs run down meanwhile.
  if (FPeerIdle && !FPeerIdle())
    return;
  // Bytes to read: the program takes them before any time passes, so a stream of pieces
  // never runs a time-out down, however slowly the test runs. This holds as well when the
  // step's time ran out with the bytes there (a test held up by the machine sees both at
  // once), and it is looked at after the peer, which may just have finished writing them.
  if (Fd >= 0 && LineHasBytes(Fd))
    return;
  if (RanOut)
  {
    FMs += FullMs;
    ++FStepsRunOut;
    return;
  }
  // A window event ended the step early: the wait goes on, so the clock moves by the part of
  // the step that passed, never by more than the whole step. A pause that window events keep
  // interrupting still ends after its time.
  const int64_t RealUs = duration_cast<microseconds>(steady_clock::now() - Start).count();
  FRemainderUs += std::min<int64_t>(RealUs * FFactor, FullMs * 1000);
  FMs += FRemainderUs / 1000;
  FRemainderUs %= 1000;
}

double TVirtualClock::Now()
{
  return FStartDate + double(FMs - FDateBaseMs) / 86400000.0;
}

void TVirtualClock::Advance(int64_t Ms)
{
  if (Ms > 0)
    FMs += Ms;
}

void TVirtualClock::SetPeerIdle(std::function<bool()> PeerIdle)
{
  FPeerIdle = std::move(PeerIdle);
}

void TVirtualClock::SetDate(double Date)
{
  FStartDate = Date;
  FDateBaseMs = FMs;
}
