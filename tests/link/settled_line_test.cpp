// When the line counts as settled after an exchange with the boot loader's end rule: a record
// acknowledged by its one character and nothing else lets the next record go out at once (a
// transfer of thousands of records waits no gap after each); an answer in which the end
// character comes among other bytes does not, and the next send waits for a whole gap. Over the
// scripted transport (the TCP/IP transport's 1 s gap), on the test clock.
#include "tests/support/scripted_transport.h"
#include "tests/support/virtual_clock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const char ACK = '\x06';
const char NAK = '\x15';

struct TRecordAnswer
{
  const char* Name;
  std::string Bytes; // the boot loader's answer to the first record
  bool Settles;      // the second record goes out without waiting for the gap
};

void PrintTo(const TRecordAnswer& AAnswer, std::ostream* AOs)
{
  *AOs << AAnswer.Name;
}

class SettledLineTest : public ::testing::TestWithParam<TRecordAnswer>
{
protected:
  bool Record(const std::string& AData)
  {
    St = TRueckgabe{};
    return Line.SendReceive(AData, TCharSet{'\x05', ACK, NAK, '\x18', 'X'}, 1, 5000, true, St, LineGone, 0);
  }

  // A 1 ms step moves this clock by 10 ms.
  TVirtualClock Virtual{10};
  TClockScope Scope{Virtual};
  TScriptedTransport Line;
  TRueckgabe St;
  bool LineGone = false;
};

TEST_P(SettledLineTest, OnlyAOneCharacterAcknowledgementSettlesTheLine)
{
  Line.QueueAnswer({TScriptStep::Piece(10, GetParam().Bytes)});
  Line.QueueAnswer({TScriptStep::Piece(10, std::string(1, ACK))});
  ASSERT_TRUE(Record("S1"));
  const int64_t Start = Clock().MonotonicMs();
  ASSERT_TRUE(Record("S2"));
  const int64_t Took = Clock().MonotonicMs() - Start;
  ASSERT_EQ(Line.Sent, (std::vector<std::string>{"S1", "S2"}));
  // The second record's own answer comes 10 ms after its send.
  if (GetParam().Settles)
    EXPECT_LT(Took, Line.QuietGapMs());
  else
    EXPECT_GE(Took, Line.QuietGapMs());
}

INSTANTIATE_TEST_SUITE_P(Answers, SettledLineTest,
                         ::testing::Values(TRecordAnswer{"AcknowledgementAlone", std::string(1, ACK), true},
                                           TRecordAnswer{"RefusalAlone", std::string(1, NAK), true},
                                           TRecordAnswer{"EndCharacterAfterOtherBytes", "ok" + std::string(1, ACK), false},
                                           TRecordAnswer{"BytesAfterTheEndCharacter", ACK + std::string("zz"), false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
