// The NTY dialog's items in the list's order: alphabetical without regard to case, and items
// that compare equal in the order they were added (the file's order, then the mask's unknown
// letters after their equals).
#include "tests/ui/window_fixture.h"
#include "ui/nty_dialog.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

namespace
{
// Each test gets a fresh temporary directory. The dialog reads DNTY.dat from it, so a test writes
// the file first and then reads the list.
class NTYDialogOrderTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  // WriteOnly truncates an existing file, so each case in a loop replaces the previous file's
  // lines instead of adding to them.
  void WriteDNTY(const std::string& AText) const
  {
    QFile File(Dir.filePath(QStringLiteral("DNTY.dat")));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(AText.data(), static_cast<qint64>(AText.size()));
  }
  // Builds a new dialog for each call, so it reads the file as it stands now. Returns the list's
  // rows top to bottom, each as "text (letter)".
  QStringList Items(const std::string& AMask) const
  {
    TFormDlgNTY Dialog(nullptr, "A", AMask, Dir.path().toStdString() + "/");
    QStringList Result;
    auto* List = Dialog.Control<QListWidget>("clbNTY");
    for (int Row = 0; Row < List->count(); ++Row)
      Result << List->item(Row)->text();
    return Result;
  }

  QTemporaryDir Dir;
};

TEST_F(NTYDialogOrderTest, EqualTextsKeepTheFileOrder)
{
  struct TCase
  {
    const char* Name;
    const char* File;
    QStringList Expected;
  } Cases[] = {
      {"sorted without regard to case", "Z;zeta;T\r\nB;Beta;T\r\nA;alpha;T\r\n",
       {"alpha (A)", "Beta (B)", "zeta (Z)"}},
      {"equal texts in file order", "X;WARN;T\r\nA;Zuletzt;T\r\nx;Warn;T\r\nB;Alarm;T\r\n",
       {"Alarm (B)", "WARN (X)", "Warn (x)", "Zuletzt (A)"}},
      {"the other file order", "x;Warn;T\r\nX;WARN;T\r\n", {"Warn (x)", "WARN (X)"}},
      {"umlauts fold too", "O;\xD6l;T\r\no;\xF6L;T\r\n", {QString::fromLatin1("\xD6l (O)"), QString::fromLatin1("\xF6L (o)")}},
  };
  // The cases share one directory. Each case rewrites the file before it reads the list, so no
  // case sees another's lines.
  for (const TCase& C : Cases)
  {
    WriteDNTY(C.File);
    EXPECT_EQ(Items(""), C.Expected) << C.Name;
  }
}

TEST_F(NTYDialogOrderTest, UnknownLettersGoAfterTheirEquals)
{
  // Z is in both the file and the mask and shows once. q and b are only in the mask, and each gets
  // its own row.
  WriteDNTY("Q;UNBEKANNTES AUFMERKSAMKEITS-TELEGRAMM;T\r\nA;Alarm;T\r\nZ;Zuletzt;T\r\n");
  EXPECT_EQ(Items("qbZ"), (QStringList{"Alarm (A)", "unbekanntes Aufmerksamkeits-Telegramm (b)",
                                       "UNBEKANNTES AUFMERKSAMKEITS-TELEGRAMM (Q)",
                                       "unbekanntes Aufmerksamkeits-Telegramm (q)", "Zuletzt (Z)"}));
}
} // namespace
