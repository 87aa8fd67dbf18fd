#include "platform/event_processing.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <optional>
#include <poll.h>

void ProcessPendingEvents()
{
  if (QCoreApplication::instance())
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TEventPacer::TEventPacer(int IntervalMs) : FIntervalNs(int64_t(IntervalMs < 1 ? 1 : IntervalMs) * 1000000)
{
}

void TEventPacer::Poll()
{
  const int64_t Now = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1);
  if (Now < FNextNs)
    return;
  FNextNs = Now + FIntervalNs;
  ProcessPendingEvents();
}

namespace {

// True when Fd is open and can still bring data; False for none, a closed descriptor and
// a line that has hung up with nothing left to read.
bool Watchable(int Fd)
{
  if (Fd < 0)
    return false;
  pollfd P{Fd, POLLIN, 0};
  if (::poll(&P, 1, 0) < 0)
    return false;
  if (P.revents & POLLNVAL)
    return false;
  return (P.revents & (POLLHUP | POLLERR)) == 0 || (P.revents & POLLIN) != 0;
}

} // namespace

bool WaitForEventsOrInput(int Fd, int Ms)
{
  if (Ms < 0)
    Ms = 0;
  const bool WatchFd = Watchable(Fd);
  QCoreApplication* App = QCoreApplication::instance();
  if (App == nullptr || QThread::currentThread() != App->thread())
  {
    pollfd P{Fd, POLLIN, 0};
    return ::poll(WatchFd ? &P : nullptr, WatchFd ? 1 : 0, Ms) == 0;
  }
  // The event loop itself does the waiting: it wakes for the line, for the window and for
  // the end of the step, and sleeps otherwise.
  std::optional<QSocketNotifier> Line;
  if (WatchFd)
    Line.emplace(qintptr(Fd), QSocketNotifier::Read);
  QTimer StepEnd;
  StepEnd.setSingleShot(true);
  StepEnd.setTimerType(Qt::PreciseTimer);
  StepEnd.start(Ms);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  // A single-shot timer that has fired is no longer active.
  return !StepEnd.isActive();
}
