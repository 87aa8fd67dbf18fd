// The printed parameter data sheet: which rows go on which page, and the sheet itself printed
// to a PDF file and read back with pdftotext.
#include "device/tarnik_para_list.h"
#include "foundation/program_files.h"
#include "tests/ui/pdf_text.h"
#include "ui/data_sheet_layout.h"
#include "ui/print_dfu_parameter.h"

#include <QFile>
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
  // The first page's row capacity: the body height less the page header, the title and the column
  // header, divided by the row height and truncated. The assertions pin it at 35, and the other
  // pages at 41, so a change to the metrics fails here before the case table below is checked
  // against the wrong numbers.
  const int FirstPage = static_cast<int>((M.BodyHeight - M.PageHeader - M.Title - M.ColumnHeader) / M.Row);
  const int OtherPage = static_cast<int>((M.BodyHeight - M.PageHeader - M.ColumnHeader) / M.Row);
  ASSERT_EQ(FirstPage, 35);
  ASSERT_EQ(OtherPage, 41);
  // The metrics are passed explicitly here. The print test below calls the overload without them
  // and compares against the real PDF.
  const std::vector<TDataSheetPage> Pages = LayoutDataSheet(GetParam().Rows, M);
  ASSERT_EQ(Pages.size(), GetParam().RowsPerPage.size());
  // Next is the row the following page must start with, so pages have to follow each other with no
  // gap and no overlap.
  int Next = 0;
  for (size_t I = 0; I < Pages.size(); ++I)
  {
    EXPECT_EQ(Pages[I].Number, static_cast<int>(I) + 1);
    EXPECT_EQ(Pages[I].Title, I == 0);
    EXPECT_EQ(Pages[I].FirstRow, Next);
    EXPECT_EQ(Pages[I].RowCount, GetParam().RowsPerPage[I]) << "page " << I + 1;
    // Only the last page carries the summary, even when it holds no rows, as in the cases ending
    // in 0.
    EXPECT_EQ(Pages[I].Summary, I + 1 == Pages.size());
    Next += Pages[I].RowCount;
  }
  // The pages' row counts add up to the whole list, so no row is lost or printed twice.
  EXPECT_EQ(Next, GetParam().Rows);
}

// For example, 120 rows give 35 on the first page and 85 left over, then 41 and 41 (82) on the
// next two, and 3 on a fourth page that also takes the summary.
INSTANTIATE_TEST_SUITE_P(
    Rows, DataSheetLayoutTest,
    ::testing::Values(TLayoutCase{"Empty", 0, {0}}, TLayoutCase{"One", 1, {1}},
                      // 35 rows fill the first page; from 30 rows on the summary needs a page of its own.
                      TLayoutCase{"SummaryStillFits", 29, {29}}, TLayoutCase{"SummaryMovesOn", 30, {30, 0}},
                      TLayoutCase{"FullFirstPage", 35, {35, 0}}, TLayoutCase{"SecondPage", 36, {35, 1}},
                      TLayoutCase{"HundredTwenty", 120, {35, 41, 41, 3}}),
    [](const ::testing::TestParamInfo<TLayoutCase>& AInfo) { return std::string(AInfo.param.Name); });

// Fills a parameter list, prints it as a PDF into a temporary directory and reads the text back
// page by page.
class DataSheetPrintTest : public ::testing::Test
{
protected:
  // Pdf is a path inside Dir, so nothing below works without it.
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

  // Adds ACount items numbered from 1. Each item's value text is W and the number padded to four
  // digits (7 gives W0007), which is what the page checks search for.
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

  // Prints the sheet to a PDF file; its pages' text.
  QStringList Print(const std::string& ALogo, bool AExpectOk = true)
  {
    TFormPrintDFUParameter Sheet("V2.31 12.03.2024", "4711", "2024", "ACFW", &List, ALogo);
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(Pdf);
    std::string Error;
    // EXPECT rather than ASSERT because fatal assertions need a void function. The message is kept
    // in the member so tests can inspect it after a failing print.
    EXPECT_EQ(Sheet.Print(Printer, Error), AExpectOk) << Error;
    this->Error = Error;
    // When failure is expected no PDF is read, and the caller gets an empty list.
    return AExpectOk ? PdfPages(Pdf) : QStringList();
  }

  QTemporaryDir Dir;
  // Dir is declared before Pdf, so it exists when this path is built.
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
  // A page count that does not match usually means the PDF text could not be extracted at all.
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
    // The signature and place/date fields appear exactly once, and only on the last page.
    EXPECT_EQ(Page.count(QStringLiteral("Unterschrift")), P + 1 == Pages.size() ? 1 : 0) << P;
    EXPECT_EQ(Page.count(QStringLiteral("Ort, Datum")), P + 1 == Pages.size() ? 1 : 0) << P;
    // The rows in order, each on the page the layout gave it.
    for (int I = 0; I < Layout[static_cast<size_t>(P)].RowCount; ++I, ++Row)
      EXPECT_TRUE(Page.contains(QStringLiteral("W%1").arg(Row, 4, 10, QLatin1Char('0')))) << Row;
  }
  // All 120 values were found in order, so the 1-based counter ends one past the last row.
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
  // This logo path in the fresh directory does not exist. Printing must fail, name the logo in its
  // error and create no PDF.
  Print(Dir.filePath(QStringLiteral("Logo.jpg")).toStdString(), false);
  EXPECT_NE(Error.find("Logo"), std::string::npos) << Error;
  EXPECT_FALSE(QFile::exists(Pdf));

  QFile Corrupt(Dir.filePath(QStringLiteral("Kaputt.jpg")));
  ASSERT_TRUE(Corrupt.open(QIODevice::WriteOnly));
  // Content that cannot be loaded as the logo. Only the missing PDF is checked for this case.
  Corrupt.write("\xFF\xD8\xFF\xE0 kein Bild");
  Corrupt.close();
  Print(Corrupt.fileName().toStdString(), false);
  EXPECT_FALSE(QFile::exists(Pdf));
}
