// A parameter file is taken for its parameters only when it holds a whole telegram, from its
// STX to the ETX that ends it; what cannot be read, and what broke off, are told apart.
#include "device/par_file.h"
#include "foundation/control_chars.h"
#include "foundation/file_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace
{
// One-character strings, so telegrams can be assembled with +.
const std::string S1(1, STX);
const std::string E1(1, ETX);
const std::string U1(1, US);
const std::string R1(1, RS);
// A complete telegram from STX to ETX; the cut cases are taken from it.
const std::string Whole = S1 + "b0003" + R1 + "Kennung" + R1 + R1 + "10" + R1 + "DFU" + U1 + "0064" + R1 + "IP" + R1 +
                          R1 + "15" + R1 + "192.168.001.050" + E1;

struct TLoadCase
{
  const char* Name;
  std::string Content;
  // When set, Content is ignored and the file does not exist at load time.
  bool Missing; // no file is written

  TParFileContent Expected;
};

void PrintTo(const TLoadCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class ParFileLoadTest : public ::testing::TestWithParam<TLoadCase>
{
protected:
  QTemporaryDir Dir;
};

std::string CaseName(const ::testing::TestParamInfo<TLoadCase>& AInfo)
{
  return AInfo.param.Name;
}
} // namespace

// Cut or misordered telegrams and plain text give NoTelegram, while an empty file and a missing
// one both give Unreadable.
INSTANTIATE_TEST_SUITE_P(
    Files, ParFileLoadTest,
    ::testing::Values(
        TLoadCase{"WholeTelegram", Whole, false, TParFileContent::Telegram},
        TLoadCase{"OlderUnitsTelegram", S1 + "B003DFU" + U1 + "0614" + E1, false, TParFileContent::Telegram},
        TLoadCase{"CutInsideAValue", Whole.substr(0, Whole.find("001.050")), false, TParFileContent::NoTelegram},
        TLoadCase{"CutRightBeforeTheEnd", Whole.substr(0, Whole.size() - 1), false, TParFileContent::NoTelegram},
        TLoadCase{"OnlyTheStart", S1, false, TParFileContent::NoTelegram},
        TLoadCase{"EndBeforeTheStart", E1 + S1 + "b0003", false, TParFileContent::NoTelegram},
        TLoadCase{"PlainText", "kein Telegramm", false, TParFileContent::NoTelegram},
        TLoadCase{"Empty", "", false, TParFileContent::Unreadable},
        TLoadCase{"Missing", "", true, TParFileContent::Unreadable}),
    CaseName);

TEST_P(ParFileLoadTest, TakesOnlyAWholeTelegram)
{
  const TLoadCase& Case = GetParam();
  ASSERT_TRUE(Dir.isValid());
  const std::string File = Dir.filePath(QStringLiteral("case.par")).toStdString();
  if (!Case.Missing)
  {
    ASSERT_TRUE(WriteStringToFile(Case.Content, File, true, false, false));
  }
  // This sentinel shows whether LoadParFile wrote to Text.
  std::string Text = "unverändert";
  EXPECT_EQ(LoadParFile(File, Text), Case.Expected);
  // Only a whole telegram replaces Text, with the full file content; every other outcome leaves
  // the sentinel untouched.
  EXPECT_EQ(Text, Case.Expected == TParFileContent::Telegram ? Case.Content : "unverändert");
}
