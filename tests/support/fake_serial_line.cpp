/*
 * A scripted serial line whose methods all read and change one TFakeLineState shared with the
 * test, so the test can steer and inspect the line after the program owns it. TFakeLineScope
 * installs a factory that builds each new line on that same state. It also links COMn in a
 * temporary port folder so the program finds the port. Hooks in the state run inside Write and
 * ClearError, so the test can answer or feed input while the program works.
 */
#include "tests/support/fake_serial_line.h"

#include "tests/support/pty_pair.h"

#include <algorithm>
#include <cerrno>

bool TFakeSerialLine::Open(const std::string& DevicePath, const TSerialLineSettings& Settings)
{
  // A second Open on an already open state fails like a busy device, with the scripted errno.
  if (S->OpenFails || S->Open)
  {
    FLastError = S->OpenErrno;
    return false;
  }
  S->Open = true;
  S->Device = DevicePath;
  S->Settings = Settings;
  S->Dtr = Settings.DtrOn;
  S->Rts = Settings.RtsOn;
  return true;
}

bool TFakeSerialLine::Apply(const TSerialLineSettings& Settings)
{
  if (!S->Open)
    return false;
  S->Settings = Settings;
  return true;
}

int TFakeSerialLine::Write(const char* Data, int Count)
{
  if (!S->Open)
    return -1;
  ++S->Writes;
  S->Written.append(Data, size_t(Count));
  if (S->OnWrite)
    S->OnWrite(*S);
  return Count;
}

int TFakeSerialLine::Read(char* Buffer, int Count)
{
  if (!S->Open)
    return -1;
  // Hands out at most Count waiting bytes and removes them: a Read of 10 with 4 waiting returns 4
  // and leaves Input empty.
  const size_t N = std::min(size_t(Count), S->Input.size());
  std::copy_n(S->Input.data(), N, Buffer);
  S->Input.erase(0, N);
  return int(N);
}

bool TFakeSerialLine::ClearError(uint32_t& Errors, uint32_t& InCount, uint32_t& OutCount)
{
  Errors = InCount = OutCount = 0;
  ++S->QueueLooks;
  if (S->OnQueueLook)
    S->OnQueueLook(*S);
  // The look is counted and its hook runs before these checks, so both happen even when the look
  // fails.
  if (!S->Open || S->QueueStateFails || S->Gone)
  {
    FLastError = S->Gone ? EIO : S->QueueStateErrno;
    return false;
  }
  Errors = S->PendingErrors;
  S->PendingErrors = 0;
  InCount = uint32_t(S->Input.size());
  return true;
}

bool TFakeSerialLine::HungUp()
{
  if (!S->Open || !S->Gone)
    return false;
  FLastError = EIO;
  return true;
}

bool TFakeSerialLine::Purge(bool Receive, bool)
{
  if (!S->Open)
    return false;
  ++S->Purges;
  if (Receive)
    S->Input.clear();
  return true;
}

bool TFakeSerialLine::SetControl(TModemControl Line, bool On)
{
  if (!S->Open)
    return false;
  if (Line == TModemControl::DTR)
  {
    if (S->Dtr && !On)
      ++S->DtrDrops;
    S->Dtr = On;
  }
  else
    S->Rts = On;
  return true;
}

bool TFakeSerialLine::GetModemStatus(uint32_t& Status)
{
  Status = 0;
  if (!S->Open)
    return false;
  if (S->Cts)
    Status |= MS_CTS_ON;
  if (S->Dcd)
    Status |= MS_RLSD_ON;
  return true;
}

struct TFakeLineScope::TImpl
{
  TTestPortFolder Ports;
  std::unique_ptr<TSerialLineFactoryScope> Factory;
};

TFakeLineScope::TFakeLineScope() : FImpl(std::make_unique<TImpl>())
{
  auto Shared = State;
  FImpl->Factory = std::make_unique<TSerialLineFactoryScope>(
    [Shared] { return std::unique_ptr<TSerialLine>(new TFakeSerialLine(Shared)); });
}

TFakeLineScope::~TFakeLineScope() = default;

bool TFakeLineScope::AddPort(int N)
{
  return FImpl->Ports.Link(N, "/dev/null");
}
