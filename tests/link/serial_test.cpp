// The serial port component: rate table, status text, property rules, the port list over a
// port folder, and a real pseudo-terminal opened, set and used; modem lines and queue counts
// through a fake line.
#include "link/serial.h"
#include "tests/support/fake_serial_line.h"
#include "tests/support/pty_pair.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// BaudrateFromValue rounds down to the largest table rate not above the value and clamps at both
// ends. For example, 10000 gives br_009600 because 14400 is already above it, and 115199 gives
// br_057600. Anything below 50, negatives included, gives br_000050, and anything above 921600
// gives br_921600.
TEST(Serial, BaudrateFromValueTakesTheLargestRateNotAboveTheValue)
{
  struct
  {
    int32_t Value;
    TBaudrate Expected;
  } Cases[] = {{9600, br_009600},    {10000, br_009600},  {20, br_000050},      {-5, br_000050},
               {109, br_000050},     {110, br_000110},    {115200, br_115200},  {115199, br_057600},
               {921600, br_921600},  {5000000, br_921600}, {2147483647, br_921600}, {14400, br_014400}};
  // Streaming C.Value into the failure names the input that went wrong.
  for (const auto& C : Cases)
    EXPECT_EQ(TSerial::BaudrateFromValue(C.Value), C.Expected) << C.Value;
  // Every exact table rate must map back to the enumerator at its own index, so the order of
  // BaudrateValues and the order of TBaudrate have to stay in step.
  for (size_t I = 0; I < BaudrateValues.size(); ++I)
    EXPECT_EQ(TSerial::BaudrateFromValue(int32_t(BaudrateValues[I])), TBaudrate(I));
}

TEST(Serial, ParamsTextShowsEachSettingAndAQuestionMarkOutOfRange)
{
  // The text is the rate, the data bits, the parity letter and the stop bits, and sb_15 is written
  // with a decimal comma as "1,5".
  EXPECT_EQ(SerialParamsText(115200, db_8, none, sb_1), "115200 8 N 1");
  EXPECT_EQ(SerialParamsText(9600, db_7, even, sb_15), "9600 7 E 1,5");
  EXPECT_EQ(SerialParamsText(300, db_4, odd, sb_2), "300 4 O 2");
  EXPECT_EQ(SerialParamsText(50, db_5, mark, sb_1), "50 5 M 1");
  EXPECT_EQ(SerialParamsText(50, db_6, space, sb_1), "50 6 S 1");
  // The arguments are enumerator values, not bit counts: 5 and 3 here, like -1, lie outside their
  // enumerations and each shows as "?". The rate is printed as given.
  EXPECT_EQ(SerialParamsText(9600, 5, -1, 3), "9600 ? ? ?");
  EXPECT_EQ(SerialParamsText(9600, -1, 5, -1), "9600 ? ? ?");
}

TEST(Serial, ConstructorDefaultsAndTheLimitRules)
{
  TTestPortFolder Ports;
  TSerial S;
  EXPECT_FALSE(S.Active());
  EXPECT_EQ(S.BufSizeTrm(), 1024u);
  EXPECT_EQ(S.BufSizeRec(), 1024u);
  EXPECT_EQ(S.Baudrate(), br_009600);
  EXPECT_EQ(S.DataBits(), db_8);
  EXPECT_EQ(S.ParityBit(), none);
  EXPECT_EQ(S.StopBits(), sb_1);
  EXPECT_FALSE(S.HandshakeRtsCts());
  EXPECT_FALSE(S.DTRActive());
  EXPECT_EQ(S.XOnChar(), 17);
  EXPECT_EQ(S.XOffChar(), 19);
  // Only the setters clamp the limits, which is why a fresh object can hold an XOFF limit of 1600
  // above its 1024-byte receive queue.
  EXPECT_EQ(S.XOffLimit(), 1600u); // the constructor leaves it above the receive queue
  EXPECT_EQ(S.XOnLimit(), 400u);
  EXPECT_EQ(S.ErrorChar(), '?');
  EXPECT_EQ(S.EofChar(), 26);
  EXPECT_EQ(S.EventChar(), 13);
  EXPECT_TRUE(S.AbortOnError());

  S.SetParityBit(even);
  EXPECT_TRUE(S.ParityCheck());
  S.SetParityBit(none);
  EXPECT_FALSE(S.ParityCheck());

  // Queue sizes have a floor of 16, so a request for 3 bytes becomes 16.
  S.SetBufSizeTrm(3);
  EXPECT_EQ(S.BufSizeTrm(), 16u);
  S.SetBufSizeRec(300); // pulls the limits down
  // Shrinking the receive queue sets the XOFF limit to the new size and the XON limit to one below
  // it: 300 gives 300 and 299, and 1 gives the floor of 16 with 16 and 15.
  EXPECT_EQ(S.BufSizeRec(), 300u);
  EXPECT_EQ(S.XOffLimit(), 300u);
  EXPECT_EQ(S.XOnLimit(), 299u);
  S.SetBufSizeRec(1);
  EXPECT_EQ(S.BufSizeRec(), 16u);
  EXPECT_EQ(S.XOffLimit(), 16u);
  EXPECT_EQ(S.XOnLimit(), 15u);
  // Growing the queue back to 1000 leaves the limits at 16 and 15. An XON limit of 100 would then
  // be at or above the XOFF limit of 16, so it is refused.
  S.SetBufSizeRec(1000);
  S.SetXOnLimit(100);
  EXPECT_EQ(S.XOnLimit(), 15u); // not below the XOFF limit
  S.SetXOffLimit(5000);         // lowered to the receive queue
  EXPECT_EQ(S.XOffLimit(), 1000u);
  // With the XOFF limit at 1000, an XON limit of 100 now fits.
  S.SetXOnLimit(100);
  EXPECT_EQ(S.XOnLimit(), 100u);
  // An XOFF limit below the XON limit is raised to the XON limit plus one: 100 + 1 = 101.
  S.SetXOffLimit(50); // raised above the XON limit
  EXPECT_EQ(S.XOffLimit(), 101u);
  S.SetXOnLimit(0);
  EXPECT_EQ(S.XOnLimit(), 0u);
}

// Ports come from files named com<N> in the test folder (the one unlinked further down is "com3")
// and are listed as "COM<N>". SetCOMPort ignores numbers outside the table, but selects 0 for an
// in-range number that is not in the list.
TEST(Serial, PortListFollowsThePortFolderAndSelectionRules)
{
  TTestPortFolder Ports;
  ASSERT_TRUE(Ports.Link(3, "/dev/null"));
  ASSERT_TRUE(Ports.Link(7, "/dev/null"));
  TSerial S;
  S.RefreshAllPorts();
  EXPECT_EQ(S.Ports(), (std::vector<std::string>{"COM3", "COM7"}));
  EXPECT_EQ(S.COMPort(), 3);
  S.SetCOMPort(7);
  EXPECT_EQ(S.COMPort(), 7);
  S.SetCOMPort(300); // out of range: ignored
  EXPECT_EQ(S.COMPort(), 7);
  S.SetCOMPort(-1);
  EXPECT_EQ(S.COMPort(), 7);
  S.SetCOMPort(5); // not present
  EXPECT_EQ(S.COMPort(), 0);
  S.SetCOMPort(7);
  for (int N : {0, -1, 258, 2147483647, -2147483647 - 1})
    S.RefreshPort(N); // never reaches the table
  EXPECT_EQ(S.Ports().size(), 2u);
  EXPECT_EQ(S.COMPort(), 3); // the list was rebuilt: the lowest port is selected again

  ::unlink((Ports.Path() + "/com3").c_str());
  S.RefreshPort(3);
  EXPECT_EQ(S.Ports(), (std::vector<std::string>{"COM7"}));
  EXPECT_EQ(S.COMPort(), 7);
  // 257 is accepted as a port number. The list is sorted by number, not by text: COM7 comes before
  // COM257, although "COM257" sorts first as a string.
  ASSERT_TRUE(Ports.Link(257, "/dev/null"));
  S.RefreshAllPorts();
  EXPECT_EQ(S.Ports(), (std::vector<std::string>{"COM7", "COM257"}));
}

// With an empty folder nothing can be selected, and Open fails without a port.
TEST(Serial, WithoutPortsTheListIsEmptyAndOpenFails)
{
  TTestPortFolder Ports;
  TSerial S;
  S.RefreshAllPorts();
  EXPECT_TRUE(S.Ports().empty());
  EXPECT_EQ(S.COMPort(), 0);
  EXPECT_FALSE(S.Open());
  EXPECT_FALSE(S.Active());
  S.SetCOMPort(1);
  EXPECT_EQ(S.COMPort(), 0);
}

// The pseudo-terminal's slave end is linked in as COM3, so TSerial opens a real tty and
// Pty.Settings() reads back what it applied.
class SerialPtyTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Pty.Valid());
    ASSERT_TRUE(Ports.Link(3, Pty.SlavePath()));
    S.RefreshAllPorts();
    S.SetCOMPort(3);
    ASSERT_EQ(S.COMPort(), 3);
  }
  TPtyPair Pty;
  TTestPortFolder Ports;
  TSerial S;
};

TEST_F(SerialPtyTest, OpensWithItsSettingsAndSetFormatChangesThem)
{
  S.SetBaudrate(br_115200);
  // SetFormat only works on an open port; while closed it leaves the stored properties as they
  // were.
  EXPECT_FALSE(S.SetFormat(br_009600, db_7, even, sb_1)); // closed: nothing changes
  EXPECT_EQ(S.Baudrate(), br_115200);
  EXPECT_EQ(S.DataBits(), db_8);
  ASSERT_TRUE(S.Open());
  EXPECT_TRUE(S.Active());
  EXPECT_FALSE(S.Open()); // an open port is not reopened
  EXPECT_EQ(Pty.Settings().Baud, 115200u);
  // On an open port, SetFormat both applies the settings to the terminal and stores them in the
  // properties.
  ASSERT_TRUE(S.SetFormat(br_009600, db_7, even, sb_2));
  EXPECT_EQ(Pty.Settings().Baud, 9600u);
  EXPECT_EQ(Pty.Settings().StopBits, 2);
  EXPECT_EQ(S.Baudrate(), br_009600);
  EXPECT_EQ(S.DataBits(), db_7);
  EXPECT_EQ(S.ParityBit(), even);
  EXPECT_TRUE(S.ParityCheck());
  // A combination no UART can do is refused and the properties stay.
  EXPECT_FALSE(S.SetFormat(br_014400, db_8, none, sb_15));
  EXPECT_EQ(S.Baudrate(), br_009600);
  EXPECT_EQ(S.StopBits(), sb_2);
  EXPECT_EQ(Pty.Settings().Baud, 9600u);
  // SetActive(false) closes the port and SetActive(true) reopens it.
  S.SetActive(false);
  EXPECT_FALSE(S.Active());
  S.SetActive(true);
  EXPECT_TRUE(S.Active());
}

TEST_F(SerialPtyTest, TransmitsAndReceivesRawTextWithoutWaiting)
{
  ASSERT_TRUE(S.Open());
  // ReceiveText returns only what is already queued, so an idle line gives an empty string at
  // once.
  EXPECT_EQ(S.ReceiveText(), "");
  EXPECT_EQ(S.TransmitText("\x02YWB003\x03", false, false), 8);
  EXPECT_EQ(Pty.ReadCount(8), "\x02YWB003\x03");
  EXPECT_EQ(S.TransmitChar('\r'), 1);
  EXPECT_EQ(Pty.ReadCount(1), "\r");
  EXPECT_EQ(S.TransmitText("", true, true), 0);
  // The bytes include 0xDC and an embedded NUL; polling every millisecond must return all four
  // bytes unchanged.
  ASSERT_TRUE(Pty.Write(std::string("\x02\xDC\0\x03", 4)));
  std::string Got;
  for (int I = 0; I < 3000 && Got.size() < 4; ++I)
  {
    Got += S.ReceiveText();
    usleep(1000);
  }
  EXPECT_EQ(Got, std::string("\x02\xDC\0\x03", 4));
  // Wait until the four bytes are queued so that PurgeBuffers really has input to drop.
  ASSERT_TRUE(Pty.Write("late"));
  for (int I = 0; I < 3000 && S.InQueueCount() < 4; ++I)
    usleep(1000);
  S.PurgeBuffers();
  EXPECT_EQ(S.InQueueCount(), 0u);
  // After Close, every transfer call reports zero bytes instead of failing in some other way.
  S.Close();
  EXPECT_EQ(S.TransmitText("x", false, false), 0);
  EXPECT_EQ(S.TransmitChar('x'), 0);
  char Buf[4];
  EXPECT_EQ(S.ReceiveBuffer(Buf, 4), 0);
  EXPECT_EQ(S.ReceiveText(), "");
}

// Open takes the port for itself: a second TSerial on COM3 fails until the first one closes.
TEST_F(SerialPtyTest, APortInUseCannotBeOpenedASecondTime)
{
  ASSERT_TRUE(S.Open());
  TSerial Other;
  Other.RefreshAllPorts();
  Other.SetCOMPort(3);
  EXPECT_FALSE(Other.Open());
  EXPECT_FALSE(Other.Active());
  S.Close();
  EXPECT_TRUE(Other.Open());
}

TEST(SerialFakeLine, ModemLinesQueueCountsAndChunkedWrites)
{
  TFakeLineScope Fake;
  ASSERT_TRUE(Fake.AddPort(2));
  TSerial S;
  S.RefreshAllPorts();
  // The modem-line calls on a closed port report false.
  EXPECT_FALSE(S.SetDTR()); // closed
  EXPECT_FALSE(S.CTSState());
  EXPECT_FALSE(S.DCDState());
  // DTRActive set before Open raises DTR when the port opens; RTS stays low until SetRTS.
  S.SetDTRActive(true);
  S.SetBufSizeTrm(16);
  ASSERT_TRUE(S.Open());
  EXPECT_TRUE(Fake.State->Dtr);
  EXPECT_FALSE(Fake.State->Rts);
  EXPECT_TRUE(S.ClearDTR());
  EXPECT_FALSE(Fake.State->Dtr);
  EXPECT_TRUE(S.SetRTS());
  EXPECT_TRUE(Fake.State->Rts);
  EXPECT_TRUE(S.CTSState());
  EXPECT_TRUE(S.DCDState());
  Fake.State->Cts = false;
  Fake.State->Dcd = false;
  EXPECT_FALSE(S.CTSState());
  EXPECT_FALSE(S.DCDState());

  Fake.State->Input = "12345";
  // Both counts are preset to 9 so the test shows that GetQueueCounts overwrites them.
  uint32_t In = 9, Out = 9;
  S.GetQueueCounts(In, Out);
  EXPECT_EQ(In, 5u);
  EXPECT_EQ(Out, 0u);
  // When the queue query fails, the input count comes back as 0.
  Fake.State->QueueStateFails = true;
  S.GetQueueCounts(In, Out);
  EXPECT_EQ(In, 0u);
  Fake.State->QueueStateFails = false;

  const std::string Forty(40, 'a');
  // Writes are cut to the 16-byte transmit buffer: 40 bytes go out as 16 + 16 + 8, which is three
  // writes. With the first flag set, as here, pending input is dropped.
  EXPECT_EQ(S.TransmitText(Forty, true, false), 40);
  EXPECT_EQ(Fake.State->Writes, 3); // 16 + 16 + 8
  EXPECT_EQ(Fake.State->Input, ""); // the receive queue was purged first
}

} // namespace
