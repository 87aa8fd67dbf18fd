// The printed parameter data sheet: which rows go on which page, and the sheet itself printed
// to a PDF file and read back with pdftotext.
#include "device/tarnik_para_list.h"
#include "foundation/program_files.h"
#include "tests/ui/support/pdf_text.h"
#include "ui/print/data_sheet_layout.h"
#include "ui/print/data_sheet_print.h"

#include <QFile>
#include <algorithm>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace
{
struct TLayoutCase
{
  const char* Name;
  int Rows;
  std::vector<int> RowsPerPage; // the last entry's page carries the summary
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const TLayoutCase& C, std::ostream* AOut) { *AOut << C.Name; }

class DataSheetLayoutTest : public ::testing::TestWithParam<TLayoutCase>
{
};

TEST_P(DataSheetLayoutTest, PagesAndBands)
{
  const TDataSheetMetrics M;
  const int FirstPage = static_cast<int>((M.BodyHeight - M.PageHeader - M.Title - M.ColumnHeader) / M.Row);
  const int OtherPage = static_cast<int>((M.BodyHeight - M.PageHeader - M.ColumnHeader) / M.Row);
  ASSERT_EQ(FirstPage, 35);
  ASSERT_EQ(OtherPage, 41);
  const std::vector<TDataSheetPage> Pages = LayoutDataSheet(GetParam().Rows, M);
  ASSERT_EQ(Pages.size(), GetParam().RowsPerPage.size());
  int Next = 0;
  for (size_t I = 0; I < Pages.size(); ++I)
  {
    EXPECT_EQ(Pages[I].Number, static_cast<int>(I) + 1);
    EXPECT_EQ(Pages[I].Title, I == 0);
    EXPECT_EQ(Pages[I].FirstRow, Next);
    EXPECT_EQ(Pages[I].RowCount, GetParam().RowsPerPage[I]) << "page " << I + 1;
    EXPECT_EQ(Pages[I].Summary, I + 1 == Pages.size());
    Next += Pages[I].RowCount;
  }
  EXPECT_EQ(Next, GetParam().Rows);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DataSheetLayoutTest,
    ::testing::Values(TLayoutCase{"Empty", 0, {0}}, TLayoutCase{"One", 1, {1}},
                      // 35 rows fill the first page; from 30 rows on the summary needs a page of its own.
                      TLayoutCase{"SummaryStillFits", 29, {29}}, TLayoutCase{"SummaryMovesOn", 30, {30, 0}},
                      TLayoutCase{"FullFirstPage", 35, {35, 0}}, TLayoutCase{"SecondPage", 36, {35, 1}},
                      TLayoutCase{"HundredTwenty", 120, {35, 41, 41, 3}}),
    [](const ::testing::TestParamInfo<TLayoutCase>& AInfo) { return std::string(AInfo.param.Name); });

struct THeightCase
{
  const char* Name;
  std::vector<double> Heights;
  std::vector<int> RowsPerPage; // the last entry's page carries the summary
};

class DataSheetHeightLayoutTest : public ::testing::TestWithParam<THeightCase>
{
};

// Wrapped rows are taller: a page takes rows while their heights fit, never half a row.
TEST_P(DataSheetHeightLayoutTest, RowsFitWholeOnTheirPage)
{
  const TDataSheetMetrics M;
  const std::vector<TDataSheetPage> Pages = LayoutDataSheet(GetParam().Heights, M);
  ASSERT_EQ(Pages.size(), GetParam().RowsPerPage.size());
  size_t Next = 0;
  for (size_t I = 0; I < Pages.size(); ++I)
  {
    EXPECT_EQ(Pages[I].FirstRow, static_cast<int>(Next));
    EXPECT_EQ(Pages[I].RowCount, GetParam().RowsPerPage[I]) << "page " << I + 1;
    EXPECT_EQ(Pages[I].Summary, I + 1 == Pages.size());
    double Used = M.PageHeader + M.ColumnHeader + (Pages[I].Title ? M.Title : 0);
    for (int R = 0; R < Pages[I].RowCount; ++R)
      Used += GetParam().Heights[Next++];
    if (Pages[I].Summary)
      Used += M.Summary;
    // Only a row taller than any page may run over, alone on its page.
    if (Pages[I].RowCount > 1 || Pages[I].Summary)
    {
      EXPECT_LE(Used, M.BodyHeight + 1e-6) << "page " << I + 1;
    }
  }
  EXPECT_EQ(Next, GetParam().Heights.size());
}

std::vector<double> Rows(size_t ACount, double AHeight) { return std::vector<double>(ACount, AHeight); }
std::vector<double> operator+(std::vector<double> A, const std::vector<double>& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

INSTANTIATE_TEST_SUITE_P(
    Heights, DataSheetHeightLayoutTest,
    ::testing::Values(
        // Two lines each (8.7 mm): 20 rows on the first page (179 mm free), not the 35 of one line.
        THeightCase{"TwoLineRows", Rows(30, 8.7), {20, 10}},
        // 34 rows of one line leave 9 mm: a row of two lines goes on the next page whole.
        THeightCase{"TallRowMovesOn", Rows(34, 5) + Rows(1, 10) + Rows(2, 5), {34, 3}},
        // Exactly full: 179 mm of rows on the first page, the summary on its own.
        THeightCase{"ExactlyFull", Rows(17, 10) + Rows(1, 9), {18, 0}},
        THeightCase{"TallerThanAnyPage", Rows(1, 300), {0, 1, 0}}),
    [](const ::testing::TestParamInfo<THeightCase>& AInfo) { return std::string(AInfo.param.Name); });

class DataSheetPrintTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

  void Fill(int ACount)
  {
    for (int I = 1; I <= ACount; ++I)
    {
      auto Item = std::make_unique<TDTarnikDfueParaListObj>();
      char Wert[16];
      std::snprintf(Wert, sizeof(Wert), "W%04d", I);
      Item->SetData(I, Wert, 5, "Parameter " + std::to_string(I), I % 2 == 0, "S", "", "", "");
      List.Add(std::move(Item));
    }
  }

  void Add(int ANr, const std::string& AWert, const std::string& AName)
  {
    auto Item = std::make_unique<TDTarnikDfueParaListObj>();
    Item->SetData(ANr, AWert, 40, AName, true, "S", "", "", "");
    List.Add(std::move(Item));
  }

  // The text of one column of the detail rows on every page, its words in reading order
  // with nothing between them: a wrapped cell reads as its whole text again.
  QString ColumnText(double ALeftMm, double ARightMm) const
  {
    std::vector<TPdfWord> Words = PdfWords(Pdf);
    const double Left = MmToPt(20 + ALeftMm) - 1;
    const double Right = MmToPt(20 + ARightMm);
    std::stable_sort(Words.begin(), Words.end(), [](const TPdfWord& A, const TPdfWord& B)
                     { return A.Page != B.Page ? A.Page < B.Page : A.YMin + 0.5 < B.YMin; });
    QString Text;
    for (const TPdfWord& W : Words)
      if (W.XMin >= Left && W.XMin < Right && W.YMin > MmToPt(20 + 52 + 8))
        Text += W.Text;
    return Text;
  }
  static double MmToPt(double AMm) { return AMm * 72.0 / 25.4; }

  // Prints the sheet to a PDF file; its pages' text.
  QStringList Print(const std::string& ALogo, bool AExpectOk = true)
  {
    TFormPrintDFUParameter Sheet("V2.31 12.03.2024", "4711", "2024", "ACFW", &List, ALogo);
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(Pdf);
    std::string Error;
    EXPECT_EQ(Sheet.Print(Printer, Error), AExpectOk) << Error;
    this->Error = Error;
    return AExpectOk ? PdfPages(Pdf) : QStringList();
  }

  QTemporaryDir Dir;
  QString Pdf = Dir.filePath(QStringLiteral("Datenblatt.pdf"));
  TDTarnikDfueParaList List;
  std::string Error;
};
} // namespace

TEST_F(DataSheetPrintTest, HundredTwentyRowsOverSeveralPages)
{
  Fill(120);
  const QStringList Pages = Print(ProgramDir() + "Logo.jpg");
  const std::vector<TDataSheetPage> Layout = LayoutDataSheet(120);
  ASSERT_EQ(Pages.size(), static_cast<qsizetype>(Layout.size())) << "pdftotext (poppler-utils) installed?";
  int Row = 1;
  for (qsizetype P = 0; P < Pages.size(); ++P)
  {
    const QString& Page = Pages[P];
    EXPECT_TRUE(Page.contains(QStringLiteral("Parameter-Datenblatt"))) << P;
    EXPECT_TRUE(Page.contains(QStringLiteral("Gedruckt am:"))) << P;
    EXPECT_TRUE(Page.contains(QStringLiteral("Seite %1").arg(P + 1))) << P;
    for (const char* Caption : {"P-Nr.", "Name", "Wert", "Einstellbar"})
      EXPECT_TRUE(Page.contains(QString::fromLatin1(Caption))) << Caption << " on page " << P + 1;
    EXPECT_EQ(Page.contains(QStringLiteral("Geräteversion:")), P == 0) << P;
    EXPECT_EQ(Page.contains(QStringLiteral("Busteilnehmer:")), P == 0) << P;
    EXPECT_EQ(Page.count(QStringLiteral("Unterschrift")), P + 1 == Pages.size() ? 1 : 0) << P;
    EXPECT_EQ(Page.count(QStringLiteral("Ort, Datum")), P + 1 == Pages.size() ? 1 : 0) << P;
    // The rows in order, each on the page the layout gave it.
    for (int I = 0; I < Layout[static_cast<size_t>(P)].RowCount; ++I, ++Row)
      EXPECT_TRUE(Page.contains(QStringLiteral("W%1").arg(Row, 4, 10, QLatin1Char('0')))) << Row;
  }
  EXPECT_EQ(Row, 121);
  EXPECT_TRUE(Pages[0].contains(QStringLiteral("V2.31 12.03.2024")));
  EXPECT_TRUE(Pages[0].contains(QStringLiteral("ACFW")));
}

TEST_F(DataSheetPrintTest, EmptyListGivesOnePage)
{
  const QStringList Pages = Print(ProgramDir() + "Logo.jpg");
  ASSERT_EQ(Pages.size(), 1);
  for (const char* Text : {"Seite 1", "Geräteversion:", "Fabriknummer:", "Baujahr:", "P-Nr.", "Einstellbar",
                           "Ort, Datum", "Unterschrift"})
    EXPECT_TRUE(Pages[0].contains(QString::fromUtf8(Text))) << Text;
}

TEST_F(DataSheetPrintTest, MissingOrCorruptLogoPrintsNothing)
{
  Fill(3);
  Print(Dir.filePath(QStringLiteral("Logo.jpg")).toStdString(), false);
  EXPECT_NE(Error.find("Logo"), std::string::npos) << Error;
  EXPECT_FALSE(QFile::exists(Pdf));

  QFile Corrupt(Dir.filePath(QStringLiteral("Kaputt.jpg")));
  ASSERT_TRUE(Corrupt.open(QIODevice::WriteOnly));
  Corrupt.write("\xFF\xD8\xFF\xE0 kein Bild");
  Corrupt.close();
  Print(Corrupt.fileName().toStdString(), false);
  EXPECT_FALSE(QFile::exists(Pdf));
}

// A customer's sheet never loses a character: values of 40 characters and long names wrap in
// their column instead of ending in an ellipsis.
TEST_F(DataSheetPrintTest, LongValuesAndNamesPrintWhole)
{
  const std::string Gateway = "DSFG-GATEWAY-STATION-NORD-WERK-HALLE-042";
  const std::string Widest(40, 'W');
  const std::string Blanks = "Netz A Netz B Netz C Netz D Netz E Netz";
  const std::string LongName = "Rufnummer des Zeitservers fuer die automatische Zeitsynchronisation der DFUE";
  ASSERT_EQ(Gateway.size(), 40u);
  ASSERT_EQ(Blanks.size(), 39u);
  Add(3, Gateway, "Kennung");
  Add(52, "0531600", LongName);
  Add(64, Widest, "Breitester Wert");
  Add(65, Blanks, "Wert mit Leerzeichen");
  const QStringList Pages = Print(ProgramDir() + "Logo.jpg");
  ASSERT_EQ(Pages.size(), 1) << "pdftotext (poppler-utils) installed?";
  EXPECT_FALSE(Pages[0].contains(QChar(0x2026))) << "no ellipsis";
  const QString Values = ColumnText(88, 156);
  for (const std::string& Value : {Gateway, Widest, Blanks})
    EXPECT_TRUE(Values.contains(QString::fromStdString(Value).remove(QLatin1Char(' ')))) << Value << "\n"
                                                                                        << Values.toStdString();
  EXPECT_TRUE(ColumnText(15, 85).contains(QString::fromStdString(LongName).remove(QLatin1Char(' '))))
      << ColumnText(15, 85).toStdString();
}

// 40 characters of the widest letter: two lines in the value column in any font.
std::string WrappingValue(int ANr)
{
  char Head[8];
  std::snprintf(Head, sizeof(Head), "R%03d-", ANr);
  return Head + std::string(35, 'W');
}

// Wrapped rows are taller; the pages are computed with their heights, so no row runs into
// the bottom margin and every row is printed on some page.
TEST_F(DataSheetPrintTest, WrappedRowsStayInsideThePage)
{
  for (int I = 1; I <= 120; ++I)
  {
    Add(I, WrappingValue(I), "Parameter mit einer recht langen Bezeichnung Nummer " + std::to_string(I));
  }
  const QStringList Pages = Print(ProgramDir() + "Logo.jpg");
  ASSERT_FALSE(Pages.isEmpty()) << "pdftotext (poppler-utils) installed?";
  const std::vector<TPdfWord> Words = PdfWords(Pdf);
  ASSERT_FALSE(Words.empty());
  const double Bottom = MmToPt(297 - 10);
  for (const TPdfWord& W : Words)
    EXPECT_LE(W.YMax, Bottom + 0.5) << W.Text.toStdString() << " on page " << W.Page + 1;
  const QString Values = ColumnText(88, 156);
  for (int I = 1; I <= 120; ++I)
  {
    EXPECT_EQ(Values.count(QString::fromStdString(WrappingValue(I))), 1) << WrappingValue(I);
  }
  EXPECT_TRUE(Pages.last().contains(QStringLiteral("Unterschrift")));
}

// The two lines for place, date and signature print visibly dotted at the resolutions a
// technician's printer uses: dots and gaps of whole pixels, not a faint grey line.
TEST_F(DataSheetPrintTest, SignatureLinesAreDottedAtPrinterResolutions)
{
  Print(ProgramDir() + "Logo.jpg");
  for (const int Dpi : {150, 300})
  {
    SCOPED_TRACE(Dpi);
    const TPdfRaster Page = PdfRaster(Pdf, 1, Dpi);
    ASSERT_GT(Page.Width, 0) << "pdftoppm (poppler-utils) installed?";
    const auto Px = [Dpi](double AMm) { return static_cast<int>(AMm / 25.4 * Dpi); };
    // The left line runs from 20 to 100 mm; it stands below the title and column header.
    const int X0 = Px(25), X1 = std::min(Px(95), Page.Width);
    int BestDots = 0, ShortestGap = 1 << 30, ShortestDot = 1 << 30, PalestDot = 0;
    for (int Y = Px(100); Y < std::min(Px(150), Page.Height); ++Y)
    {
      int Dots = 0, Gap = 1 << 30, Dot = 1 << 30, Palest = 0;
      int Run = 0, Darkest = 255, Light = 0;
      bool Started = false;
      for (int X = X0; X <= X1; ++X)
      {
        const int V = X < X1 ? Page.At(X, Y) : 255;
        if (V < 160)
        {
          if (Run == 0 && Started)
            Gap = std::min(Gap, Light);
          ++Run;
          Darkest = std::min(Darkest, V);
          Light = 0;
        }
        else
        {
          if (Run > 0)
          {
            ++Dots;
            Dot = std::min(Dot, Run);
            Palest = std::max(Palest, Darkest);
            Started = true;
          }
          Run = 0;
          Darkest = 255;
          ++Light;
        }
      }
      if (Dots > BestDots)
      {
        BestDots = Dots;
        ShortestGap = Gap;
        ShortestDot = Dot;
        PalestDot = Palest;
      }
    }
    // 70 mm of line: dozens of dots, each at least a pixel wide and truly dark, each gap at
    // least a pixel of paper.
    EXPECT_GE(BestDots, 40);
    EXPECT_GE(ShortestDot, Dpi >= 300 ? 2 : 1);
    EXPECT_GE(ShortestGap, Dpi >= 300 ? 3 : 2);
    EXPECT_LE(PalestDot, 100);
  }
}
