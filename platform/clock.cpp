#include "platform/clock.h"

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

double TVirtualClock::Now()
{
  return FStartDate + double(FMs - FDateBaseMs) / 86400000.0;
}

void TVirtualClock::Advance(int64_t Ms)
{
  if (Ms > 0)
    FMs += Ms;
}

void TVirtualClock::SetDate(double Date)
{
  FStartDate = Date;
  FDateBaseMs = FMs;
}
