#include "tests/support/virtual_clock.h"

#include "platform/event_processing.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <thread>
#include <utility>

namespace
{
// Bytes waiting to be read on Fd; 0 when none or Fd is no line.
int PendingBytes(int Fd)
{
  int Pending = 0;
  return Fd >= 0 && ::ioctl(Fd, FIONREAD, &Pending) == 0 && Pending > 0 ? Pending : 0;
}
} // namespace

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

std::string TVirtualClock::Holder(int Fd, int& Pending) const
{
  // A peer still at work holds the clock: its answer is on the way, and a peer starved of
  // CPU time must not see the program's time-outs run down meanwhile.
  const bool PeerBusy = !FStalled && FPeerIdle && !FPeerIdle();
  Pending = PendingBytes(Fd);
  if (FStalled)
    return {};
  if (PeerBusy)
    return FPeerName + " still at work";
  // Bytes to read: the program takes them before any time passes, so a stream of pieces
  // never runs a time-out down, however slowly the test runs. This holds as well when the
  // step's time ran out with the bytes there (a test held up by the machine sees both at
  // once), and it is looked at after the peer, which may just have finished writing them.
  if (Pending > 0)
    return "bytes the program left unread on its line (descriptor " + std::to_string(Fd) + ")";
  return {};
}

void TVirtualClock::WatchHold(const std::string& Holder, int PendingBefore, int PendingAfter)
{
  using namespace std::chrono;
  const auto Now = steady_clock::now();
  // Progress is any change of the hold: another holder, the program having read bytes since
  // the last step, or the peer having written some during this one.
  const bool Progress = Holder != FHeldBy || PendingBefore != FHeldPending || PendingAfter != PendingBefore;
  FHeldBy = Holder;
  FHeldPending = PendingAfter;
  if (Progress)
  {
    FHeldSince = Now;
    return;
  }
  if (Now - FHeldSince < FStallCeiling)
    return;
  FStalled = true;
  ADD_FAILURE() << "The test clock stood still for " << duration_cast<milliseconds>(Now - FHeldSince).count() / 1000.0
                << " s of real time without progress, held by " << Holder
                << "; from now on the program's time-outs run down.";
}

void TVirtualClock::WaitStep(int Fd, int Ms)
{
  using namespace std::chrono;
  const int RealMs = Ms <= 0 ? 0 : std::max(1, Ms / FFactor);
  // A step that runs its full time counts at least its own length: a 1 ms step of an
  // exchange moves the clock by Factor ms.
  const int64_t FullMs = std::max<int64_t>(Ms, int64_t(RealMs) * FFactor);
  const auto Start = steady_clock::now();
  const int PendingBefore = PendingBytes(Fd);
  const bool RanOut = WaitForEventsOrInput(Fd, RealMs);
  int Pending = 0;
  const std::string HeldBy = Holder(Fd, Pending);
  if (!HeldBy.empty())
  {
    WatchHold(HeldBy, PendingBefore, Pending);
    return;
  }
  FHeldBy.clear();
  FHeldPending = -1;
  // Past the ceiling bytes left unread end every step at once: each counts its whole time,
  // so the program's time-out comes after as many steps as it would have without them.
  if (RanOut || FStalled)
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

void TVirtualClock::SetPeerIdle(std::function<bool()> PeerIdle, std::string PeerName)
{
  FPeerIdle = std::move(PeerIdle);
  FPeerName = std::move(PeerName);
}

void TVirtualClock::SetDate(double Date)
{
  FStartDate = Date;
  FDateBaseMs = FMs;
}
