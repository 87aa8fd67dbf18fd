// The exchange engine run over a scripted in-process transport, with the program clock
// replaced so that idle time-outs pass in milliseconds.

#include "link/com_log_file.h"
#include "link/comm_obj.h"
#include "link/telegram_code.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/scripted_transport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace {

const std::string STX(1, '\x02');
const std::string ETX(1, '\x03');
const std::string SOH(1, '\x01');
const std::string US(1, '\x1f');
const std::string ACK(1, '\x06');
const std::string NAK(1, '\x15');
const std::string ENQ(1, '\x05');
const std::string CAN(1, '\x18');

std::string Tel(const std::string& Body)
{
  return STX + Body + ETX;
}

QString Q(const std::string& S)
{
  return QString::fromLocal8Bit(S.data(), qsizetype(S.size()));
}

std::string ReadFile(const std::string& Name)
{
  QFile F(Q(Name));
  if (!F.open(QIODevice::ReadOnly))
    return "<unreadable>";
  const QByteArray B = F.readAll();
  return std::string(B.constData(), size_t(B.size()));
}

bool FileExists(const std::string& Name)
{
  return !Name.empty() && QFile::exists(Q(Name));
}

// Seconds since 1970 of the virtual clock's date (same arithmetic as the program: local
// date-time as day count; the clock's date is a plain day count, so this is exact).
int64_t VirtualUnixNow()
{
  return int64_t((Clock().Now() - 25569.0) * 86400.0);
}

// Every entry the log hands on, in order.
struct TLogSink
{
  std::vector<std::string> Entries;
  TComLogFile Log{[this](const std::string& T) { Entries.push_back(T); }};
  int CountContaining(const std::string& Needle) const
  {
    int N = 0;
    for (const auto& E : Entries)
      if (E.find(Needle) != std::string::npos)
        ++N;
    return N;
  }
};

class Exchange : public ::testing::Test
{
protected:
  // 1 ms of real sleep stands for 20 ms of program time: a 5 s time-out takes about
  // 250 passes of the wait loop.
  TVirtualClock VClock{20};
  TClockScope Scope{VClock};
  QTemporaryDir Dir;
  TLogSink Sink;
  std::unique_ptr<TScriptedTransport> T;
  TRueckgabe S;
  bool Lost = false;

  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    Make("");
  }
  void Make(const std::string& Prefix, bool WithLog = true)
  {
    T = std::make_unique<TScriptedTransport>(Dir.path().toStdString(), WithLog ? &Sink.Log : nullptr, Prefix);
  }
  void TearDown() override
  {
    // Every way out of an exchange stops the timer.
    if (T)
    {
      EXPECT_FALSE(T->Timer.Enabled());
    }
  }
  bool Run(const std::string& Cmd, int Timeout = 5000, bool ToMemory = true, int EndCount = 1, int ByteCount = 0)
  {
    return T->SendReceive(Cmd, TCharSet{'\x03'}, EndCount, Timeout, ToMemory, S, Lost, ByteCount);
  }
  int SpoolFilesLeft() const
  {
    return int(QDir(Dir.path()).entryList(QStringList() << "~DS*", QDir::Files).size());
  }
};

} // namespace

// --- answers in memory ------------------------------------------------------------------

TEST_F(Exchange, AnswerInPiecesWithGapsEndsAfterTheEtxAndRestartsTheIdleTime)
{
  // Each gap is close to the time-out, the whole answer takes far longer: a slow but
  // steady answer never times out.
  T->QueueAnswer({TScriptStep::Piece(4000, STX + "B0"), TScriptStep::Piece(4000, "03ab"),
                  TScriptStep::Piece(4000, "cd" + ETX), TScriptStep::Piece(100, "late")});
  ASSERT_TRUE(Run(Tel("B003")));
  EXPECT_EQ(S.Fehlergruppe, 0);
  EXPECT_EQ(S.Antwort, Tel("B003abcd"));
  ASSERT_EQ(T->Sent.size(), 1u);
  EXPECT_EQ(T->Sent[0], Tel("B003"));
  EXPECT_EQ(T->LastTelegram, Tel("B003"));
  EXPECT_EQ(T->PendingSteps(), 1u) << "the piece after the ETX is not read";
  EXPECT_FALSE(Lost);
  // One send block, one receive heading, the further pieces without a heading.
  EXPECT_EQ(Sink.CountContaining("*** Sendedaten:"), 1);
  EXPECT_EQ(Sink.CountContaining("*** Empfangsdaten:"), 1);
  EXPECT_EQ(Sink.CountContaining("03ab"), 1);
}

TEST_F(Exchange, SilenceEndsWithTimeoutInTimerSteps)
{
  const int64_t Start = Clock().MonotonicMs();
  EXPECT_FALSE(Run(Tel("B003"), 5000));
  const int64_t Took = Clock().MonotonicMs() - Start;
  EXPECT_EQ(S.Fehlergruppe, 4);
  EXPECT_EQ(S.Fehlercode, 1);
  EXPECT_EQ(S.Antwort, "");
  // Counted in 500 ms steps from the send: the tenth tick ends it (program time, which moves
  // only by the exchange's own wait steps, so the moment is exact).
  EXPECT_EQ(Took, 5000);
}

TEST_F(Exchange, TimeoutCountsFromTheLastPieceAndKeepsWhatCame)
{
  T->QueueAnswer({TScriptStep::Piece(3200, STX + "B00")});
  const int64_t Start = Clock().MonotonicMs();
  EXPECT_FALSE(Run(Tel("B003"), 5000));
  const int64_t Took = Clock().MonotonicMs() - Start;
  EXPECT_EQ(S.Fehlergruppe, 4);
  EXPECT_EQ(S.Fehlercode, 1);
  EXPECT_EQ(S.Antwort, STX + "B00");
  // The phase of the timer is the send's: the tenth tick after the piece comes 4800 ms after
  // it, at 8000 ms from the send (a timer restarted by the piece would end at 8200).
  EXPECT_EQ(Took, 8000);
}

TEST_F(Exchange, ShortTimeoutStillWaitsForOneTick)
{
  const int64_t Start = Clock().MonotonicMs();
  EXPECT_FALSE(Run(Tel("B003"), 100));
  EXPECT_EQ(Clock().MonotonicMs() - Start, 500) << "the first tick ends it";
  EXPECT_EQ(S.Fehlergruppe, 4);
}

TEST_F(Exchange, ReturnsRightAfterTheEndCharacterNotAtTheNextTimerStep)
{
  // Program time moves 1 ms per pass here, so the return time can be read off exactly: the
  // pass that finds the piece due ends the exchange.
  TVirtualClock Fine(1);
  TClockScope FineScope(Fine);
  T->QueueAnswer({TScriptStep::Piece(100, Tel("B003x"))});
  const int64_t Start = Clock().MonotonicMs();
  ASSERT_TRUE(Run(Tel("B003"), 5000));
  EXPECT_EQ(Clock().MonotonicMs() - Start, 100);
}

TEST_F(Exchange, TextAfterTheEtxIsNoPartOfTheAnswerInMemoryOrInTheSpoolFile)
{
  T->QueueAnswer({TScriptStep::Piece(10, Tel("B003") + "tail")});
  ASSERT_TRUE(Run(Tel("B003")));
  EXPECT_EQ(S.Antwort, Tel("B003"));

  T->QueueAnswer({TScriptStep::Piece(10, Tel("B003") + "tail")});
  ASSERT_TRUE(Run(Tel("B003"), 5000, false));
  ASSERT_TRUE(FileExists(S.Antwort));
  EXPECT_EQ(S.Antwort, T->SpoolFile);
  EXPECT_EQ(ReadFile(S.Antwort), Tel("B003"));
}

TEST_F(Exchange, TwoTelegramsInOnePieceEndAtOnceWithTheFirst)
{
  T->QueueAnswer({TScriptStep::Piece(10, Tel("one") + Tel("two"))});
  ASSERT_TRUE(Run(Tel("x")));
  EXPECT_EQ(S.Antwort, Tel("one"));

  T->QueueAnswer({TScriptStep::Piece(10, Tel("one") + Tel("two"))});
  ASSERT_TRUE(Run(Tel("x"), 5000, false));
  EXPECT_EQ(ReadFile(S.Antwort), Tel("one"));
  EXPECT_TRUE(T->Handled.empty());
}

// An answer is its own telegram: what came before its STX (the rest of an earlier answer, a
// unit that talked while the command went out) and what came after its expected ETX is no
// part of it, in memory as in the spool file; an ETX before the STX ends nothing.
struct TFrameCase
{
  const char* Name;
  std::vector<std::string> Pieces;
  int EndCount;
  std::string Answer; // in memory and in the spool file alike
  size_t Dropped;     // bytes before the STX, shown on the monitor and dropped
};

void PrintTo(const TFrameCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class ExchangeFrame : public Exchange, public ::testing::WithParamInterface<TFrameCase>
{
};

TEST_P(ExchangeFrame, HandsOutTheOneTelegramInMemoryAndSpoolFileAlike)
{
  const TFrameCase& C = GetParam();
  for (const bool ToMemory : {true, false})
  {
    SCOPED_TRACE(ToMemory ? "memory" : "spool file");
    Sink.Entries.clear();
    TScript Script;
    for (const std::string& P : C.Pieces)
      Script.push_back(TScriptStep::Piece(10, P));
    T->QueueAnswer(Script);
    ASSERT_TRUE(Run(Tel("B003"), 5000, ToMemory, C.EndCount));
    EXPECT_EQ(ToMemory ? S.Antwort : ReadFile(S.Antwort), C.Answer);
    EXPECT_EQ(T->PendingSteps(), 0u);
    // The monitor shows every byte that came, and a word how many were dropped.
    EXPECT_EQ(Sink.CountContaining(std::to_string(C.Dropped) + " Zeichen vor STX"), C.Dropped > 0 ? 1 : 0);
  }
}

const std::string Zeros(40, '0');

INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeFrame,
    ::testing::Values(
        TFrameCase{"JunkWithAnEtxInFront", {Zeros + ETX + Tel("B003id")}, 1, Tel("B003id"), 41},
        TFrameCase{"JunkInPiecesOfItsOwn", {Zeros, "00" + ETX, STX + "B0", "03id" + ETX}, 1, Tel("B003id"), 43},
        TFrameCase{"AnotherTelegramInTheSamePiece", {Tel("B003id") + Tel("F" + Zeros)}, 1, Tel("B003id"), 0},
        TFrameCase{"JunkAndATelegramAfter", {"x" + ETX, Tel("B003id") + STX + "F"}, 1, Tel("B003id"), 2},
        TFrameCase{"ThirdEtxCountedFromTheStx", {"x" + ETX + Tel("a"), Tel("b") + STX + "c", ETX + "rest"}, 3,
                   Tel("a") + Tel("b") + Tel("c"), 2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Exchange, OnlyJunkBeforeAnyStxTimesOutWithNothingHandedOut)
{
  T->QueueAnswer({TScriptStep::Piece(10, Zeros + ETX), TScriptStep::Piece(10, Zeros)});
  EXPECT_FALSE(Run(Tel("B003"), 2000));
  EXPECT_EQ(S.Fehlergruppe, 4);
  EXPECT_EQ(S.Fehlercode, 1);
  EXPECT_EQ(S.Antwort, "");
  EXPECT_EQ(Sink.CountContaining(Zeros), 2) << "the monitor shows what came";
  EXPECT_EQ(Sink.CountContaining("81 Zeichen vor STX"), 1);
}

TEST_F(Exchange, DataTelegramAfterJunkIsHandedOn)
{
  T->QueueAnswer({TScriptStep::Piece(10, "00" + ETX + Tel("p1")), TScriptStep::Piece(10, "0" + Tel("p2"))});
  EXPECT_FALSE(Run(Tel("x"), 1000));
  EXPECT_EQ(T->Handled, (std::vector<std::string>{Tel("p1"), Tel("p2")}));
}

// Exchanges with other end rules keep theirs: the answer is everything that came up to the end
// character, and after it in memory.
TEST_F(Exchange, OtherEndRulesKeepEveryByte)
{
  T->QueueAnswer({TScriptStep::Piece(10, "x" + NAK)});
  ASSERT_TRUE(T->SendReceive(Tel("x"), TCharSet{'\x03', '\x05', '\x15', '\x18'}, 1, 5000, true, S, Lost, 0));
  EXPECT_EQ(S.Antwort, "x" + NAK);
  T->QueueAnswer({TScriptStep::Piece(10, "00" + ETX + Tel("ok") + "tail")});
  ASSERT_TRUE(T->SendReceive(Tel("x"), TCharSet{'\x03', '\x15'}, 1, 5000, true, S, Lost, 0));
  EXPECT_EQ(S.Antwort, "00" + ETX + Tel("ok") + "tail");
}

TEST_F(Exchange, EndCharactersAreCountedOverAllPieces)
{
  T->QueueAnswer({TScriptStep::Piece(10, Tel("a")), TScriptStep::Piece(300, Tel("b") + STX + "c"),
                  TScriptStep::Piece(300, ETX + "rest")});
  ASSERT_TRUE(Run(Tel("x"), 5000, false, 3));
  EXPECT_EQ(ReadFile(S.Antwort), Tel("a") + Tel("b") + Tel("c"));
}

TEST_F(Exchange, EndCountNeverReachedTimesOutWithEverythingReceived)
{
  T->QueueAnswer({TScriptStep::Piece(10, Tel("a")), TScriptStep::Piece(300, Tel("b"))});
  EXPECT_FALSE(Run(Tel("x"), 2000, true, 3));
  EXPECT_EQ(S.Fehlergruppe, 4);
  EXPECT_EQ(S.Antwort, Tel("a") + Tel("b"));
}

TEST_F(Exchange, ZeroTimeoutSendsAndReturnsAtOnce)
{
  T->QueueAnswer({TScriptStep::Piece(0, Tel("never read"))});
  ASSERT_TRUE(Run(Tel("B003"), 0));
  EXPECT_EQ(S.Fehlergruppe, 0);
  EXPECT_EQ(S.Antwort, "");
  EXPECT_EQ(T->Sent.size(), 1u);
  EXPECT_EQ(T->PendingSteps(), 1u);
  // Not even in spool mode is a file left that no caller knows of.
  ASSERT_TRUE(Run(Tel("B003"), 0, false));
  EXPECT_EQ(SpoolFilesLeft(), 0);
}

TEST_F(Exchange, FailedSendIsNotLoggedAndEndsWithTheTimeout)
{
  T->SendResult = false;
  EXPECT_FALSE(Run(Tel("B003"), 1000));
  EXPECT_EQ(S.Fehlergruppe, 4);
  EXPECT_EQ(Sink.CountContaining("*** Sendedaten:"), 0);
}

// --- listening and byte counts ----------------------------------------------------------

TEST_F(Exchange, ByteCountListeningNeverAsksForMoreThanIsMissing)
{
  // Pieces full of ETX: the end characters are not looked at.
  T->Play({TScriptStep::Piece(100, std::string(30, '\x03')), TScriptStep::Piece(100, std::string(50, 'b')),
           TScriptStep::Piece(100, std::string(40, 'c'))});
  ASSERT_TRUE(Run("", 10000, true, 1, 100));
  EXPECT_TRUE(T->Sent.empty()) << "listening sends nothing";
  EXPECT_EQ(Sink.CountContaining("*** Sendedaten:"), 0);
  EXPECT_EQ(S.Antwort, std::string(30, '\x03') + std::string(50, 'b') + std::string(20, 'c'));
  ASSERT_FALSE(T->FixedLenRequests.empty());
  EXPECT_EQ(T->FixedLenRequests.front(), 100u);
  for (size_t I = 1; I < T->FixedLenRequests.size(); ++I)
    EXPECT_LE(T->FixedLenRequests[I], T->FixedLenRequests[I - 1]);
  EXPECT_EQ(T->FixedLenRequests.back(), 20u);
  EXPECT_EQ(T->PendingSteps(), 1u) << "the 20 bytes too many stay on the line";
}

TEST_F(Exchange, ByteCountShortOfTheTotalTimesOut)
{
  T->Play({TScriptStep::Piece(100, std::string(60, 'a'))});
  EXPECT_FALSE(Run("", 2000, true, 1, 100));
  EXPECT_EQ(S.Fehlergruppe, 4);
  EXPECT_EQ(S.Antwort.size(), 60u);
}

// --- data answers -----------------------------------------------------------------------

TEST_F(Exchange, DataAnswerIsConsumedTelegramByTelegramUntilTheTimeoutFromTheSend)
{
  TScript Answer;
  for (int I = 0; I < 10; ++I)
    Answer.push_back(TScriptStep::Piece(1000, Tel('p' + std::to_string(I))));
  T->QueueAnswer(Answer);
  const int64_t Start = Clock().MonotonicMs();
  EXPECT_FALSE(Run(Tel("x"), 5000));
  const int64_t Took = Clock().MonotonicMs() - Start;
  EXPECT_EQ(S.Fehlergruppe, 4);
  EXPECT_EQ(S.Fehlercode, 1);
  // The pieces of a data answer do not restart the idle time: the first pass after the tenth
  // tick that brings nothing ends it, one wait step (20 ms of this clock) after the tick.
  EXPECT_EQ(Took, 5000 + 20);
  ASSERT_EQ(T->Handled.size(), 5u);
  EXPECT_EQ(T->Handled[0], Tel("p0"));
  EXPECT_EQ(T->Handled[1], Tel("p1"));
  EXPECT_EQ(S.Antwort, "") << "every complete data telegram was handed on";
}

TEST_F(Exchange, DataTelegramsInOnePieceAreCutAtEachEtx)
{
  T->QueueAnswer({TScriptStep::Piece(10, STX + "q"), TScriptStep::Piece(10, "1" + ETX + Tel("q2"))});
  EXPECT_FALSE(Run(Tel("x"), 1000));
  ASSERT_EQ(T->Handled.size(), 2u);
  EXPECT_EQ(T->Handled[0], Tel("q1"));
  EXPECT_EQ(T->Handled[1], Tel("q2"));
}

TEST_F(Exchange, DataTelegramsAfterTheEndAreHandedOnToo)
{
  T->QueueAnswer({TScriptStep::Piece(10, Tel("a") + Tel("r1") + Tel("r2"))});
  ASSERT_TRUE(Run(Tel("x")));
  EXPECT_EQ(S.Antwort, Tel("a"));
  ASSERT_EQ(T->Handled.size(), 2u);
  EXPECT_EQ(T->Handled[0], Tel("r1"));
  EXPECT_EQ(T->Handled[1], Tel("r2"));
}

TEST_F(Exchange, ExtractAnswerCutsAsTheBufferEnds)
{
  struct Case
  {
    std::string Buffer, Telegram, Rest;
  };
  const Case Cases[] = {
    {Tel("p1") + Tel("p2"), Tel("p1"), Tel("p2")},
    // Not ending with ETX: each telegram carries four more characters after its ETX.
    {Tel("p1") + "abcdXY", Tel("p1") + "abcd", "XY"},
    {Tel("p1") + "ab", Tel("p1") + "ab", ""},
    {STX + "p1", STX + "p1", ""},
    {ETX, ETX, ""},
    {"", "", ""},
  };
  for (const Case& C : Cases)
  {
    std::string Buffer = C.Buffer, Telegram = "junk";
    ExtractAnswer(Buffer, 'g', Telegram);
    EXPECT_EQ(Telegram, C.Telegram);
    EXPECT_EQ(Buffer, C.Rest);
  }
}

TEST_F(Exchange, AnswerKindIsDecidedByTheFirstTwoCharacters)
{
  struct Case
  {
    std::string Answer;
    int Kind;
  };
  const Case Cases[] = {{"", 0}, {STX, 0}, {STX + "p", 1}, {STX + "q", 1}, {STX + "r", 1}, {STX + "v1", 1},
                        {STX + "s", 2}, {"pp", 2}, {STX + "P", 2}};
  for (const Case& C : Cases)
    EXPECT_EQ(TScriptedTransport::AnswerKind(C.Answer), C.Kind) << C.Answer;
}

// --- spool files ------------------------------------------------------------------------

TEST_F(Exchange, SpoolAnswerStaysOnDiskForTheCallerAndAFailedOneLeavesNoFile)
{
  T->QueueAnswer({TScriptStep::Piece(10, STX + "abc"), TScriptStep::Piece(10, "def" + ETX)});
  ASSERT_TRUE(Run(Tel("x"), 5000, false));
  EXPECT_EQ(ReadFile(S.Antwort), Tel("abcdef"));
  EXPECT_EQ(QFileInfo(Q(S.Antwort)).fileName().left(3), "~DS");
  EXPECT_EQ(QFileInfo(Q(S.Antwort)).absolutePath(), QDir(Dir.path()).absolutePath());
  QFile::remove(Q(S.Antwort));

  T->QueueAnswer({TScriptStep::Piece(10, STX + "abc")});
  EXPECT_FALSE(Run(Tel("x"), 1000, false));
  EXPECT_EQ(S.Fehlergruppe, 4);
  EXPECT_EQ(SpoolFilesLeft(), 0);
}

TEST_F(Exchange, SpoolFileThatCannotBeWrittenFailsTheExchange)
{
  T->SpoolDir = (Dir.path() + "/missing/folder").toStdString();
  T->QueueAnswer({TScriptStep::Piece(10, Tel("B003"))});
  EXPECT_FALSE(Run(Tel("B003"), 5000, false));
  EXPECT_EQ(S.Fehlergruppe, 113);
  EXPECT_EQ(S.Fehlercode, 2);
}

TEST_F(Exchange, SpoolFileThatCannotBeEmptiedFailsADataAnswer)
{
  // After the first data telegram the spool file turns into a folder: emptying it fails.
  TScriptedTransport* P = T.get();
  T->QueueAnswer({TScriptStep::Piece(10, STX + "p1"), TScriptStep::Piece(10, ETX, [P] {
                    QFile::remove(Q(P->SpoolFile));
                    QDir().mkdir(Q(P->SpoolFile));
                  })});
  EXPECT_FALSE(Run(Tel("x"), 5000, false));
  EXPECT_EQ(S.Fehlergruppe, 113);
  EXPECT_EQ(S.Fehlercode, 2);
  QDir().rmdir(Q(T->SpoolFile));
}

TEST_F(Exchange, SpoolFileThatCannotBeRewrittenFailsTheExchange)
{
  TScriptedTransport* P = T.get();
  T->QueueAnswer({TScriptStep::Piece(10, STX + "ab"), TScriptStep::Piece(10, ETX + "tail", [P] {
                    QFile::remove(Q(P->SpoolFile));
                    QDir().mkdir(Q(P->SpoolFile));
                  })});
  EXPECT_FALSE(Run(Tel("x"), 5000, false));
  EXPECT_EQ(S.Fehlergruppe, 113);
  QDir().rmdir(Q(T->SpoolFile));
}

// --- line loss and aborts ---------------------------------------------------------------

TEST_F(Exchange, LostLineSetsTheFlagAndReportsTheTransportsPair)
{
  T->QueueAnswer({TScriptStep::Piece(10, STX + "B0"), TScriptStep::Drop(100)});
  EXPECT_FALSE(Run(Tel("B003")));
  EXPECT_TRUE(Lost);
  EXPECT_EQ(S.Fehlergruppe, 11);
  EXPECT_EQ(S.Fehlercode, 8);
  EXPECT_EQ(S.Antwort, "");
  EXPECT_EQ(T->GetAbortStatusCalls, 0);
}

TEST_F(Exchange, AbortIsReportedEvenWhenTheLineGoneFlagWasSetBefore)
{
  struct Case
  {
    bool FlagBefore;
  };
  for (Case C : {Case{false}, Case{true}})
  {
    Make("");
    Lost = C.FlagBefore;
    T->QueueAnswer({TScriptStep::Piece(10, STX + "B0"), TScriptStep::AbortLine(100, 7)});
    EXPECT_FALSE(Run(Tel("B003"))) << C.FlagBefore;
    EXPECT_EQ(S.Fehlergruppe, 3);
    EXPECT_EQ(S.Fehlercode, 7);
    EXPECT_FALSE(T->LastAbortConnLost) << "this exchange's connection check did not fail";
    EXPECT_EQ(Lost, C.FlagBefore) << "the flag is only ever set";
    EXPECT_EQ(T->ClearInputCalls, 1);
    // The next exchange starts with the abort cleared.
    T->QueueAnswer({TScriptStep::Piece(10, Tel("ok"))});
    EXPECT_TRUE(Run(Tel("B003")));
  }
}

TEST_F(Exchange, LossTogetherWithAnAbortKeepsTheLossPair)
{
  T->QueueAnswer({TScriptStep::AbortLine(50, 9), TScriptStep::Drop(0)});
  // The abort and the loss fall due in the same pass: the loss is seen first.
  EXPECT_FALSE(Run(Tel("B003")));
  EXPECT_TRUE(Lost);
  EXPECT_TRUE(T->LastAbortConnLost);
  EXPECT_EQ(S.Fehlergruppe, 11);
  EXPECT_EQ(S.Fehlercode, 8);
}

// --- time-coded commands ----------------------------------------------------------------

namespace {

// The code inside a sent time-coded telegram: after STX, the prefix and the letter.
uint32_t CodeValueIn(const std::string& Telegram, size_t PrefixLen)
{
  uint32_t V = 0;
  if (Telegram.size() < 2 + PrefixLen + 8)
    return 0;
  DecodeTelegramCode(Telegram.substr(2 + PrefixLen, 8), V);
  return V;
}

std::string ClockAnswer(const std::string& Field)
{
  return Tel("1B00" + Field + US + "12");
}

// A date on a whole second, and its Unix seconds: 2025-01-01 12:00:00.
constexpr double FixedDate = 45658.5;
constexpr int64_t FixedUnix = 1735732800;

} // namespace

TEST_F(Exchange, TimeCodeGoesAfterPrefixAndLetterWithSohUnlessTheLetterIsS)
{
  struct Case
  {
    std::string Prefix, Command, Head, Rest;
  };
  const Case Cases[] = {
    {"", "sa", STX + "s", "a" + ETX},
    {"YW", "sa", STX + "YWs", "a" + ETX},
    {"YW", "B003", STX + "YWB", SOH + "003" + ETX},
    {"", "C0801" + US + "x", STX + "C", SOH + "0801" + US + "x" + ETX},
  };
  for (const Case& C : Cases)
  {
    Make(C.Prefix);
    T->QueueAnswer({TScriptStep::Piece(10, Tel("ok"))});
    // The code is built before the exchange waits for anything: the clock stands still until
    // then.
    VClock.SetDate(FixedDate);
    ASSERT_TRUE(T->SendDfueCommand(Tel(C.Prefix + C.Command), TCharSet{'\x03'}, 1, 5000, true, S, Lost));
    ASSERT_EQ(T->Sent.size(), 1u);
    const std::string& Sent = T->Sent[0];
    ASSERT_EQ(Sent.size(), C.Head.size() + 8 + C.Rest.size()) << C.Command;
    EXPECT_EQ(Sent.substr(0, C.Head.size()), C.Head);
    EXPECT_EQ(Sent.substr(C.Head.size() + 8), C.Rest);
    // The code is the PC's time plus five seconds (the offset is still 0).
    EXPECT_EQ(int64_t(CodeValueIn(Sent, C.Prefix.size())), FixedUnix + 5);
    EXPECT_FALSE(T->DfueCommand);
  }
  // Without the time-code flag the telegram goes out unchanged.
  T->QueueAnswer({TScriptStep::Piece(10, Tel("ok"))});
  ASSERT_TRUE(Run(Tel("sa")));
  EXPECT_EQ(T->Sent.back(), Tel("sa"));
}

TEST_F(Exchange, RefusedTimeCodeReadsTheClockAndRepeatsOnce)
{
  const uint32_t UnitClock = uint32_t(VirtualUnixNow() + 3600);
  char Hex[9];
  std::snprintf(Hex, sizeof Hex, "%08X", UnitClock);
  T->QueueAnswer({TScriptStep::Piece(10, Tel("="))});
  T->QueueAnswer({TScriptStep::Piece(10, ClockAnswer(Hex))});
  T->QueueAnswer({TScriptStep::Piece(10, Tel("sa-answer"))});
  ASSERT_TRUE(T->SendDfueCommand(Tel("sa"), TCharSet{'\x03'}, 1, 5000, true, S, Lost));
  EXPECT_EQ(S.Fehlergruppe, 0);
  EXPECT_EQ(S.Antwort, Tel("sa-answer"));
  ASSERT_EQ(T->Sent.size(), 3u);
  EXPECT_EQ(T->Sent[1], Tel("1B00")) << "the clock is read without a time code";
  EXPECT_NEAR(double(T->DeviceTimeOffset), 3600.0, 2.0);
  // The offset is taken at the very moment the repeated command is coded: the code is the
  // unit's clock as it answered, plus five seconds.
  EXPECT_EQ(int64_t(CodeValueIn(T->Sent[2], 0)), int64_t(UnitClock) + 5);
}

// The code is the unit's time (the PC's plus the offset read from the unit) plus exactly five
// seconds, however far the unit's clock is off.
TEST_F(Exchange, TimeCodeIsTheUnitsTimePlusFiveSeconds)
{
  for (const int64_t Offset : {int64_t(0), int64_t(3600), int64_t(-7200), int64_t(86400 * 400)})
  {
    SCOPED_TRACE(Offset);
    Make("YW");
    T->DeviceTimeOffset = Offset;
    T->QueueAnswer({TScriptStep::Piece(10, Tel("ok"))});
    VClock.SetDate(FixedDate);
    ASSERT_TRUE(T->SendDfueCommand(Tel("YWB003"), TCharSet{'\x03'}, 1, 5000, true, S, Lost));
    ASSERT_EQ(T->Sent.size(), 1u);
    EXPECT_EQ(int64_t(CodeValueIn(T->Sent[0], 2)), FixedUnix + Offset + 5);
  }
}

TEST_F(Exchange, SecondRefusalIsJudgedLikeTheFirst)
{
  T->QueueAnswer({TScriptStep::Piece(10, Tel("="))});
  T->QueueAnswer({TScriptStep::Piece(10, ClockAnswer("69D2F000"))});
  T->QueueAnswer({TScriptStep::Piece(10, Tel("="))});
  T->SendDfueCommand(Tel("sa"), TCharSet{'\x03'}, 1, 5000, true, S, Lost);
  EXPECT_EQ(T->Sent.size(), 3u) << "one clock read, one repetition, no more";
  EXPECT_EQ(S.Fehlergruppe, 15);
  EXPECT_EQ(S.Fehlercode, 24);
  EXPECT_EQ(S.Antwort, Tel("="));
}

TEST_F(Exchange, OtherRefusalsAreNotRepeated)
{
  T->QueueAnswer({TScriptStep::Piece(10, Tel("?"))});
  EXPECT_TRUE(T->SendDfueCommand(Tel("sa"), TCharSet{'\x03'}, 1, 5000, true, S, Lost));
  EXPECT_EQ(S.Fehlergruppe, 15);
  EXPECT_EQ(S.Fehlercode, 21);
  EXPECT_EQ(T->Sent.size(), 1u);
}

TEST_F(Exchange, ClockFieldThatIsNotHexFailsTheSync)
{
  for (const std::string& Field : {std::string(), std::string("zz"), std::string("12 4")})
  {
    Make("YW");
    T->DeviceTimeOffset = 77;
    T->QueueAnswer({TScriptStep::Piece(10, Tel("="))});
    T->QueueAnswer({TScriptStep::Piece(10, ClockAnswer(Field))});
    EXPECT_FALSE(T->SendDfueCommand(Tel("YWsa"), TCharSet{'\x03'}, 1, 5000, true, S, Lost)) << Field;
    EXPECT_EQ(S.Fehlergruppe, 15) << Field;
    EXPECT_EQ(S.Fehlercode, 1) << Field;
    EXPECT_EQ(T->DeviceTimeOffset, 77) << "no bogus offset is stored";
    EXPECT_EQ(T->Sent.size(), 2u) << "the command is not repeated";
    EXPECT_EQ(T->Sent[1], Tel("YW1B00"));
  }
}

TEST_F(Exchange, SyncDeviceTimeReportsTimeoutAndRefusal)
{
  EXPECT_FALSE(T->SyncDeviceTime(1000, S, Lost));
  EXPECT_EQ(S.Fehlergruppe, 4);
  T->QueueAnswer({TScriptStep::Piece(10, Tel("!"))});
  EXPECT_FALSE(T->SyncDeviceTime(1000, S, Lost));
  EXPECT_EQ(S.Fehlergruppe, 15);
  EXPECT_EQ(S.Fehlercode, 23);
}

// --- boot-loader records ----------------------------------------------------------------

TEST_F(Exchange, FirmwareRecordAnswers)
{
  struct Case
  {
    std::vector<std::string> Answers;
    bool Result;
    int Group, Code;
    size_t Sends;
  };
  const Case Cases[] = {
    {{ACK}, true, 0, 0, 1},
    {{NAK, NAK, ACK}, true, 0, 0, 3},
    {{NAK, NAK, NAK}, false, 10000, 30, 3},
    {{CAN}, false, 10000, 31, 1},
    {{ENQ}, false, 10000, 32, 1},
    {{"X"}, false, 10000, 34, 1},
    {{"?" + ACK}, false, 10000, 33, 1},
  };
  for (const Case& C : Cases)
  {
    Make("");
    for (const std::string& A : C.Answers)
      T->QueueAnswer({TScriptStep::Piece(10, A)});
    EXPECT_EQ(T->SendFirmwareRecord("S1130000", 2000, S, Lost), C.Result) << C.Answers.size();
    EXPECT_EQ(S.Fehlergruppe, C.Group);
    EXPECT_EQ(S.Fehlercode, C.Code);
    EXPECT_EQ(T->Sent.size(), C.Sends);
  }
  Make("");
  EXPECT_FALSE(T->SendFirmwareRecord("S1130000", 1000, S, Lost));
  EXPECT_EQ(S.Fehlergruppe, 4);
}

TEST_F(Exchange, FirmwareEndAnswers)
{
  struct Case
  {
    std::string Answer;
    bool Result;
    int Group, Code;
  };
  const Case Cases[] = {{"...r", true, 0, 0}, {"E", false, 10000, 40}, {"xP", false, 10000, 41}};
  for (const Case& C : Cases)
  {
    Make("");
    T->QueueAnswer({TScriptStep::Piece(10, C.Answer)});
    EXPECT_EQ(T->SendFirmwareEnd(2000, S, Lost), C.Result) << C.Answer;
    EXPECT_EQ(S.Fehlergruppe, C.Group);
    EXPECT_EQ(S.Fehlercode, C.Code);
    ASSERT_EQ(T->Sent.size(), 1u);
    EXPECT_EQ(T->Sent[0], "END\r");
  }
}

// --- protocol mode ----------------------------------------------------------------------

TEST_F(Exchange, ProtocolModeFramesWithBlockCheckAndChecksTheAnswer)
{
  EXPECT_EQ(T->SetProtocolMode(7), 2);
  EXPECT_EQ(T->SetProtocolMode(1), 1);
  // Block check of STX "ok" ETX: 'o' ^ 'k' ^ ETX = 0x07 -> " '".
  T->QueueAnswer({TScriptStep::Piece(10, ACK + STX + "o"), TScriptStep::Piece(10, "k" + ETX + " "),
                  TScriptStep::Piece(10, "'tail")});
  ASSERT_TRUE(Run("ab"));
  // 'a' ^ 'b' ^ ETX = 0x00 -> "  ".
  EXPECT_EQ(T->Sent[0], STX + "ab" + ETX + "  ");
  // The answer ends with its block check, in memory as in the spool file.
  EXPECT_EQ(S.Antwort, STX + "ok" + ETX + " '");
  // A single ACK goes out unframed.
  T->QueueAnswer({TScriptStep::Piece(10, ACK + Tel("ok") + " '")});
  ASSERT_TRUE(Run(ACK));
  EXPECT_EQ(T->Sent[1], ACK);
}

TEST_F(Exchange, ProtocolModeRetriesAWrongBlockCheckThenGivesUp)
{
  T->SetProtocolMode(1);
  for (int I = 0; I < 3; ++I)
    T->QueueAnswer({TScriptStep::Piece(10, ACK + Tel("ok") + "XX")});
  EXPECT_FALSE(Run("ab"));
  EXPECT_EQ(S.Fehlergruppe, 4);
  EXPECT_EQ(S.Fehlercode, 2);
  EXPECT_EQ(T->Sent.size(), 3u);
  EXPECT_EQ(Sink.CountContaining("BCC falsch !"), 3);
}

TEST_F(Exchange, ProtocolModeFirstByteRefusals)
{
  struct Case
  {
    std::string Answer;
    int Code;
  };
  const Case Cases[] = {{ENQ, 102}, {CAN, 103}, {NAK + "x", 104}, {Tel("no ack"), 106}};
  for (const Case& C : Cases)
  {
    Make("");
    T->SetProtocolMode(1);
    T->QueueAnswer({TScriptStep::Piece(10, C.Answer)});
    EXPECT_FALSE(Run("ab"));
    EXPECT_EQ(S.Fehlergruppe, 105);
    EXPECT_EQ(S.Fehlercode, C.Code);
    EXPECT_EQ(S.Antwort, "");
  }
}

// --- the log never disturbs an exchange -------------------------------------------------

TEST_F(Exchange, LogReceiverThatThrowsDoesNotDisturbTheExchange)
{
  TComLogFile Bad([](const std::string&) { throw std::runtime_error("monitor gone"); });
  TScriptedTransport X(Dir.path().toStdString(), &Bad);
  X.QueueAnswer({TScriptStep::Piece(10, STX + "ab"), TScriptStep::Piece(10, "c" + ETX)});
  EXPECT_TRUE(X.SendReceive(Tel("x"), TCharSet{'\x03'}, 1, 5000, true, S, Lost, 0));
  EXPECT_EQ(S.Antwort, Tel("abc"));
}

// --- every way out ----------------------------------------------------------------------

namespace {

// A handler of data telegrams that fails: the error leaves the exchange.
class TThrowingHandler : public TScriptedTransport
{
public:
  using TScriptedTransport::TScriptedTransport;
  void HandleTelegram(const std::string&, char) override { throw std::runtime_error("handler failed"); }
};

} // namespace

TEST_F(Exchange, AnErrorLeavingTheExchangeStopsTheTimerAndClearsTheTimeCodeFlag)
{
  TThrowingHandler X(Dir.path().toStdString(), &Sink.Log);
  X.QueueAnswer({TScriptStep::Piece(10, Tel("p1"))});
  EXPECT_THROW(X.SendDfueCommand(Tel("sa"), TCharSet{'\x03'}, 1, 5000, true, S, Lost), std::runtime_error);
  EXPECT_FALSE(X.Timer.Enabled());
  EXPECT_FALSE(X.DfueCommand);
}

TEST_F(Exchange, LostLineInSpoolModeLeavesNoFile)
{
  T->QueueAnswer({TScriptStep::Piece(10, STX + "B0"), TScriptStep::Drop(100)});
  EXPECT_FALSE(Run(Tel("B003"), 5000, false));
  EXPECT_TRUE(Lost);
  EXPECT_EQ(S.Fehlergruppe, 11);
  EXPECT_EQ(SpoolFilesLeft(), 0);
}

TEST_F(Exchange, ProtocolModeSpoolFileEndsWithTheBlockCheck)
{
  T->SetProtocolMode(1);
  // Block check of STX "ok" ETX is 0x07 -> " '"; the ACK in front is not part of the answer.
  T->QueueAnswer({TScriptStep::Piece(10, ACK + STX + "ok" + ETX), TScriptStep::Piece(10, " "),
                  TScriptStep::Piece(10, "'tail")});
  ASSERT_TRUE(Run("ab", 5000, false));
  EXPECT_EQ(ReadFile(S.Antwort), STX + "ok" + ETX + " '");
}
