#pragma once
// The serial line on a Linux tty: opened without becoming the controlling terminal,
// non-blocking, exclusive, raw; the earlier settings are put back at close. Rates the
// kernel knows by code are set by code, every other rate through the arbitrary-rate
// interface. A pseudo-terminal has no modem lines: it reports CTS present and the carrier
// present until the other side hangs up.

#include "platform/serial_line.h"

#include <asm/termbits.h>
#include <linux/serial.h>

class TTermiosSerialLine : public TSerialLine
{
public:
  TTermiosSerialLine() = default;
  ~TTermiosSerialLine() override;
  TTermiosSerialLine(const TTermiosSerialLine&) = delete;
  TTermiosSerialLine& operator=(const TTermiosSerialLine&) = delete;

  bool Open(const std::string& DevicePath, const TSerialLineSettings& Settings) override;
  void Close() override;
  bool IsOpen() const override { return FFd >= 0; }
  bool Apply(const TSerialLineSettings& Settings) override;
  int Write(const char* Data, int Count) override;
  int Read(char* Buffer, int Count) override;
  bool ClearError(uint32_t& Errors, uint32_t& InCount, uint32_t& OutCount) override;
  bool Purge(bool Receive, bool Transmit) override;
  bool SetControl(TModemControl Line, bool On) override;
  bool GetModemStatus(uint32_t& Status) override;
  int LastError() const override { return FLastError; }
  bool HungUp() override;
  int WaitHandle() const override { return FFd; }

private:
  bool Fail(int Error);
  bool ReadCounters(serial_icounter_struct& Counters) const;

  int FFd = -1;
  int FLastError = 0;
  // The open line's device is gone: the system reported a hang-up or an I/O error.
  bool FGone = false;
  uint32_t FBaud = 9600;
  bool FStripNull = false;
  bool FHaveCounters = false;
  serial_icounter_struct FCounters{};
  termios2 FSaved{};
  bool FHaveSaved = false;
};
