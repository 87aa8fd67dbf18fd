#pragma once
// A serial line that a test scripts: it produces what a pseudo-terminal cannot (line errors,
// a missing CTS, a carrier that drops while bytes wait, a driver that cannot report its
// queues) and records what the program did to it. The test keeps the shared state after the
// serial object took the line over.

#include "platform/serial_line.h"

#include <functional>
#include <memory>
#include <string>

struct TFakeLineState
{
  bool Cts = true;
  bool Dcd = true;
  std::string Input;          // bytes waiting to be read
  std::string Written;        // everything the program wrote
  uint32_t PendingErrors = 0; // CE_* flags reported (and cleared) by the next queue look
  bool QueueStateFails = false;
  int QueueStateErrno = 5;
  // The device behind the line is gone (a pulled adapter): the system says so as a hang-up,
  // and every look at the queues fails with EIO.
  bool Gone = false;
  bool OpenFails = false;
  int OpenErrno = 16;
  bool Open = false;
  std::string Device;
  TSerialLineSettings Settings;
  bool Dtr = false;
  bool Rts = false;
  int DtrDrops = 0;
  int Purges = 0;
  int QueueLooks = 0;
  int Writes = 0;
  // Called after each write (a peer answering) and at each queue look (bytes that keep
  // coming).
  std::function<void(TFakeLineState&)> OnWrite;
  std::function<void(TFakeLineState&)> OnQueueLook;
};

class TFakeSerialLine : public TSerialLine
{
public:
  explicit TFakeSerialLine(std::shared_ptr<TFakeLineState> State) : S(std::move(State)) {}
  bool Open(const std::string& DevicePath, const TSerialLineSettings& Settings) override;
  void Close() override { S->Open = false; }
  bool IsOpen() const override { return S->Open; }
  bool Apply(const TSerialLineSettings& Settings) override;
  int Write(const char* Data, int Count) override;
  int Read(char* Buffer, int Count) override;
  bool ClearError(uint32_t& Errors, uint32_t& InCount, uint32_t& OutCount) override;
  bool Purge(bool Receive, bool Transmit) override;
  bool SetControl(TModemControl Line, bool On) override;
  bool GetModemStatus(uint32_t& Status) override;
  int LastError() const override { return FLastError; }
  bool HungUp() override;

private:
  std::shared_ptr<TFakeLineState> S;
  int FLastError = 0;
};

// Installs fake lines sharing one state for the life of the object, and a port folder in
// which COMn exists.
class TFakeLineScope
{
public:
  TFakeLineScope();
  ~TFakeLineScope();
  std::shared_ptr<TFakeLineState> State = std::make_shared<TFakeLineState>();
  // Makes COMn exist (a link to a character device the fake never opens).
  bool AddPort(int N);

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
