// The termios serial line on a pseudo-terminal: settings as the other end sees them,
// exclusive open, raw bytes both ways, queue counts, purge, the modem lines a pty lacks,
// and writes that never wait for ever.
#include "tests/support/virtual_clock.h"
#include "platform/serial_line.h"
#include "tests/support/pty_pair.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

namespace {

struct TSettingsCase
{
  uint32_t Baud;
  int DataBits;
  int Parity;
  int StopBits;
  int SeenStopBits;
};

// "115200_8N1": rate, data bits, parity letter, stop bits ("1_5" for one and a half).
std::string SettingsName(const TSettingsCase& C)
{
  static const char Parity[] = {'N', 'O', 'E', 'M', 'S'};
  static const char* const Stop[] = {"1", "1_5", "2"};
  return std::to_string(C.Baud) + "_" + std::to_string(C.DataBits) + Parity[C.Parity] + Stop[C.StopBits];
}

void PrintTo(const TSettingsCase& C, std::ostream* Os)
{
  *Os << SettingsName(C);
}

class SerialLineSettingsTest : public ::testing::TestWithParam<TSettingsCase>
{
};

TEST_P(SerialLineSettingsTest, TheOtherEndSeesTheSettings)
{
  const TSettingsCase C = GetParam();
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  auto Line = CreateSerialLine();
  TSerialLineSettings S;
  S.Baud = C.Baud;
  S.DataBits = C.DataBits;
  S.Parity = C.Parity;
  S.StopBits = C.StopBits;
  ASSERT_TRUE(Line->Open(Pty.SlavePath(), S)) << Line->LastError();
  // A pty keeps the rate and the stop bits; data bits and parity it always forces to 8N.
  const TPtyPair::TSettings Seen = Pty.Settings();
  EXPECT_EQ(Seen.Baud, C.Baud);
  EXPECT_EQ(Seen.StopBits, C.SeenStopBits);
}

INSTANTIATE_TEST_SUITE_P(Rates, SerialLineSettingsTest,
                         ::testing::Values(TSettingsCase{115200, 8, 0, 0, 1}, //
                                           TSettingsCase{9600, 7, 2, 0, 1},
                                           TSettingsCase{50, 8, 1, 2, 2},
                                           TSettingsCase{921600, 6, 3, 0, 1},
                                           TSettingsCase{1200, 5, 4, 1, 2}, // 1.5 stop bits
                                           // rates without a kernel code go as arbitrary rates
                                           TSettingsCase{14400, 8, 0, 0, 1},
                                           TSettingsCase{56000, 8, 0, 0, 1},
                                           TSettingsCase{128000, 8, 0, 0, 1},
                                           TSettingsCase{256000, 8, 0, 2, 2}),
                         [](const ::testing::TestParamInfo<TSettingsCase>& I) { return SettingsName(I.param); });

TEST(SerialLine, CombinationsAUartCannotDoAreRefusedAndChangeNothing)
{
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  auto Line = CreateSerialLine();
  TSerialLineSettings S;
  S.Baud = 9600;
  struct
  {
    int DataBits, Parity, StopBits;
    uint32_t Baud;
  } Bad[] = {{4, 0, 0, 9600}, {9, 0, 0, 9600}, {8, 0, 1, 9600}, {5, 0, 2, 9600}, {8, 5, 0, 9600}, {8, 0, 3, 9600}, {8, 0, 0, 0}};
  for (const auto& B : Bad)
  {
    TSerialLineSettings X = S;
    X.DataBits = B.DataBits;
    X.Parity = B.Parity;
    X.StopBits = B.StopBits;
    X.Baud = B.Baud;
    EXPECT_FALSE(Line->Open(Pty.SlavePath(), X));
    EXPECT_EQ(Line->LastError(), EINVAL);
    EXPECT_FALSE(Line->IsOpen());
  }
  ASSERT_TRUE(Line->Open(Pty.SlavePath(), S));
  TSerialLineSettings X = S;
  X.StopBits = 1; // 1.5 with 8 data bits
  EXPECT_FALSE(Line->Apply(X));
  EXPECT_EQ(Pty.Settings().Baud, 9600u);
  EXPECT_EQ(Pty.Settings().StopBits, 1);
}

TEST(SerialLine, OpenIsExclusiveAndAMissingDeviceFails)
{
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  auto First = CreateSerialLine();
  auto Second = CreateSerialLine();
  ASSERT_TRUE(First->Open(Pty.SlavePath(), {}));
  EXPECT_FALSE(Second->Open(Pty.SlavePath(), {}));
  EXPECT_EQ(Second->LastError(), EBUSY);
  First->Close();
  EXPECT_TRUE(Second->Open(Pty.SlavePath(), {}));
  auto Third = CreateSerialLine();
  EXPECT_FALSE(Third->Open("/nonexistent/tty", {}));
  EXPECT_EQ(Third->LastError(), ENOENT);
}

TEST(SerialLine, RawBytesBothWaysWithQueueCountsAndPurge)
{
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  auto Line = CreateSerialLine();
  ASSERT_TRUE(Line->Open(Pty.SlavePath(), {}));
  char Buf[64];
  EXPECT_EQ(Line->Read(Buf, sizeof Buf), 0); // nothing there: returns at once

  // Every byte value passes untouched, CR and LF and NUL and the XON/XOFF codes included.
  std::string All;
  for (int I = 0; I < 256; ++I)
    All += char(I);
  ASSERT_EQ(Line->Write(All.data(), int(All.size())), 256);
  EXPECT_EQ(Pty.ReadCount(256), All);

  ASSERT_TRUE(Pty.Write(std::string("\x02YW\r\n\0\x03", 7)));
  uint32_t Errors = 1, In = 0, Out = 0;
  for (int I = 0; I < 3000 && In < 7; ++I)
  {
    ASSERT_TRUE(Line->ClearError(Errors, In, Out));
    Clock().Sleep(1);
  }
  EXPECT_EQ(In, 7u);
  EXPECT_EQ(Errors, 0u); // a pty has no line-error counters: never an error
  ASSERT_EQ(Line->Read(Buf, 4), 4);
  EXPECT_EQ(std::string(Buf, 4), "\x02YW\r");
  ASSERT_TRUE(Line->Purge(true, false));
  ASSERT_TRUE(Line->ClearError(Errors, In, Out));
  EXPECT_EQ(In, 0u);
  EXPECT_EQ(Line->Read(Buf, sizeof Buf), 0);
}

TEST(SerialLine, NullBytesAreDroppedWhenAsked)
{
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  auto Line = CreateSerialLine();
  TSerialLineSettings S;
  S.StripNull = true;
  ASSERT_TRUE(Line->Open(Pty.SlavePath(), S));
  ASSERT_TRUE(Pty.Write(std::string("a\0b\0", 4)));
  std::string Got;
  char Buf[16];
  for (int I = 0; I < 3000 && Got.size() < 2; ++I)
  {
    const int N = Line->Read(Buf, sizeof Buf);
    ASSERT_GE(N, 0);
    Got.append(Buf, size_t(N));
    Clock().Sleep(1);
  }
  EXPECT_EQ(Got, "ab");
}

TEST(SerialLine, APtyHasCtsAndCarrierUntilTheOtherSideHangsUp)
{
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  auto Line = CreateSerialLine();
  ASSERT_TRUE(Line->Open(Pty.SlavePath(), {}));
  uint32_t Status = 0;
  ASSERT_TRUE(Line->GetModemStatus(Status));
  EXPECT_TRUE(Status & MS_CTS_ON);
  EXPECT_TRUE(Status & MS_RLSD_ON);
  // Without modem lines a DTR drop shows as the output rate 0 and is undone by raising it;
  // RTS is accepted and changes nothing.
  TSerialLineSettings S;
  S.Baud = 115200;
  ASSERT_TRUE(Line->Apply(S));
  EXPECT_TRUE(Line->SetControl(TModemControl::DTR, false));
  EXPECT_EQ(Pty.Settings().Baud, 0u);
  EXPECT_TRUE(Line->SetControl(TModemControl::DTR, true));
  EXPECT_EQ(Pty.Settings().Baud, 115200u);
  EXPECT_TRUE(Line->SetControl(TModemControl::RTS, true));
  Pty.CloseMaster();
  ASSERT_TRUE(Line->GetModemStatus(Status));
  EXPECT_TRUE(Status & MS_CTS_ON);
  EXPECT_FALSE(Status & MS_RLSD_ON);
}

// Only the system's word makes a line gone: a quiet peer, a read of nothing and a dropped
// DTR do not; the other end closing does, and stays so until the line is opened again.
TEST(SerialLine, HungUpOnlyWhenTheOtherEndIsGone)
{
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  auto Line = CreateSerialLine();
  EXPECT_FALSE(Line->HungUp()) << "a closed line";
  ASSERT_TRUE(Line->Open(Pty.SlavePath(), {}));
  char Buf[4];
  uint32_t E = 0, In = 0, Out = 0;
  EXPECT_EQ(Line->Read(Buf, 4), 0);
  EXPECT_TRUE(Line->ClearError(E, In, Out));
  EXPECT_TRUE(Line->SetControl(TModemControl::DTR, false));
  EXPECT_TRUE(Line->SetControl(TModemControl::DTR, true));
  EXPECT_FALSE(Line->HungUp());

  Pty.CloseMaster();
  EXPECT_TRUE(Line->HungUp());
  EXPECT_EQ(Line->LastError(), EIO);
  EXPECT_EQ(Line->Write("x", 1), -1);
  EXPECT_TRUE(Line->HungUp());

  Line->Close();
  EXPECT_FALSE(Line->HungUp());
  TPtyPair Other;
  ASSERT_TRUE(Other.Valid());
  ASSERT_TRUE(Line->Open(Other.SlavePath(), {}));
  EXPECT_FALSE(Line->HungUp()) << "a new line starts afresh";
}

TEST(SerialLine, OperationsOnAClosedLineFailWithoutHarm)
{
  auto Line = CreateSerialLine();
  char Buf[4];
  uint32_t E = 0, In = 0, Out = 0, Status = 0;
  EXPECT_EQ(Line->Write("x", 1), -1);
  EXPECT_EQ(Line->Read(Buf, 4), -1);
  EXPECT_FALSE(Line->ClearError(E, In, Out));
  EXPECT_FALSE(Line->Purge(true, true));
  EXPECT_FALSE(Line->SetControl(TModemControl::DTR, true));
  EXPECT_FALSE(Line->GetModemStatus(Status));
  EXPECT_FALSE(Line->Apply({}));
  Line->Close();
}

TEST(SerialLine, AWriteToAPeerThatNeverReadsEndsAfterItsBoundedWait)
{
  TVirtualClock Virtual(1000);
  TClockScope Scope(Virtual);
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  auto Line = CreateSerialLine();
  TSerialLineSettings S;
  S.Baud = 115200;
  ASSERT_TRUE(Line->Open(Pty.SlavePath(), S));
  const std::string Big(1 << 20, 'x');
  const int N = Line->Write(Big.data(), int(Big.size()));
  EXPECT_GT(N, 0);
  EXPECT_LT(N, int(Big.size()));
}

} // namespace
