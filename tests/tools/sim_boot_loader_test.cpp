// The simulated unit's boot loader on a direct line: the time-coded start and its baud
// answer, listening only at the announced rate, records judged by their XOR, answers no
// sooner than the bytes could have crossed the line, and the restart into the new image.

#include "device/fw_records.h"
#include "link/telegram_code.h"
#include "tests/support/sim_test_line.h"
#include "tests/support/virtual_clock.h"
#include "tools/unit_simulator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <poll.h>
#include <thread>

namespace
{
const std::string STX = "\x02", ETX = "\x03", US = "\x1F", ACK = "\x06", NAK = "\x15";
constexpr int64_t UnitTime = 1700000000;

class SimBootLoaderTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(PortDir.isValid());
    TSimOptions O;
    O.Serial = true;
    O.PortDir = PortDir.path().toStdString();
    Sim = std::make_unique<TUnitSimulator>(O);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    Sim->SetWallClock([] { return UnitTime; });
    TSimKnobs K;
    K.Boot.BaudCode = '3'; // 38400
    Sim->SetKnobs(K);
    ASSERT_TRUE(Line.OpenPty(Sim->SerialPath(), 115200));
  }
  // The start command as the program sends it: "1", the time code, SOH, "Fc", the range.
  std::string Start(const std::string& ARange)
  {
    return Line.Exchange(STX + "1" + BuildTelegramCodeFromValue(UnitTime + 5) + "\x01" + "Fc" + ARange + ETX);
  }

  QTemporaryDir PortDir;
  std::unique_ptr<TUnitSimulator> Sim;
  TSimTestLine Line;
};

bool Readable(int AFd, int AWaitMs)
{
  pollfd P{AFd, POLLIN, 0};
  return poll(&P, 1, AWaitMs) > 0 && (P.revents & POLLIN);
}

// Moves AClock a millisecond at a time, each step only once the unit has done all that was due
// by then, until the unit has answered: how far it ran, or -1 when nothing came within
// ALimitMs of the clock. Once the unit has written its answer the clock stands while the bytes
// cross the pseudo-terminal, which a busy machine may hold up for a moment: the answer counts
// at the time the unit sent it.
int64_t ClockUntilAnswer(TVirtualClock& AClock, const TUnitSimulator& ASim, int AFd, int64_t ALimitMs)
{
  const int64_t Start = AClock.MonotonicMs();
  const uint64_t SentBefore = ASim.BytesSent();
  while (AClock.MonotonicMs() - Start <= ALimitMs)
  {
    for (int Waited = 0; !ASim.Idle() && Waited < 30000; ++Waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ASim.BytesSent() > SentBefore)
      return Readable(AFd, 30000) ? AClock.MonotonicMs() - Start : -1;
    AClock.Advance(1);
  }
  return -1;
}

// Waits, without moving any clock, until the unit has taken in ACount records. A record the
// test writes reaches the unit's end of the pseudo-terminal through the kernel's own buffering,
// which a busy machine may hold up: run the clock before the unit has the record, and the record
// seems to arrive a millisecond late, its answer with it.
bool UnitHasTakenIn(const TUnitSimulator& ASim, size_t ACount)
{
  for (int Waited = 0; Waited < 30000; ++Waited)
  {
    if (ASim.Firmware().Records.size() >= ACount)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST_F(SimBootLoaderTest, StartProbeRecordsEndAndRestart)
{
  EXPECT_EQ(Start("F00100" + US + "F0020F"), STX + "1Fc3" + ETX);
  EXPECT_EQ(Sim->Firmware().StartCommand, "1Fc" + std::string("F00100") + US + "F0020F");

  // At the old rate the boot loader hears noise only.
  ASSERT_TRUE(Line.Write("?"));
  EXPECT_EQ(Line.ReadFor(150), "");
  ASSERT_TRUE(Line.SetLine(38400));
  ASSERT_TRUE(Line.Write("?"));
  EXPECT_EQ(Line.ReadUntil("R"), "R");

  const std::string Block(256, '\x5A');
  std::string Bad = FwDataRecord(Block);
  Bad.back() ^= 1;
  ASSERT_TRUE(Line.Write(Bad));
  EXPECT_EQ(Line.ReadUntil(NAK), NAK);

  // 258 bytes at 38400 baud take 67 ms on the wire; the answer never comes sooner.
  const auto T0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(Line.Write(FwDataRecord(Block)));
  EXPECT_EQ(Line.ReadUntil(ACK), ACK);
  EXPECT_GE(std::chrono::steady_clock::now() - T0, std::chrono::milliseconds(67));

  // The short last block: its length follows from the announced end address.
  const std::string Last(0x10, '\x33');
  ASSERT_TRUE(Line.Write(FwAddressRecord(0xF00200) + FwDataRecord(Last)));
  EXPECT_EQ(Line.ReadUntil(ACK + ACK), ACK + ACK);
  ASSERT_TRUE(Line.Write("END\r"));
  EXPECT_EQ(Line.ReadUntil("r"), "r");

  const TSimFirmware F = Sim->Firmware();
  EXPECT_EQ(F.Records, (std::vector<std::string>{Bad, FwDataRecord(Block), FwAddressRecord(0xF00200), FwDataRecord(Last)}));
  ASSERT_EQ(F.Flash.size(), 0x210u);
  EXPECT_EQ(F.Flash.substr(0x100, 256), Block);
  EXPECT_EQ(F.Flash.substr(0x200), Last);
  EXPECT_EQ(F.Flash.substr(0, 0x100), std::string(0x100, '\xFF'));
  EXPECT_EQ(F.Restarts, 1);

  // The restarted unit talks telegrams at its own rate again.
  ASSERT_TRUE(Line.SetLine(115200));
  EXPECT_EQ(Line.Exchange(STX + "B320" + ETX).substr(0, 5), STX + "B320");
}

// On the test clock the boot loader answers each record when the record and its answer have
// crossed the line, however long the transfer has run: 258 bytes and the ACK at 38400 baud,
// 10 bits a character, take 259 x 261 us = 67.6 ms, so the ACK is due in the 68th ms.
TEST_F(SimBootLoaderTest, EachRecordIsAnsweredAtItsWireTimeOnTheTestClock)
{
  TVirtualClock Virtual(1);
  TSimFollowsClock Follows(*Sim, Virtual);
  EXPECT_EQ(Start("F00000" + US + "F007FF"), STX + "1Fc3" + ETX);
  ASSERT_TRUE(Line.SetLine(38400));
  const std::string Block(256, '\x5A');
  for (int Record = 1; Record <= 6; ++Record)
  {
    ASSERT_TRUE(Line.Write(FwDataRecord(Block)));
    ASSERT_TRUE(UnitHasTakenIn(*Sim, size_t(Record))) << "record " << Record;
    EXPECT_EQ(ClockUntilAnswer(Virtual, *Sim, Line.Fd(), 1000), 68) << "record " << Record;
    EXPECT_EQ(Line.ReadUntil(ACK), ACK) << "record " << Record;
    // The program takes its time before the next record: the unit's line is idle meanwhile.
    Virtual.Advance(1000);
  }
}

TEST_F(SimBootLoaderTest, RefusedStartsAndIdentity)
{
  EXPECT_EQ(Line.Exchange(STX + "B322323" + ETX), STX + "B3222019" + US + "3234711000815" + ETX);
  EXPECT_EQ(Line.Exchange(STX + "1B41" + ETX), STX + "1B4117\x1E" "1A2B\x1E" + ETX);
  EXPECT_EQ(Line.Exchange(STX + "1B59" + ETX), STX + "1B59120320241030" + ETX);
  // A wrong time code, a range outside the flash, a refusal on demand.
  EXPECT_EQ(Line.Exchange(STX + "1" + BuildTelegramCodeFromValue(UnitTime - 600) + "\x01" + "FcF00000" + US + "F000FF" + ETX),
            STX + "=" + ETX);
  EXPECT_EQ(Start("E00000" + US + "F000FF"), STX + "1F!1" + ETX);
  TSimKnobs K = Sim->Knobs();
  K.Boot.StartRefusal = '0';
  Sim->SetKnobs(K);
  EXPECT_EQ(Start("F00000" + US + "F000FF"), STX + "1F!0" + ETX);
  // Still telegrams: no boot loader was started.
  EXPECT_EQ(Line.Exchange(STX + "B320" + ETX).substr(0, 5), STX + "B320");
}

TEST_F(SimBootLoaderTest, StartWhoseTimeCodeBeginsWithBIsStillTheStart)
{
  // For some seconds of every few minutes the code begins with "B", so the start command
  // begins with "1B" like the unit's reads.
  int64_t Now = UnitTime;
  while (BuildTelegramCodeFromValue(uint32_t(Now + 5))[0] != 'B' && Now < UnitTime + 4096)
    ++Now;
  const std::string Code = BuildTelegramCodeFromValue(uint32_t(Now + 5));
  ASSERT_EQ(Code[0], 'B');
  Sim->SetWallClock([Now] { return Now; });
  EXPECT_EQ(Line.Exchange(STX + "1" + Code + "\x01" + "FcF00100" + US + "F0020F" + ETX), STX + "1Fc3" + ETX);
}
} // namespace
