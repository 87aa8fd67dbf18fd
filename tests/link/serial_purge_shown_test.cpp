// What the serial line's purges throw away - the purge that goes with every send and the input
// flush after a line error - shows on the monitor as the quiet wait's drops do: a real answer
// never vanishes without a trace. The flush's note says that the exchange was aborted; only a
// drop before a send says that one follows. On the direct line and on the modem route, through a fake
// line (a pseudo-terminal cannot hold bytes back until the very purge).
#include "link/com_log_file.h"
#include "link/modem_comm_obj.h"
#include "link/serial_comm_obj.h"
#include "tests/support/fake_serial_line.h"
#include "tests/support/virtual_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

const std::string STX = "\x02", ETX = "\x03";
const std::string DroppingNote = "Ger\xE4t sendet noch";
const std::string AbortNote = "Austausch abgebrochen: Empfangsdaten werden verworfen";

struct TPurgeRoute
{
  const char* Name;
  bool Modem;
};

void PrintTo(const TPurgeRoute& ARoute, std::ostream* AOs)
{
  *AOs << ARoute.Name;
}

class SerialPurgeShownTest : public ::testing::TestWithParam<TPurgeRoute>
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Fake.AddPort(3));
    if (GetParam().Modem)
      Obj = std::make_unique<TDSfGModemCommObj>(".", &Log);
    else
      Obj = std::make_unique<TDSfGSerialCommObj>(".", &Log);
    ASSERT_EQ(Obj->OpenPort(3, 57600, db_8, none, sb_1), 0);
  }

  TVirtualClock Virtual{10};
  TClockScope Scope{Virtual};
  TFakeLineScope Fake;
  std::string LogText;
  TComLogFile Log{[this](const std::string& T) { LogText += T; }};
  std::unique_ptr<TDSfGSerialCustomCommObj> Obj;
};

TEST_P(SerialPurgeShownTest, TheSendsPurgeShowsWhatItThrowsAway)
{
  // The late answer is in the input when the telegram goes out.
  Fake.State->Input = STX + "B003late" + ETX;
  EXPECT_TRUE(Obj->Send(STX + "B004" + ETX));
  EXPECT_EQ(Fake.State->Input, "");
  const size_t Note = LogText.find(DroppingNote);
  const size_t Shown = LogText.find("B003late");
  ASSERT_NE(Note, std::string::npos);
  ASSERT_NE(Shown, std::string::npos);
  EXPECT_LT(Note, Shown);
  EXPECT_EQ(Fake.State->Written, STX + "B004" + ETX);

  // Nothing waiting: nothing shown.
  LogText.clear();
  EXPECT_TRUE(Obj->Send(STX + "B005" + ETX));
  EXPECT_EQ(LogText.find(DroppingNote), std::string::npos);
}

// The flush follows an exchange that a line error ended; nothing is sent after it, so its note
// says so and does not announce a send.
TEST_P(SerialPurgeShownTest, TheInputFlushShowsWhatItThrowsAway)
{
  Fake.State->Input = "leftover";
  Obj->ClearInput();
  EXPECT_EQ(Fake.State->Input, "");
  const size_t Note = LogText.find(AbortNote);
  const size_t Shown = LogText.find("leftover");
  ASSERT_NE(Note, std::string::npos);
  ASSERT_NE(Shown, std::string::npos);
  EXPECT_LT(Note, Shown);
  EXPECT_EQ(LogText.find(DroppingNote), std::string::npos);
  EXPECT_EQ(Fake.State->Written, "");
}

INSTANTIATE_TEST_SUITE_P(Routes, SerialPurgeShownTest,
                         ::testing::Values(TPurgeRoute{"DirectLine", false}, TPurgeRoute{"Modem", true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
