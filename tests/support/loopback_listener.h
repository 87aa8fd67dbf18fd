#pragma once
// A TCP listener on a free loopback port, under the test's own control: it accepts when
// asked, or never (its accept queue filled, so a further connect gets no answer at all).

#include <vector>

class TLoopbackListener
{
public:
  explicit TLoopbackListener(int Backlog = 4);
  ~TLoopbackListener();
  TLoopbackListener(const TLoopbackListener&) = delete;
  TLoopbackListener& operator=(const TLoopbackListener&) = delete;

  // The next waiting connection (waits up to three seconds); -1 when none came.
  int Accept();
  // Fills the accept queue with connections of its own; True once one of them hangs.
  bool FillBacklog();

  int Fd = -1;
  int Port = 0;

private:
  std::vector<int> FClients;
};
