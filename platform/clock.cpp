/*
 * Supplies the system clock behind Clock(): steady time, a blocking sleep and the event-serving
 * wait step. SetClock swaps in another clock, and nullptr restores this one.
 */
#include "platform/clock.h"

#include "platform/event_processing.h"

#include <QDate>
#include <QDateTime>
#include <chrono>
#include <thread>

namespace {

class TSystemClock : public TClock
{
public:
  int64_t MonotonicMs() override
  {
    using namespace std::chrono;
    // The steady clock is used because wall time can jump backwards.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void Sleep(int Ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(Ms)); }
  double Now() override
  {
    const QDateTime now = QDateTime::currentDateTime();
    static const QDate base(1899, 12, 30);
    // For example, 1899-12-31 at noon gives 1.5.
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
