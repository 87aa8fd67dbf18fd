#include "tools/unit_simulator.h"

#include "tools/sim_firmware_image.h"
#include "tools/sim_framer.h"
#include "tools/sim_modem.h"
#include "tools/sim_pty.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// The loop wakes at least this often to see a program open or close a pseudo-terminal and
// a modem line drop DTR.
constexpr int IdlePollMs = 10;
// Room for the longest report the unit sends at once (the lines of a two-minute memory test on
// the direct line, about 1.4 MB) while a program that never reads still meets a bound.
constexpr size_t MaxPendingOutput = 4 << 20;
constexpr int64_t PtyDropGraceMs = 50;

int64_t SteadyMs()
{
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct TPending
{
  int64_t DueMs = 0;
  std::string Bytes;
  bool DropAfter = false;
};

enum class TLineKind
{
  TcpConnection,
  SerialPty,
  ModemPty
};

struct TLine
{
  TLineKind Kind = TLineKind::TcpConnection;
  int Fd = -1;
  bool SlaveOpen = false; // pseudo-terminal: a program holds the slave open
  std::string SlavePath;
  int Com = 0;
  std::string LinkPath;
  TSimFramer Framer;
  TSimSession Session;
  std::deque<TPending> Out;
  size_t OutBytes = 0; // bytes waiting in Out, kept as it changes: a long report queues many lines
  bool OutBlocked = false; // the peer does not read: wait for room instead of retrying
  bool DropNow = false;
  bool Closed = false;
  // An endless answer runs: this byte goes out, EndlessPiece of them EndlessGapMs apart,
  // for ever or until EndlessEndMs.
  bool Endless = false;
  char EndlessByte = 0;
  int EndlessGapMs = 0;
  size_t EndlessPiece = 1;
  int64_t EndlessEndMs = 0; // 0: for ever
  // Answers to telegrams that came while an endless answer with an end ran: the unit gives
  // them once that answer is over, as a real unit answers one telegram after the other.
  std::vector<std::string> AfterEndless;
  // Modem only.
  TSimModem Modem;
  bool DataMode = false;
  bool DialPending = false;
  int64_t DialDueMs = 0;
  bool DtrLow = false;
};

TSimRoute RouteOf(TLineKind Kind)
{
  switch (Kind)
  {
  case TLineKind::SerialPty:
    return TSimRoute::Serial;
  case TLineKind::ModemPty:
    return TSimRoute::Modem;
  default:
    return TSimRoute::Tcp;
  }
}
} // namespace

struct TUnitSimulator::TImpl
{
  TSimOptions Options;
  mutable std::mutex Lock;
  mutable std::condition_variable Changed;
  std::unique_ptr<TSimUnit> Unit;
  TSimKnobs Knobs;
  TSimModemKnobs ModemKnobs;
  std::vector<TSimTelegram> Records;
  std::vector<std::string> ModemLines;
  std::vector<std::unique_ptr<TLine>> Lines;
  std::string PortDir;
  int Listener = -1;
  int TcpPort = 0;
  int TcpAccepted = 0;
  int WakeFd = -1;
  std::thread Thread;
  std::atomic<bool> StopFlag{false};
  bool Started = false;
  // The thread serves the lines: false before it starts and once it left its loop, by a stop
  // or by a failure of its own (a unit that no longer answers must not hold a test's clock).
  std::atomic<bool> Serving{false};
  // Bytes written to the program's lines so far (see TUnitSimulator::BytesSent).
  std::atomic<uint64_t> BytesWritten{0};
  bool DropAllRequested = false;
  // The time the unit's delays are kept on: the steady clock, or a test's virtual clock.
  std::function<int64_t()> TimeSource;
  TSimFollowedClock* FollowedClock = nullptr;
  // The thread waits in poll() on the descriptors it gathered (set and cleared under Lock).
  bool InPoll = false;

  int64_t NowMs() const { return TimeSource ? TimeSource() : SteadyMs(); }

  ~TImpl() { Shutdown(); }

  void Wake()
  {
    if (WakeFd >= 0)
    {
      const uint64_t One = 1;
      [[maybe_unused]] ssize_t N = write(WakeFd, &One, sizeof(One));
    }
  }

  void Shutdown()
  {
    {
      std::lock_guard<std::mutex> G(Lock);
      StopFlag = true;
    }
    Changed.notify_all();
    Wake();
    if (Thread.joinable())
      Thread.join();
    for (auto& L : Lines)
      CloseLine(*L, false);
    Lines.clear();
    if (Listener >= 0)
      close(Listener);
    Listener = -1;
    if (WakeFd >= 0)
      close(WakeFd);
    WakeFd = -1;
    Started = false;
  }

  // The peer is gone: whatever was pending, the login, the modem's call and dial end with it.
  void EndSession(TLine& L)
  {
    L.Out.clear();
    L.OutBytes = 0;
    L.Endless = false;
    L.AfterEndless.clear();
    L.Framer.Reset();
    L.Session.LoggedIn = false;
    L.DataMode = false;
    L.DialPending = false;
    L.DtrLow = false;
    L.Modem.HangUp();
    L.SlaveOpen = false;
    Changed.notify_all();
  }

  // A unit that never falls quiet goes on when the program lets go of the line: behind a modem
  // that passes its bytes on after the hang-up, or on a direct line whose unit's answers
  // outlive the program.
  bool ChatterOutlivesHangUp(const TLine& L) const
  {
    const bool PassedOn = L.Kind == TLineKind::ModemPty ? ModemKnobs.PassesOnAfterHangUp
                                                         : L.Kind == TLineKind::SerialPty && Knobs.AnswersOutliveTheProgram;
    return PassedOn && L.Endless && L.EndlessEndMs == 0;
  }

  void CloseLine(TLine& L, bool Renew)
  {
    if (L.Fd >= 0)
      close(L.Fd);
    L.Fd = -1;
    UnlinkSimPort(L.LinkPath, L.SlavePath);
    L.LinkPath.clear();
    L.Closed = true;
    EndSession(L);
    if (Renew && L.Kind != TLineKind::TcpConnection)
    {
      std::string Error;
      OpenPty(L, Error);
      L.Closed = L.Fd < 0;
    }
  }

  // A new pseudo-terminal for the line, linked as comN when the line has a number. False
  // when the pair cannot be made (Fd stays -1) or the link cannot be set (Fd stays open).
  bool OpenPty(TLine& L, std::string& Error)
  {
    if (!OpenSimPty(L.Fd, L.SlavePath, Error))
      return false;
    if (L.Com > 0)
      L.LinkPath = LinkSimPort(PortDir, L.Com, L.SlavePath, Error);
    return L.Com == 0 || !L.LinkPath.empty();
  }

  bool OpenPtyLine(TLineKind Kind, int Com, std::string& Error)
  {
    auto L = std::make_unique<TLine>();
    L->Kind = Kind;
    L->Com = Com;
    L->Session.Route = RouteOf(Kind);
    if (!OpenPty(*L, Error))
    {
      if (L->Fd >= 0)
        close(L->Fd);
      return false;
    }
    Lines.push_back(std::move(L));
    return true;
  }

  bool OpenListener(std::string& Error)
  {
    Listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (Listener < 0)
    {
      Error = std::string("TCP/IP-Socket kann nicht angelegt werden: ") + std::strerror(errno);
      return false;
    }
    const int On = 1;
    setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &On, sizeof(On));
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    A.sin_port = htons(static_cast<uint16_t>(Options.TcpPort));
    if (Options.TcpPort < 0 || Options.TcpPort > 65535 ||
        bind(Listener, reinterpret_cast<sockaddr*>(&A), sizeof(A)) != 0 || listen(Listener, 16) != 0)
    {
      Error = "TCP/IP-Port " + std::to_string(Options.TcpPort) + " kann nicht geöffnet werden: " +
              std::strerror(errno);
      close(Listener);
      Listener = -1;
      return false;
    }
    socklen_t Len = sizeof(A);
    getsockname(Listener, reinterpret_cast<sockaddr*>(&A), &Len);
    TcpPort = ntohs(A.sin_port);
    return true;
  }

  // ---- The thread ----

  void Serve()
  {
    Run();
    std::unique_lock<std::mutex> G(Lock);
    Serving = false;
    Changed.notify_all();
    // A loop left on a failure keeps its thread until the unit is stopped: the thread ends
    // where its owner joins it, never in the middle of what the owner is doing.
    Changed.wait(G, [this] { return StopFlag.load(); });
  }

  void Run()
  {
    std::vector<pollfd> Fds;
    std::vector<TLine*> FdLines;
    while (!StopFlag)
    {
      Fds.clear();
      FdLines.clear();
      int64_t Now = 0;
      int Timeout = IdlePollMs;
      {
        std::lock_guard<std::mutex> G(Lock);
        // The time source is swapped under the lock (a test's clock ends before the unit).
        Now = NowMs();
        Fds.push_back({WakeFd, POLLIN, 0});
        FdLines.push_back(nullptr);
        if (Listener >= 0)
        {
          Fds.push_back({Listener, POLLIN, 0});
          FdLines.push_back(nullptr);
        }
        for (auto& L : Lines)
        {
          if (L->Closed || L->Fd < 0)
            continue;
          if (L->Kind != TLineKind::TcpConnection && !L->SlaveOpen)
          {
            // Until a program opens the slave the master reports a hang-up all the time.
            pollfd P{L->Fd, POLLIN, 0};
            if (poll(&P, 1, 0) >= 0 && !(P.revents & POLLHUP))
            {
              L->SlaveOpen = true;
              DropWhatNobodyHeard(*L, Now);
            }
            else
              continue;
          }
          Fds.push_back({L->Fd, static_cast<short>(POLLIN | (L->OutBlocked ? POLLOUT : 0)), 0});
          FdLines.push_back(L.get());
          if (!L->Out.empty() && !L->OutBlocked)
            Timeout = static_cast<int>(std::clamp<int64_t>(L->Out.front().DueMs - Now, 0, Timeout));
          if (L->DialPending)
            Timeout = static_cast<int>(std::clamp<int64_t>(L->DialDueMs - Now, 0, Timeout));
          // On a virtual clock the time to the next due item passes as the program waits, not
          // as this thread sleeps: look again at once.
          if (TimeSource && (!L->Out.empty() || L->DialPending))
            Timeout = std::min(Timeout, 1);
        }
        InPoll = true;
      }
      const bool PollFailed = poll(Fds.data(), Fds.size(), Timeout) < 0 && errno != EINTR;
      std::unique_lock<std::mutex> G(Lock);
      InPoll = false;
      if (PollFailed)
        break;
      if (Fds[0].revents & POLLIN)
      {
        uint64_t V;
        [[maybe_unused]] ssize_t N = read(WakeFd, &V, sizeof(V));
      }
      for (size_t I = 1; I < Fds.size(); ++I)
      {
        // Room to write alone is for Flush below; Service reads.
        if (!(Fds[I].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
          continue;
        if (Fds[I].fd == Listener && !FdLines[I])
          Accept();
        else if (FdLines[I])
          Service(*FdLines[I], Fds[I].revents);
      }
      Now = NowMs();
      for (auto& L : Lines)
      {
        if (L->Closed)
          continue;
        if (L->DialPending && L->DialDueMs <= Now)
          FinishDial(*L);
        if (L->Kind == TLineKind::ModemPty && L->SlaveOpen)
          WatchDtr(*L);
        FeedEndless(*L, Now);
        Flush(*L, Now);
        // The next piece of a trickle is queued as soon as the last one is out, so the unit
        // never looks idle with a piece still to come.
        if (L->Endless && L->EndlessGapMs > 0)
          FeedEndless(*L, Now);
        if (DropAllRequested || L->DropNow)
          CloseLine(*L, true);
        L->DropNow = false;
      }
      if (DropAllRequested)
      {
        DropAllRequested = false;
        Changed.notify_all();
      }
      Lines.erase(std::remove_if(Lines.begin(), Lines.end(),
                                 [](const std::unique_ptr<TLine>& L)
                                 { return L->Closed && L->Kind == TLineKind::TcpConnection; }),
                  Lines.end());
    }
  }

  void Accept()
  {
    for (;;)
    {
      const int Fd = accept4(Listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (Fd < 0)
        return;
      const int On = 1;
      setsockopt(Fd, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On));
      auto L = std::make_unique<TLine>();
      L->Kind = TLineKind::TcpConnection;
      L->Fd = Fd;
      L->Session.Route = TSimRoute::Tcp;
      Lines.push_back(std::move(L));
      ++TcpAccepted;
      Changed.notify_all();
    }
  }

  void Service(TLine& L, short Events)
  {
    char Buffer[4096];
    const ssize_t N = (Events & (POLLIN | POLLHUP | POLLERR)) ? read(L.Fd, Buffer, sizeof(Buffer)) : 0;
    if (N > 0)
    {
      Incoming(L, Buffer, static_cast<size_t>(N));
      return;
    }
    if (N < 0 && (errno == EAGAIN || errno == EINTR))
      return;
    // End of stream: the peer closed the connection or the program closed the slave.
    if (L.Kind == TLineKind::TcpConnection)
    {
      CloseLine(L, false);
      return;
    }
    // The program let go of the pseudo-terminal: a hang-up for the modem, the end of the
    // session for the direct line. The pair stays for the next open.
    std::deque<TPending> UnderWay;
    if (L.Kind == TLineKind::SerialPty && Knobs.AnswersOutliveTheProgram)
      UnderWay.swap(L.Out);
    const bool Chatter = ChatterOutlivesHangUp(L);
    EndSession(L);
    // The chatter goes on, and reaches the program once it opens the port again.
    L.Endless = Chatter;
    for (TPending& P : UnderWay)
      if (!P.DropAfter)
      {
        L.OutBytes += P.Bytes.size();
        L.Out.push_back(std::move(P));
      }
  }

  // A direct line opened again while an answer was under way: what the unit sent while nobody
  // listened is gone, the rest comes at the unit's pace.
  void DropWhatNobodyHeard(TLine& L, int64_t Now)
  {
    while (!L.Out.empty() && L.Out.front().DueMs < Now)
    {
      L.OutBytes -= L.Out.front().Bytes.size();
      L.Out.pop_front();
    }
  }

  void Incoming(TLine& L, const char* Data, size_t Count)
  {
    if (L.Kind == TLineKind::ModemPty && !L.DataMode)
    {
      if (L.DialPending)
        return; // a modem that is dialling ignores the line (any key would abort; not needed)
      TSimModem::TResult R = L.Modem.Feed(Data, Count, ModemKnobs);
      for (auto& Line : R.Lines)
        ModemLines.push_back(Line);
      if (!R.Reply.empty())
        QueueModemReply(L, R.Reply);
      if (R.Dial)
      {
        L.DialPending = true;
        L.DialDueMs = NowMs() + std::max(0, ModemKnobs.DialDelayMs);
      }
      Changed.notify_all();
      return;
    }
    if (L.Session.Boot.Active())
    {
      BootIncoming(L, Data, Count);
      return;
    }
    bool Matched = true;
    if (L.Kind == TLineKind::SerialPty)
    {
      int Baud = 0, StopBits = 0;
      const TSimProfile& P = Unit->Profile();
      Matched = ReadSimPtyLine(L.Fd, Baud, StopBits) && Baud == P.Baud && StopBits == P.StopBits;
    }
    std::vector<TSimFramed> Framed;
    L.Framer.Feed(Data, Count, Framed);
    for (auto& F : Framed)
    {
      TSimTelegram T;
      T.Route = L.Session.Route;
      T.Raw = F.Raw;
      T.Inner = F.Inner;
      T.TimeMs = NowMs();
      T.LineMatched = Matched;
      T.Overlong = F.Overlong;
      Records.push_back(T);
      Changed.notify_all();
      if (!Matched)
        continue; // at the wrong line settings the unit only sees noise
      if (F.Overlong)
      {
        Answer(L, SimFrame("?"));
        continue;
      }
      TSimReply R = Unit->Handle(F.Inner, L.Session, Knobs);
      if (R.Kind == TSimReply::Answer)
      {
        Answer(L, R.Text);
        if (Knobs.ChatterAfter > 0 && --Knobs.ChatterAfter == 0)
          StartChatter(L);
      }
      else if (R.Kind == TSimReply::Drop)
        Queue(L, std::string(), Knobs.AnswerDelayMs, true);
      else if (R.Kind == TSimReply::Endless)
        StartEndless(L, R.Text);
    }
  }

  // The boot loader takes the line's bytes and paces its answers itself.
  void BootIncoming(TLine& L, const char* Data, size_t Count)
  {
    std::vector<TSimBootOutput> Out;
    SimBootIncoming(*Unit, L.Session, Knobs, L.Kind == TLineKind::SerialPty ? L.Fd : -1, Data, Count, NowMs() * 1000,
                    Out);
    for (const auto& O : Out)
      Queue(L, O.Bytes, static_cast<int>((O.DelayUs + 999) / 1000), O.Drop, false);
    Changed.notify_all();
  }

  // Queues one answer of the unit with the knobs' delay, pieces, text before and after it, and drops.
  void Answer(TLine& L, std::string Text, int AExtraDelayMs = 0)
  {
    if (L.Endless && L.EndlessEndMs > 0)
    {
      L.AfterEndless.push_back(std::move(Text));
      return;
    }
    if (!Knobs.TextBeforeStx.empty())
    {
      Text.insert(0, Knobs.TextBeforeStx);
      if (Knobs.TextBeforeCount > 0 && --Knobs.TextBeforeCount == 0)
        Knobs.TextBeforeStx.clear();
    }
    Text += Knobs.TextAfterEtx;
    bool Drop = false;
    if (Knobs.DropMidAnswer)
    {
      Knobs.DropMidAnswer = false;
      Text.resize(std::max<size_t>(1, Text.size() / 2));
      Drop = true;
    }
    if (Knobs.DropAfterTelegrams > 0 && --Knobs.DropAfterTelegrams == 0)
      Drop = true;
    Queue(L, Text, Knobs.AnswerDelayMs + AExtraDelayMs, Drop);
  }

  // The modem's own words (echo, result words) come whole and at once: the knobs for
  // slow and dribbled answers belong to the unit behind it.
  void QueueModemReply(TLine& L, const std::string& Text) { Queue(L, Text, 0, false, false); }

  void Queue(TLine& L, const std::string& Text, int DelayMs, bool DropAfter, bool InPieces = true)
  {
    const int64_t Now = NowMs();
    int64_t Due = Now + std::max(0, DelayMs);
    if (!L.Out.empty())
      Due = std::max(Due, L.Out.back().DueMs);
    // A peer that never reads does not make the simulator grow without bound: a reply waits
    // only behind less than the bound. Alone, a reply of any size goes out (a test may ask
    // for an answer far beyond the program's size limit).
    if (L.OutBytes > 0 && L.OutBytes + Text.size() > MaxPendingOutput)
      return;
    const size_t Piece = InPieces && Knobs.PieceSize > 0 ? static_cast<size_t>(Knobs.PieceSize)
                                                         : std::max<size_t>(1, Text.size());
    size_t At = 0;
    do
    {
      TPending P;
      P.DueMs = Due;
      P.Bytes = Text.substr(At, Piece);
      At += Piece;
      P.DropAfter = DropAfter && At >= Text.size() && L.Kind == TLineKind::TcpConnection;
      L.OutBytes += P.Bytes.size();
      L.Out.push_back(std::move(P));
      if (InPieces)
        Due += std::max(0, Knobs.PieceGapMs);
    } while (At < Text.size());
    if (DropAfter && L.Kind != TLineKind::TcpConnection)
    {
      // Closing a pseudo-terminal throws away what the program has not read yet; a carrier
      // that drops after an answer must not take the answer with it.
      TPending P;
      P.DueMs = L.Out.back().DueMs + PtyDropGraceMs;
      P.DropAfter = true;
      L.Out.push_back(std::move(P));
    }
  }

  // An answer that begins like one (AHead) and then goes on with the knobs' endless byte: its
  // burst at once, then the stream or the trickle.
  void StartEndless(TLine& L, std::string AHead)
  {
    const size_t Burst = static_cast<size_t>(std::max(0, Knobs.EndlessBurstBytes));
    if (AHead.size() < Burst)
      AHead.append(Burst - AHead.size(), Knobs.EndlessByte);
    Queue(L, AHead, Knobs.AnswerDelayMs, false, false);
    L.Endless = true;
    L.EndlessByte = Knobs.EndlessByte;
    L.EndlessGapMs = std::max(0, Knobs.EndlessGapMs);
    L.EndlessPiece = static_cast<size_t>(std::max(1, Knobs.EndlessPieceBytes));
    L.EndlessEndMs = Knobs.EndlessForMs > 0 ? NowMs() + std::max(0, Knobs.AnswerDelayMs) + Knobs.EndlessForMs : 0;
  }

  // After a whole answer: the knobs' endless byte in its pieces and pauses, for ever.
  void StartChatter(TLine& L)
  {
    L.Endless = true;
    L.EndlessByte = Knobs.EndlessByte;
    L.EndlessGapMs = std::max(1, Knobs.EndlessGapMs);
    L.EndlessPiece = static_cast<size_t>(std::max(1, Knobs.EndlessPieceBytes));
    L.EndlessEndMs = 0;
  }

  // Keeps an endless answer going: a few kilobytes ahead when it streams, the next piece
  // one pause after the last when it trickles; an answer with an end stops there.
  void FeedEndless(TLine& L, int64_t Now)
  {
    if (!L.Endless || L.Fd < 0)
      return;
    if (L.EndlessEndMs > 0 && Now >= L.EndlessEndMs)
    {
      // The long answer ends like any other, and the answers held back follow it one pause
      // later (the unit turns to the next telegram only now).
      L.Endless = false;
      Queue(L, std::string(1, '\x03'), 0, false, false);
      for (const std::string& Held : L.AfterEndless)
        Answer(L, Held, L.EndlessGapMs);
      L.AfterEndless.clear();
      return;
    }
    if (L.EndlessGapMs == 0)
    {
      constexpr size_t Ahead = 65536;
      if (L.OutBytes < Ahead)
        Queue(L, std::string(Ahead - L.OutBytes, L.EndlessByte), 0, false, false);
      return;
    }
    if (L.Out.empty())
    {
      TPending P;
      P.DueMs = Now + L.EndlessGapMs;
      P.Bytes.assign(L.EndlessPiece, L.EndlessByte);
      L.OutBytes += P.Bytes.size();
      L.Out.push_back(std::move(P));
    }
  }

  void Flush(TLine& L, int64_t Now)
  {
    L.OutBlocked = false;
    while (!L.Out.empty() && L.Out.front().DueMs <= Now && L.Fd >= 0)
    {
      TPending& P = L.Out.front();
      while (!P.Bytes.empty())
      {
        const ssize_t N = L.Kind == TLineKind::TcpConnection
                              ? send(L.Fd, P.Bytes.data(), P.Bytes.size(), MSG_NOSIGNAL)
                              : write(L.Fd, P.Bytes.data(), P.Bytes.size());
        if (N > 0)
        {
          P.Bytes.erase(0, static_cast<size_t>(N));
          L.OutBytes -= static_cast<size_t>(N);
          BytesWritten += static_cast<uint64_t>(N);
        }
        else if (N < 0 && (errno == EAGAIN || errno == EINTR))
        {
          L.OutBlocked = errno == EAGAIN;
          return; // the rest goes out at the next pass
        }
        else
        {
          L.Out.clear();
          L.OutBytes = 0;
          if (L.Kind == TLineKind::TcpConnection)
            CloseLine(L, false);
          return;
        }
      }
      const bool Drop = P.DropAfter;
      L.Out.pop_front();
      if (Drop)
      {
        L.DropNow = true;
        return;
      }
    }
  }

  void FinishDial(TLine& L)
  {
    L.DialPending = false;
    bool Connected = false;
    QueueModemReply(L, TSimModem::DialResult(ModemKnobs, Connected));
    if (Connected)
    {
      L.DataMode = true;
      L.Framer.Reset();
      L.Session = TSimSession();
      L.Session.Route = TSimRoute::Modem;
    }
    Changed.notify_all();
  }

  // A pseudo-terminal has no DTR; a line whose rate the program sets to 0 (the POSIX way to
  // drop DTR) counts as DTR dropped. In data mode that hangs the modem up.
  void WatchDtr(TLine& L)
  {
    int Baud = -1, StopBits = 0;
    if (!ReadSimPtyLine(L.Fd, Baud, StopBits))
      return;
    const bool Low = Baud == 0;
    if (Low && !L.DtrLow && L.DataMode)
    {
      L.DataMode = false;
      L.Framer.Reset();
      L.Session.LoggedIn = false;
      L.Modem.HangUp();
      L.Out.clear();
      L.OutBytes = 0;
      // The call is over: what the unit still sends does not reach the line any more, unless
      // the modem passes it on all the same.
      L.Endless = ChatterOutlivesHangUp(L);
      L.AfterEndless.clear();
      QueueModemReply(L, "\r\nOK\r\n");
      Changed.notify_all();
    }
    L.DtrLow = Low;
  }

  // Nothing to do until the program sends or the time moves on: the thread waits in poll(),
  // no descriptor it watches has anything for it, and nothing queued is due.
  bool Idle() const
  {
    std::lock_guard<std::mutex> G(Lock);
    if (!InPoll || DropAllRequested)
      return false;
    const int64_t Now = NowMs();
    if (Readable(WakeFd) || Readable(Listener))
      return false;
    for (const auto& L : Lines)
    {
      if (L->Closed || L->Fd < 0)
        continue;
      if (L->DropNow || (L->Endless && (L->EndlessGapMs == 0 || L->Out.empty())))
        return false;
      if (!L->Out.empty() && !L->OutBlocked && L->Out.front().DueMs <= Now)
        return false;
      // Held back for a full line that has room again (the program has read): the rest goes
      // out at once, and the clock must not move on meanwhile.
      if (!L->Out.empty() && L->OutBlocked && Writable(L->Fd))
        return false;
      if (L->DialPending && L->DialDueMs <= Now)
        return false;
      pollfd P{L->Fd, POLLIN, 0};
      if (poll(&P, 1, 0) < 0)
        continue;
      // A pseudo-terminal the program has just opened or let go of: the loop has yet to see it.
      if (L->Kind != TLineKind::TcpConnection && L->SlaveOpen != !(P.revents & POLLHUP))
        return false;
      if (L->SlaveOpen || L->Kind == TLineKind::TcpConnection)
        if (P.revents & (POLLIN | POLLHUP | POLLERR))
          return false;
      if (L->Kind == TLineKind::ModemPty && L->SlaveOpen)
      {
        int Baud = -1, StopBits = 0;
        if (ReadSimPtyLine(L->Fd, Baud, StopBits) && (Baud == 0) != L->DtrLow)
          return false;
      }
    }
    return true;
  }

  static bool Writable(int Fd)
  {
    pollfd P{Fd, POLLOUT, 0};
    return poll(&P, 1, 0) > 0 && (P.revents & POLLOUT);
  }

  static bool Readable(int Fd)
  {
    if (Fd < 0)
      return false;
    pollfd P{Fd, POLLIN, 0};
    return poll(&P, 1, 0) > 0 && (P.revents & POLLIN);
  }

  std::string LineText(TLineKind Kind, std::string TLine::*Field) const
  {
    std::lock_guard<std::mutex> G(Lock);
    const TLine* L = FirstLine(Kind);
    return L ? L->*Field : std::string();
  }

  TLine* FirstLine(TLineKind Kind) const
  {
    for (auto& L : Lines)
      if (L->Kind == Kind)
        return L.get();
    return nullptr;
  }
};

TUnitSimulator::TUnitSimulator(TSimOptions Options) : FImpl(std::make_unique<TImpl>())
{
  FImpl->Options = std::move(Options);
}

TUnitSimulator::~TUnitSimulator()
{
  Stop();
}

bool TUnitSimulator::Start(std::string& Error)
{
  TImpl& I = *FImpl;
  if (I.Started)
    return true;
  const std::string Path =
      I.Options.ProfilePath.empty() ? SimDefaultProfile(TSimGeneration::NG) : I.Options.ProfilePath;
  TSimProfile Profile;
  if (!LoadSimProfile(Path, Profile, Error))
    return false;
  // A profile that reports the port it listens on is always reachable over TCP/IP as well,
  // so the program's Ethernet test finds it whichever way the program itself came in.
  if (SimProfileUses(Profile, SimTcpPortPlaceholder))
    I.Options.Tcp = true;
  I.Unit = std::make_unique<TSimUnit>(std::move(Profile), I.Options.Password);
  I.PortDir = SimPortDir(I.Options.PortDir);
  I.StopFlag = false;
  I.WakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (I.WakeFd < 0)
  {
    Error = "Der Simulator kann nicht gestartet werden.";
    return false;
  }
  if ((I.Options.Tcp && !I.OpenListener(Error)) ||
      (I.Options.Serial && !I.OpenPtyLine(TLineKind::SerialPty, I.Options.SerialCom, Error)) ||
      (I.Options.Modem && !I.OpenPtyLine(TLineKind::ModemPty, I.Options.ModemCom, Error)))
  {
    I.Shutdown();
    return false;
  }
  // Filled before the thread starts, so no answer ever shows a placeholder.
  FillSimProfilePlaceholders(I.Unit->Profile(), I.TcpPort, I.Options.Password);
  I.Serving = true;
  I.Thread = std::thread([&I] { I.Serve(); });
  I.Started = true;
  return true;
}

void TUnitSimulator::Stop()
{
  if (!FImpl)
    return;
  FImpl->Shutdown();
  FollowClock(nullptr);
}

void TUnitSimulator::FollowClock(TSimFollowedClock* Clock)
{
  TSimFollowedClock* Before = nullptr;
  {
    std::lock_guard<std::mutex> G(FImpl->Lock);
    Before = FImpl->FollowedClock;
    FImpl->FollowedClock = Clock;
    FImpl->TimeSource = nullptr;
    if (Clock != nullptr)
      FImpl->TimeSource = [Clock] { return Clock->MonotonicMs(); };
  }
  if (Before != nullptr && Before != Clock)
    Before->SetPeerIdle(nullptr, {});
  if (Clock != nullptr)
    Clock->SetPeerIdle([I = FImpl.get()] { return !I->Serving || I->Idle(); }, "the simulated unit");
  FImpl->Wake();
}

bool TUnitSimulator::Idle() const
{
  return FImpl->Serving && FImpl->Idle();
}

bool TUnitSimulator::Running() const
{
  return FImpl->Serving;
}

int TUnitSimulator::TcpPort() const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  return FImpl->TcpPort;
}

std::string TUnitSimulator::SerialPath() const
{
  return FImpl->LineText(TLineKind::SerialPty, &TLine::SlavePath);
}

std::string TUnitSimulator::ModemPath() const
{
  return FImpl->LineText(TLineKind::ModemPty, &TLine::SlavePath);
}

std::string TUnitSimulator::SerialLink() const
{
  return FImpl->LineText(TLineKind::SerialPty, &TLine::LinkPath);
}

std::string TUnitSimulator::ModemLink() const
{
  return FImpl->LineText(TLineKind::ModemPty, &TLine::LinkPath);
}

TSimKnobs TUnitSimulator::Knobs() const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  return FImpl->Knobs;
}

void TUnitSimulator::SetKnobs(const TSimKnobs& Knobs)
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  FImpl->Knobs = Knobs;
}

TSimModemKnobs TUnitSimulator::ModemKnobs() const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  return FImpl->ModemKnobs;
}

void TUnitSimulator::SetModemKnobs(const TSimModemKnobs& Knobs)
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  FImpl->ModemKnobs = Knobs;
}

std::vector<TSimTelegram> TUnitSimulator::Telegrams() const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  return FImpl->Records;
}

std::vector<std::string> TUnitSimulator::ModemCommands() const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  return FImpl->ModemLines;
}

void TUnitSimulator::ClearRecords()
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  FImpl->Records.clear();
  FImpl->ModemLines.clear();
}

bool TUnitSimulator::WaitForTelegrams(size_t Count, int TimeoutMs) const
{
  std::unique_lock<std::mutex> G(FImpl->Lock);
  return FImpl->Changed.wait_for(G, std::chrono::milliseconds(TimeoutMs),
                                 [&] { return FImpl->Records.size() >= Count; });
}

bool TUnitSimulator::ModemInDataMode() const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  const TLine* L = FImpl->FirstLine(TLineKind::ModemPty);
  return L && L->DataMode;
}

bool TUnitSimulator::WaitForModemData(bool DataMode, int TimeoutMs) const
{
  std::unique_lock<std::mutex> G(FImpl->Lock);
  return FImpl->Changed.wait_for(G, std::chrono::milliseconds(TimeoutMs),
                                 [&]
                                 {
                                   const TLine* L = FImpl->FirstLine(TLineKind::ModemPty);
                                   return L && L->DataMode == DataMode;
                                 });
}

int TUnitSimulator::TcpConnections() const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  return FImpl->TcpAccepted;
}

bool TUnitSimulator::WaitForTcpClosed(int TimeoutMs) const
{
  std::unique_lock<std::mutex> G(FImpl->Lock);
  return FImpl->Changed.wait_for(G, std::chrono::milliseconds(TimeoutMs),
                                 [&]
                                 {
                                   return std::none_of(FImpl->Lines.begin(), FImpl->Lines.end(), [](const auto& L)
                                                       { return L->Kind == TLineKind::TcpConnection && !L->Closed; });
                                 });
}

void TUnitSimulator::DropLines()
{
  std::unique_lock<std::mutex> G(FImpl->Lock);
  if (!FImpl->Serving)
    return;
  FImpl->DropAllRequested = true;
  FImpl->Wake();
  // Back only once the thread has closed them: otherwise the program's next telegram may
  // reach the unit first and be answered on a line the test believes gone.
  FImpl->Changed.wait_for(G, std::chrono::seconds(10), [&] { return !FImpl->DropAllRequested; });
}

std::string TUnitSimulator::ParameterValue(int Nr) const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  if (!FImpl->Unit)
    return {};
  const TSimParameter* P = FImpl->Unit->Profile().Find(Nr);
  return P ? FImpl->Unit->Value(*P) : std::string();
}

bool TUnitSimulator::SetParameterValue(int Nr, const std::string& Value)
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  return FImpl->Unit && FImpl->Unit->SetValue(Nr, Value);
}

void TUnitSimulator::SetClockOffset(int64_t Seconds)
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  if (FImpl->Unit)
    FImpl->Unit->SetClockOffset(Seconds);
}

void TUnitSimulator::SetWallClock(std::function<int64_t()> WallClock)
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  if (FImpl->Unit)
    FImpl->Unit->SetWallClock(std::move(WallClock));
}

TSimGeneration TUnitSimulator::Generation() const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  return FImpl->Unit ? FImpl->Unit->Profile().Generation : TSimGeneration::NG;
}

bool TUnitSimulator::WriteFirmwareImage(const std::string& Folder, std::string& FileName, std::string& Error) const
{
  if (Generation() != TSimGeneration::NG)
  {
    Error = "Die ältere Generation hat kein Firmware-Update.";
    return false;
  }
  TSimFwImageSpec Spec;
  if (!SimFwUpdateSpec(Firmware(), Spec, Error))
    return false;
  FileName = SimFwImageFileName(Folder.empty() || Folder.back() == '/' ? Folder : Folder + "/", Spec.DeviceType);
  return WriteSimFwImage(FileName, MakeSimFwImage(Spec), Error);
}

uint64_t TUnitSimulator::BytesSent() const
{
  return FImpl->BytesWritten;
}

TSimFirmware TUnitSimulator::Firmware() const
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  return FImpl->Unit ? FImpl->Unit->Firmware() : TSimFirmware();
}

void TUnitSimulator::SetFirmware(const TSimFirmware& Firmware)
{
  std::lock_guard<std::mutex> G(FImpl->Lock);
  if (FImpl->Unit)
    FImpl->Unit->Firmware() = Firmware;
}
