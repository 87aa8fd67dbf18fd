// The value texts of the write buttons, as the unit gets them.
#include "ui/shared/field_formats.h"

#include <gtest/gtest.h>

TEST(FieldFormats, PaddingNeverCuts)
{
  EXPECT_EQ(PortValue("80", 4), "0080");
  EXPECT_EQ(PortValue("10001", 4), "10001");
  EXPECT_EQ(PortValue("80", 5), "00080");
  EXPECT_EQ(PortValue("", 5), "00000");
  EXPECT_EQ(PasswordValue("abc"), "abc" + std::string(13, ' '));
  EXPECT_EQ(PasswordValue(std::string(17, 'x')), std::string(17, 'x'));
  EXPECT_EQ(IdentValue(""), std::string(12, ' '));
}

TEST(FieldFormats, TcpListenTakesItsSign)
{
  const std::pair<const char*, const char*> Cases[] = {
      {"1", "+00001"}, {"+1", "+00001"}, {"5", "+00005"}, {"-12", "-00012"}, {"-", "-00000"},
      {"", "+00000"},  {"123456", "+123456"}, {"+-3", "+000-3"},
  };
  for (const auto& [Typed, Sent] : Cases)
    EXPECT_EQ(TcpListenValue(Typed), Sent) << Typed;
}

TEST(FieldFormats, BaudRateCodeOfEveryItem)
{
  const char* Codes[] = {"7", "8", "0", "1", "2"};
  for (int I = 0; I < 5; ++I)
    EXPECT_EQ(DSfGBaudRateCode(I), Codes[I]);
  EXPECT_EQ(DSfGBaudRateCode(-1), std::nullopt) << "no selection never sets the bus to 9600 Bd";
  EXPECT_EQ(DSfGBaudRateCode(5), std::nullopt);
}

TEST(FieldFormats, IPAddressAsTheMaskHoldsIt)
{
  const std::pair<const char*, const char*> Cases[] = {
      {"192.168.1.5", "192.168.1  .5  "},
      {"10.0.0.1", "10 .0  .0  .1  "},
      {"", "   .   .   .   "},
      {"192.168.001.050", "192.168.001.050"}, // the unit's own form comes back unchanged
      {"10 .0  .0  .1  ", "10 .0  .0  .1  "},
      {"   .   .   .   ", "   .   .   .   "},
      {"1921681", "192.168.1  .   "},         // digits run on past the dots
      {"1.2", "1  .2  .   .   "},
      {"1..2", "1  .   .2  .   "},
      {"1.2.3.4.5", "1  .2  .3  .45 "},       // no dot after the last group
      {"1.2.3.4567", "1  .2  .3  .456"},      // beyond the last position is dropped
      {"a1-2", "12 .   .   .   "},            // characters the mask refuses are left out
  };
  for (const auto& [Typed, Sent] : Cases)
  {
    EXPECT_EQ(MaskedIPValue(Typed), Sent) << Typed;
    EXPECT_EQ(MaskedIPValue(Typed).size(), 15u);
  }
}
