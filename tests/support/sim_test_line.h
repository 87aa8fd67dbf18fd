#pragma once
// A plain client line for tests of the simulated unit: a loopback TCP connection or the
// slave side of one of its pseudo-terminals, with bounded waits on poll().

#include <string>

class TSimTestLine
{
public:
  TSimTestLine() = default;
  ~TSimTestLine();
  TSimTestLine(const TSimTestLine&) = delete;
  TSimTestLine& operator=(const TSimTestLine&) = delete;

  bool ConnectTcp(int Port);
  // Opens a pseudo-terminal slave raw with the given rate and stop bits (data bits and
  // parity are set too, though a pseudo-terminal keeps neither).
  bool OpenPty(const std::string& Path, int Baud, int DataBits = 8, char Parity = 'N', int StopBits = 1);
  bool SetLine(int Baud, int DataBits = 8, char Parity = 'N', int StopBits = 1);
  void Close();

  bool Write(const std::string& Bytes);
  // Collects bytes until Count ETX characters have come (or the text holds Until, when given),
  // the line went, or TimeoutMs passed without completion.
  std::string ReadTelegrams(int Count = 1, int TimeoutMs = 2000);
  std::string ReadUntil(const std::string& Until, int TimeoutMs = 2000);
  // Everything that arrives within the time (for "nothing comes" checks).
  std::string ReadFor(int Ms);
  // True when the other side closed (TCP end of stream, pseudo-terminal hang-up) in time.
  bool WaitClosed(int TimeoutMs = 2000);

  // One telegram out, its answer (up to its ETX) back.
  std::string Exchange(const std::string& Command, int TimeoutMs = 2000);
  // The line's descriptor (-1 when closed), for a test clock to watch.
  int Fd() const { return FFd; }

private:
  int FFd = -1;
  bool FTcp = false;
};
