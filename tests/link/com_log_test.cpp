// The communication log's text, byte for byte.

#include "foundation/date_time.h"
#include "link/com_log_file.h"
#include "tests/support/virtual_clock.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string STX(1, '\x02');
const std::string ETX(1, '\x03');

class ComLog : public ::testing::Test
{
protected:
  // 08.12.2026 20:15:07,042, standing still unless a test sleeps.
  TVirtualClock VClock{1, EncodeDateTime(2026, 12, 8, 20, 15, 7, 42)};
  TClockScope Scope{VClock};
  std::vector<std::string> Entries;
  // Each text the log hands to its receiver lands in Entries, one element per call, so tests check
  // how the output is split as well as its bytes.
  TComLogFile Log{[this](const std::string& T) { Entries.push_back(T); }};
};

// Day, month, year, two blanks, then the time with a comma before milliseconds padded to three
// digits, so 42 ms shows as 042.
const char* const Stamp = "08.12.2026  20:15:07,042";

} // namespace

TEST_F(ComLog, TimeStampIsZeroPaddedDayFirst)
{
  EXPECT_EQ(ComLogTimeStamp(EncodeDateTime(2026, 12, 8, 20, 15, 7, 42)), Stamp);
  EXPECT_EQ(ComLogTimeStamp(EncodeDateTime(2001, 2, 3, 4, 5, 6, 7)), "03.02.2001  04:05:06,007");
  EXPECT_EQ(ComLogTimeStamp(EncodeDateTime(1999, 12, 31, 23, 59, 59, 999)), "31.12.1999  23:59:59,999");
}

TEST_F(ComLog, SendBlockHasHeadingWithMemoryLineAndTheDataByName)
{
  Log.WriteData('S', STX + "YWB003" + ETX);
  ASSERT_EQ(Entries.size(), 2u);
  // The memory line's numbers vary from machine to machine, so only their shape is matched. The
  // AEV field is optional.
  const QRegularExpression Heading(QRegularExpression::anchoredPattern(
    "\r\n\r\n\\*\\*\\* Sendedaten:     08\\.12\\.2026  20:15:07,042 \\*\\*\\*\r\n"
    "\\*\\*\\* ML: [0-9]+ %  TP: [0-9]+  AP: [0-9]+  TPF: [0-9]+  APF: [0-9]+  "
    "TV: [0-9]+  AV: [0-9]+(  AEV: [0-9]+)? \\[MB\\] \\*\\*\\*\r\n\r\n"));
  EXPECT_TRUE(Heading.match(QString::fromLatin1(Entries[0])).hasMatch()) << Entries[0];
  // Each control byte becomes its name followed by a line break. A line break also follows the
  // data.
  EXPECT_EQ(Entries[1], "<STX>\r\nYWB003<ETX>\r\n");
}

TEST_F(ComLog, ReceiveHeadingFurtherPiecesAndEmptyData)
{
  struct Case
  {
    char Dir;
    std::string Data;
    bool Heading;
    std::string Text;
  };
  // E writes the receive heading even for empty data. D and any other letter log the data alone.
  // Empty data without a heading produces no entry.
  const Case Cases[] = {
    {'E', "", true, ""},
    {'E', "ab", true, "ab"},
    {'D', "123", false, "123"},
    {'D', "", false, ""},
    {'x', "y", false, "y"},
    // Every byte below 32 by name with a line break; 127 and bytes above copied as they are.
    {'D', std::string("\0\x1f\x7f\xdc", 4), false, std::string("<NUL>\r\n<US>\r\n\x7f\xdc")},
  };
  for (const Case& C : Cases)
  {
    Entries.clear();
    Log.WriteData(C.Dir, C.Data);
    // For example, E with "ab" expects 2 entries and D with "" expects 0.
    const size_t Expected = (C.Heading ? 1 : 0) + (C.Text.empty() ? 0 : 1);
    ASSERT_EQ(Entries.size(), Expected) << C.Dir << C.Data;
    if (C.Heading)
    {
      // 4 covers the two CR LF pairs and 20 the label "*** Empfangsdaten:  ", blanks included.
      EXPECT_EQ(Entries[0].substr(0, 4 + 20), "\r\n\r\n*** Empfangsdaten:  ");
    }
    if (!C.Text.empty())
    {
      EXPECT_EQ(Entries.back(), C.Text);
    }
  }
}

TEST_F(ComLog, MessagesAreFramedWithTheTimeStamp)
{
  Log.WriteMsg("BCC falsch !");
  // "TCP/IP-Verbindung ist geöffnet" as the single-byte text the program hands over.
  Log.WriteAddressMsg("TCP/IP-Verbindung ist ge\xf6" "ffnet", "10.0.0.1", 8000);
  ASSERT_EQ(Entries.size(), 2u);
  EXPECT_EQ(Entries[0], std::string("\r\n*** BCC falsch !   ") + Stamp + " ***\r\n\r\n");
  EXPECT_EQ(Entries[1], std::string("\r\n*** TCP/IP-Verbindung ist ge\xf6" "ffnet   ") + Stamp +
                          " ***\r\n*** Adresse: 10.0.0.1  Port: 8000 ***\r\n\r\n");
}

TEST_F(ComLog, WithoutReceiverOrWithAFailingOneNothingReachesTheCaller)
{
  // A null receiver and one that throws both leave the caller untouched, for every kind of write.
  TComLogFile Silent(nullptr);
  Silent.WriteData('S', "x");
  Silent.WriteMsg("x");
  Silent.WriteAddressMsg("x", "a", 1);

  TComLogFile Throwing([](const std::string&) { throw std::runtime_error("monitor gone"); });
  EXPECT_NO_THROW(Throwing.WriteData('S', STX + "x" + ETX));
  EXPECT_NO_THROW(Throwing.WriteData('D', "x"));
  EXPECT_NO_THROW(Throwing.WriteMsg("x"));
  EXPECT_NO_THROW(Throwing.WriteAddressMsg("x", "a", 1));
}
