// The sorted lists fold each text once and then compare the keys plainly; that must give the
// very order QString's case-blind comparison gives, for every single-byte character.
#include "ui/shared/qt_text.h"

#include <gtest/gtest.h>

namespace
{
int Sign(int AValue)
{
  return (AValue > 0) - (AValue < 0);
}

TEST(CaseBlindKey, OrdersEverySingleByteCharacterAsTheCaseBlindComparison)
{
  for (int A = 0; A < 256; ++A)
    for (int B = 0; B < 256; ++B)
    {
      const QString TextA(QChar(static_cast<char16_t>(A)));
      const QString TextB(QChar(static_cast<char16_t>(B)));
      ASSERT_EQ(Sign(CaseBlindKey(TextA).compare(CaseBlindKey(TextB))),
                Sign(TextA.compare(TextB, Qt::CaseInsensitive)))
          << A << " " << B;
    }
}

TEST(CaseBlindKey, OrdersTextsAsTheCaseBlindComparison)
{
  const char* const Texts[] = {"",        "a",         "A",        "ab",         "AB",       "Ab c",
                               "abc",     "Werk Ost",  "werk ost", "Werk-Ost",   "\xD6l",    "\xF6L",
                               "\xDF",    "ss",        "SS",       "\xB5",       "\xFF",     "Station 10",
                               "Station 9", "station 9 ", "Z",     "[",          "_"};
  for (const char* A : Texts)
    for (const char* B : Texts)
    {
      const QString TextA = QString::fromLatin1(A), TextB = QString::fromLatin1(B);
      EXPECT_EQ(Sign(CaseBlindKey(TextA).compare(CaseBlindKey(TextB))),
                Sign(TextA.compare(TextB, Qt::CaseInsensitive)))
          << A << " | " << B;
    }
}
} // namespace
