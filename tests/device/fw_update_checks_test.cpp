// The firmware update's own rules, each at its boundary: the probes before the transfer, the
// baud-rate codes of the start answer and the refusals of an image that does not fit the unit.

#include "device/abruf.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/scripted_transport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

// ---------------------------------------------------------------------------------------
// Probes: "?" until the boot loader answers 'R', ten tries at most

struct TProbeCase
{
  const char* Name;
  int AnswerAtProbe; // the probe the boot loader answers first; 0: never
  bool Transferred;
  int Probes;        // "?" sent in all
};

void PrintTo(const TProbeCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

// The transfer of a small image to a boot loader on a scripted line: it answers the
// AnswerAtProbe-th probe "?" with 'R' (0: none), each record with ACK, the end record with 'r'.
struct TBootLoaderTransfer
{
  explicit TBootLoaderTransfer(int AAnswerAtProbe)
  {
    Abruf.FLineGone = false;
    Line.Responder = [this, AAnswerAtProbe](const std::string& T) -> TScript {
      if (T == "?")
        return ++Probes == AAnswerAtProbe ? TScript{TScriptStep::Piece(1, "R")} : TScript{};
      return {TScriptStep::Piece(1, T == "END\r" ? "r" : "\x06")};
    };
  }
  bool Run() { return Abruf.SendFwBinaerdaten(std::string(0x200, '\x5A'), 0, Line); }

  TVirtualClock Fast{1000};
  TClockScope Scope{Fast};
  QTemporaryDir Dir;
  TAbruf Abruf{-1, Dir.path().toStdString() + "/", ""};
  TScriptedTransport Line;
  int Probes = 0;
};

class FwProbeTest : public ::testing::TestWithParam<TProbeCase>
{};

TEST_P(FwProbeTest, TenProbesAtMost)
{
  const TProbeCase& C = GetParam();
  TBootLoaderTransfer Transfer(C.AnswerAtProbe);
  TAbruf& Abruf = Transfer.Abruf;
  const TScriptedTransport& Line = Transfer.Line;
  EXPECT_EQ(Transfer.Run(), C.Transferred);
  EXPECT_EQ(Transfer.Probes, C.Probes);
  int32_t Group = 0, Code = 0;
  Abruf.GetFehler(Group, Code);
  EXPECT_EQ(Group == 0 && Code == 0, C.Transferred) << Group << "/" << Code;
  EXPECT_EQ(std::count(Line.Sent.begin(), Line.Sent.end(), "END\r"), C.Transferred ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
  BootLoader, FwProbeTest,
  ::testing::Values(TProbeCase{"AnswersTheFirstProbe", 1, true, 1},
                    TProbeCase{"AnswersTheTenthProbe", 10, true, 10},
                    TProbeCase{"WouldAnswerTheEleventh", 11, false, 10},
                    TProbeCase{"NeverAnswers", 0, false, 10}),
  [](const ::testing::TestParamInfo<TProbeCase>& I) { return std::string(I.param.Name); });

// Each probe waits 3.5 s for the boot loader; each record and the end record a minute, since
// the boot loader answers a record only once its page is flashed.
TEST(FwTransferTimeouts, ProbesWaitThreeAndAHalfSecondsRecordsAMinute)
{
  TBootLoaderTransfer Transfer(2);
  const TScriptedTransport& Line = Transfer.Line;
  ASSERT_TRUE(Transfer.Run());
  ASSERT_EQ(Line.Sent.size(), Line.SentTimeouts.size());
  ASSERT_GT(Line.Sent.size(), 3u) << "two probes, the records, the end record";
  for (size_t I = 0; I < Line.Sent.size(); ++I)
  {
    const bool Probe = Line.Sent[I] == "?";
    EXPECT_EQ(Probe, I < 2) << I;
    EXPECT_EQ(Line.SentTimeouts[I], Probe ? 3500 : 60000) << "telegram " << I;
  }
  EXPECT_EQ(Line.Sent.back(), "END\r");
}

// ---------------------------------------------------------------------------------------
// Baud-rate codes of the start answer

struct TBaudCase
{
  const char* Name;
  std::string Code;
  bool Known;
  int32_t Baud; // -1: keep the rate
};

void PrintTo(const TBaudCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class FwBaudCodeTest : public ::testing::TestWithParam<TBaudCase>
{};

TEST_P(FwBaudCodeTest, CodeGivesItsRateOrTheErrorPair)
{
  const TBaudCase& C = GetParam();
  TAbruf Abruf(-1, "", "");
  int32_t Baud = 12345;
  EXPECT_EQ(Abruf.GetBaudrateFromCode(C.Code, Baud), C.Known);
  int32_t Group = 0, Code = 0;
  Abruf.GetFehler(Group, Code);
  if (C.Known) {
    EXPECT_EQ(Baud, C.Baud);
    EXPECT_EQ(std::make_pair(Group, Code), std::make_pair(0, 0));
  } else {
    EXPECT_EQ(Baud, 12345) << "an unknown code changes no rate";
    EXPECT_EQ(std::make_pair(Group, Code), std::make_pair(4, 7));
  }
}

INSTANTIATE_TEST_SUITE_P(
  StartAnswer, FwBaudCodeTest,
  ::testing::Values(TBaudCase{"ZeroKeepsTheRate", "0", true, -1}, TBaudCase{"One9600", "1", true, 9600},
                    TBaudCase{"Two19200", "2", true, 19200}, TBaudCase{"Three38400", "3", true, 38400},
                    TBaudCase{"Four57600", "4", true, 57600}, TBaudCase{"Five115200", "5", true, 115200},
                    TBaudCase{"OnlyTheFirstCharacterCounts", "5x", true, 115200},
                    TBaudCase{"Six", "6", false, 0}, TBaudCase{"Nine", "9", false, 0},
                    TBaudCase{"CharacterBeforeZero", "/", false, 0}, TBaudCase{"Letter", "A", false, 0},
                    TBaudCase{"Empty", "", false, 0}),
  [](const ::testing::TestParamInfo<TBaudCase>& I) { return std::string(I.param.Name); });

// ---------------------------------------------------------------------------------------
// Validity of the image against the unit

const std::string DevType = "4";
const std::string DevBuildDate = "20240312101500";

TFwBinInfo FittingImage()
{
  TFwBinInfo I;
  I.FirstUsedOffset = 0x100;
  I.LastOffset = 0xFFFFF;
  I.DeviceType = 4;
  I.BuildDate = "20250101120000";
  I.ImageSize = 0x100000;
  return I;
}

struct TValidityCase
{
  const char* Name;
  void (*Spoil)(TFwBinInfo&, std::string& ADevType);
  int32_t Code; // of group 10000, written out as the error texts know them; 0: the image fits
};

void PrintTo(const TValidityCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class FwValidityTest : public ::testing::TestWithParam<TValidityCase>
{};

TEST_P(FwValidityTest, RefusedWithItsOwnCode)
{
  const TValidityCase& C = GetParam();
  TAbruf Abruf(-1, "", "");
  Abruf.OnConfirm = [] { return true; };
  TFwBinInfo Info = FittingImage();
  std::string Type = DevType;
  C.Spoil(Info, Type);
  bool Current = true;
  EXPECT_EQ(Abruf.CheckFwVersion(Info, Type, Current, DevBuildDate), C.Code == 0);
  EXPECT_FALSE(Current);
  int32_t Group = 0, Code = 0;
  Abruf.GetFehler(Group, Code);
  EXPECT_EQ(std::make_pair(Group, Code), C.Code == 0 ? std::make_pair(0, 0) : std::make_pair(10000, C.Code));
}

INSTANTIATE_TEST_SUITE_P(
  Image, FwValidityTest,
  ::testing::Values(
    TValidityCase{"Fits", [](TFwBinInfo&, std::string&) {}, 0},
    TValidityCase{"FirstUsedOffsetAtTheFlashStart", [](TFwBinInfo& I, std::string&) { I.FirstUsedOffset = 0; }, 0},
    TValidityCase{"FirstUsedOffsetNone", [](TFwBinInfo& I, std::string&) { I.FirstUsedOffset = -1; },
                  12},
    TValidityCase{"FirstUsedOffsetBeyondTheFlash", [](TFwBinInfo& I, std::string&) { I.FirstUsedOffset = 0x100000; },
                  12},
    TValidityCase{"LastOffsetBeyondTheFlash", [](TFwBinInfo& I, std::string&) { I.LastOffset = 0x100000; },
                  13},
    TValidityCase{"LastOffsetNegative", [](TFwBinInfo& I, std::string&) { I.LastOffset = -1; },
                  13},
    TValidityCase{"NoDeviceType", [](TFwBinInfo& I, std::string&) { I.DeviceType = -1; }, 14},
    TValidityCase{"AnotherDeviceType", [](TFwBinInfo& I, std::string&) { I.DeviceType = 5; }, 15},
    TValidityCase{"UnitTypeNoNumber", [](TFwBinInfo&, std::string& T) { T = "4a"; }, 15},
    TValidityCase{"NoBuildDate", [](TFwBinInfo& I, std::string&) { I.BuildDate.clear(); },
                  16},
    TValidityCase{"ImageShortOfTheFabricationData",
                  [](TFwBinInfo& I, std::string&) { I.ImageSize = FwMinImageSize - 1; }, 50},
    TValidityCase{"ImageJustHoldingTheFabricationData",
                  [](TFwBinInfo& I, std::string&) { I.ImageSize = FwMinImageSize; }, 0},
    TValidityCase{"BuildDateNoDay", [](TFwBinInfo& I, std::string&) { I.BuildDate = "20250230120000"; },
                  17},
    TValidityCase{"BuildDateNoTime", [](TFwBinInfo& I, std::string&) { I.BuildDate = "20250101246000"; },
                  17},
    // The first failing check decides.
    TValidityCase{"StartBeforeType",
                  [](TFwBinInfo& I, std::string&) {
                    I.FirstUsedOffset = -1;
                    I.DeviceType = -1;
                  },
                  12}),
  [](const ::testing::TestParamInfo<TValidityCase>& I) { return std::string(I.param.Name); });

} // namespace
