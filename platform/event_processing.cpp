#include "platform/event_processing.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>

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

enum class TLineState
{
  None,     // no line, a closed descriptor, or one that hung up with nothing left to read
  Quiet,    // open, nothing to read yet
  Readable  // bytes are waiting
};

// A line that has hung up (or reached its end) would count as readable for ever; it is
// watched only while bytes are left in it.
TLineState LineState(int Fd)
{
  if (Fd < 0)
    return TLineState::None;
  pollfd P{Fd, short(POLLIN | POLLRDHUP), 0};
  if (::poll(&P, 1, 0) < 0 || (P.revents & POLLNVAL) != 0)
    return TLineState::None;
  if ((P.revents & (POLLHUP | POLLRDHUP | POLLERR)) == 0)
    return (P.revents & POLLIN) != 0 ? TLineState::Readable : TLineState::Quiet;
  int Pending = 0;
  return ::ioctl(Fd, FIONREAD, &Pending) == 0 && Pending > 0 ? TLineState::Readable : TLineState::None;
}

} // namespace

bool WaitForEventsOrInput(int Fd, int Ms)
{
  if (Ms < 0)
    Ms = 0;
  const TLineState Line = LineState(Fd);
  const bool WatchFd = Line != TLineState::None;
  QCoreApplication* App = QCoreApplication::instance();
  if (App == nullptr || QThread::currentThread() != App->thread())
  {
    pollfd P{Fd, POLLIN, 0};
    return ::poll(WatchFd ? &P : nullptr, WatchFd ? 1 : 0, Ms) == 0;
  }
  // Bytes already there: the window's pending events are served and the step ends.
  if (Line == TLineState::Readable)
  {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return false;
  }
  // The event loop itself does the waiting: it wakes for the line, for the window and for
  // the end of the step, and sleeps otherwise.
  std::optional<QSocketNotifier> LineNotifier;
  if (WatchFd)
    LineNotifier.emplace(qintptr(Fd), QSocketNotifier::Read);
  QTimer StepEnd;
  StepEnd.setSingleShot(true);
  StepEnd.setTimerType(Qt::PreciseTimer);
  StepEnd.start(Ms);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  // A single-shot timer that has fired is no longer active.
  return !StepEnd.isActive();
}
