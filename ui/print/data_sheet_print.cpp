/*
 * Prints the parameter data sheet on A4 through QPainter. Print first measures every detail row
 * with the same wrapping that painting uses and hands the heights to LayoutDataSheet. It then
 * paints each planned page: the header, the title on the first page, the column header, the page's
 * rows and the summary. Rows come one at a time through QuickRepNeedData into the qrl fields that
 * PaintDetail reads. Positions are kept in millimetres and multiplied by the device's pixels per
 * millimetre. Each Paint method advances the running Y by its band's FMetrics height, so painting
 * follows the computed layout.
 */
#include "ui/print/data_sheet_print.h"

#include "device/tarnik_para_list.h"
#include "foundation/date_time.h"
#include "foundation/file_path_text.h"
#include "platform/clock.h"
#include "ui/print/jpeg_image.h"
#include "ui/shared/qt_text.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>

namespace
{
constexpr double BodyWidth = 180.0; // A4 (210 mm) less the left (20 mm) and right (10 mm) margins
constexpr double LogoWidth = 35.0;
constexpr double LogoHeight = 40.0;
// Four title lines take 26 mm of the 28 mm title band.
constexpr double TitleLine = 6.5;
constexpr double DetailPoints = 9;
constexpr double SignatureDotMm = 0.35;

// Columns of the detail rows, in millimetres from the left margin.
struct TColumn
{
  double Left;
  double Width;
  Qt::Alignment Align;
};
// The columns run 0–12, 15–85, 88–156 and 158–180, which fills BodyWidth with gaps of 2 to 3 mm.
constexpr TColumn ColNr{0, 12, Qt::AlignRight};
constexpr TColumn ColName{15, 70, Qt::AlignLeft};
constexpr TColumn ColWert{88, 68, Qt::AlignLeft};
constexpr TColumn ColEinstellbar{158, 22, Qt::AlignLeft};

QFont SheetFont(double APoints, bool ABold = false)
{
  QFont Font(QStringLiteral("Arial"));
  Font.setPointSizeF(APoints);
  Font.setBold(ABold);
  return Font;
}

QRectF MmRect(double AMm, double X, double Y, double W, double H)
{
  // At 600 dpi AMm is about 23.62, so a 10 mm width becomes about 236 device pixels.
  return QRectF(X * AMm, Y * AMm, W * AMm, H * AMm);
}

// A column caption: one short line, always whole.
void HeaderCell(QPainter& APainter, double AMm, const TColumn& ACol, double AY, double AHeight, const QString& AText)
{
  APainter.drawText(MmRect(AMm, ACol.Left, AY, ACol.Width, AHeight),
                    static_cast<int>(ACol.Align | Qt::AlignVCenter | Qt::TextSingleLine), AText);
}

// A detail cell's text broken into lines of its column's width: at blanks and hyphens, and
// inside a word only where the word alone is wider than the column (a value of 40 characters
// without a blank). Measuring and painting use this one layout, so the page computation
// counts exactly the lines that are painted. Returns the number of lines.
int WrapCell(QTextLayout& ALayout, const TColumn& ACol, double AMm, double ALineStep)
{
  QTextOption Option(ACol.Align);
  Option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  ALayout.setTextOption(Option);
  ALayout.beginLayout();
  int Lines = 0;
  // createLine returns an invalid line once the whole text is placed, and that ends the loop.
  for (QTextLine Line = ALayout.createLine(); Line.isValid(); Line = ALayout.createLine())
  {
    Line.setLineWidth(ACol.Width * AMm);
    // The lines are placed ALineStep device units apart, starting at the layout's own origin;
    // DetailCell shifts them into place when drawing.
    Line.setPosition(QPointF(0, Lines * ALineStep));
    ++Lines;
  }
  ALayout.endLayout();
  // The result is never less than 1, so a text that yields no line still counts as a one-line row.
  return std::max(Lines, 1);
}

double LineStep(const QFont& AFont, const QPaintDevice* ADevice)
{
  return QFontMetricsF(AFont, ADevice).height();
}

// Most cells fit their column; they need no line breaking at all.
bool FitsOneLine(const QString& AText, const QFont& AFont, const QPaintDevice* ADevice, const TColumn& ACol, double AMm)
{
  // A 70 mm column at about 23.62 pixels per millimetre allows about 1653 pixels of text.
  return QFontMetricsF(AFont, ADevice).horizontalAdvance(AText) <= ACol.Width * AMm;
}

int CellLines(const QString& AText, const QFont& AFont, const QPaintDevice* ADevice, const TColumn& ACol, double AMm)
{
  // DetailCell uses this same test, so a cell measured as one line is also painted as one line.
  if (FitsOneLine(AText, AFont, ADevice, ACol, AMm))
    return 1;
  QTextLayout Layout(AText, AFont, ADevice);
  return WrapCell(Layout, ACol, AMm, LineStep(AFont, ADevice));
}

// The cell's lines from the top of its row; the first line stands where a row of one line has
// it. Clipped to the row: only a row taller than a page (a name of thousands of characters
// from a broken unit) can lose anything.
void DetailCell(QPainter& APainter, double AMm, const TColumn& ACol, double AY, double AHeight, double AOneLineRow,
                const QString& AText)
{
  const QFont Font = APainter.font();
  if (FitsOneLine(AText, Font, APainter.device(), ACol, AMm))
  {
    APainter.drawText(MmRect(AMm, ACol.Left, AY, ACol.Width, AOneLineRow),
                      static_cast<int>(ACol.Align | Qt::AlignVCenter | Qt::TextSingleLine), AText);
    return;
  }
  const double Step = LineStep(Font, APainter.device());
  QTextLayout Layout(AText, Font, APainter.device());
  WrapCell(Layout, ACol, AMm, Step);
  // Saving and restoring keeps the clip from spilling over onto the next cells.
  APainter.save();
  APainter.setClipRect(MmRect(AMm, ACol.Left, AY, ACol.Width, AHeight));
  // The first line is centred in a one-line row. For example, a 5 mm row at 23.62 is 118.1 px, and
  // with a line step of 100 px this gives a top offset of 9.05 px.
  Layout.draw(&APainter, QPointF(ACol.Left * AMm, AY * AMm + (AOneLineRow * AMm - Step) / 2));
  APainter.restore();
}
} // namespace

TFormPrintDFUParameter::TFormPrintDFUParameter(std::string AVersion, std::string AFabrikNr, std::string ABaujahr,
                                               std::string ATeilnehmer, const TDTarnikDfueParaList* AList,
                                               const std::string& ALogoFile)
    : qrlVersion(std::move(AVersion)), qrlFabrikNr(std::move(AFabrikNr)), qrlBaujahr(std::move(ABaujahr)),
      qrlBusteilnehmer(std::move(ATeilnehmer)), FList(AList), FLogoFile(ALogoFile), FLogo(LoadJpegImage(ALogoFile))
{
  // Print resets the counter again before every run, so one object can print more than once.
  FRowCounter = 0;
}

// Each call fills the qrl fields with the next item and moves the counter on. It returns false
// when there is no list or when every item has been used.
bool TFormPrintDFUParameter::QuickRepNeedData()
{
  if (FList == nullptr || FRowCounter >= FList->Count())
    return false;
  const TDTarnikDfueParaListObj* Item = FList->Items(FRowCounter);
  qrlParaNr = std::to_string(Item->Nr);
  qrlParaName = Item->Bezeichnung;
  qrlParaWert = Item->Wert;
  qrlParaEinstellbar = Item->Aenderbar ? 'J' : 'N';
  ++FRowCounter;
  return true;
}

bool TFormPrintDFUParameter::Print(QPrinter& APrinter, std::string& AError)
{
  AError.clear();
  // The logo is checked before the printer is touched, so a missing logo starts no print job.
  if (FLogo.isNull())
  {
    AError = "Das Logo \"" + PathAsText(FLogoFile) + "\" konnte nicht geladen werden. Das Datenblatt wird nicht gedruckt.";
    return false;
  }
  // QMarginsF takes left, top, right and bottom, so these give the 180 by 267 mm body that
  // BodyWidth and FMetrics assume.
  APrinter.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 10, 10),
                                     QPageLayout::Millimeter));
  APrinter.setFullPage(false);
  QPainter Painter;
  if (!Painter.begin(&APrinter))
  {
    AError = "Der Drucker konnte nicht gestartet werden. Das Datenblatt wurde nicht gedruckt.";
    return false;
  }
  // The time is read once per print, so every page shows the same printing time.
  FPrintedAt = FormatDateTime("dd/mm/yyyy hh:nn:ss", Clock().Now());
  FRowCounter = 0;
  // Pixels per millimetre; at 600 dpi this is 600 / 25.4, about 23.62.
  const double Mm = APrinter.resolution() / 25.4;
  // Heights are measured on the printer itself, so the line breaks match what gets painted.
  const std::vector<double> Heights = RowHeights(APrinter, Mm);
  const std::vector<TDataSheetPage> Pages = LayoutDataSheet(Heights, FMetrics);
  for (const TDataSheetPage& Page : Pages)
  {
    // Painter.begin already opened the first page, so only later pages need newPage.
    if (Page.Number > 1)
      APrinter.newPage();
    double Y = 0;
    PaintPageHeader(Painter, Page, Mm, Y);
    if (Page.Title)
      PaintTitle(Painter, Mm, Y);
    PaintColumnHeader(Painter, Mm, Y);
    // The counter restarts at 0 and the pages take their rows in order, so each fetched item
    // matches Heights[FirstRow + Row].
    for (int Row = 0; Row < Page.RowCount && QuickRepNeedData(); ++Row)
      PaintDetail(Painter, Mm, Y, Heights[static_cast<size_t>(Page.FirstRow + Row)]);
    if (Page.Summary)
      PaintSummary(Painter, Mm, Y);
  }
  // end returns false when the print job could not be completed.
  if (!Painter.end())
  {
    AError = "Das Datenblatt konnte nicht vollständig gedruckt werden.";
    return false;
  }
  return true;
}

void TFormPrintDFUParameter::PaintPageHeader(QPainter& APainter, const TDataSheetPage& APage, double AMm, double& AY)
{
  // A 400 by 200 image becomes 35 by 17.5 mm, keeping its aspect ratio inside the logo box.
  const QSizeF Logo = QSizeF(FLogo.size()).scaled(LogoWidth * AMm, LogoHeight * AMm, Qt::KeepAspectRatio);
  APainter.drawImage(QRectF(QPointF(0, AY * AMm), Logo), FLogo);
  APainter.setFont(SheetFont(18, true));
  // The caption is centred between two gutters as wide as the logo plus 5 mm, from x 40 to 140.
  APainter.drawText(MmRect(AMm, LogoWidth + 5, AY + 10, BodyWidth - 2 * (LogoWidth + 5), 12), Qt::AlignCenter,
                    Txt("Parameter-Datenblatt"));
  // The date line sits at 43 mm and the rule at 50 mm, inside the 52 mm header band.
  const double Line = AY + LogoHeight + 3;
  APainter.setFont(SheetFont(9));
  APainter.drawText(MmRect(AMm, 0, Line, 120, 6), Qt::AlignLeft | Qt::AlignVCenter,
                    Txt("Gedruckt am: ") + ToQString(FPrintedAt));
  APainter.drawText(MmRect(AMm, BodyWidth - 40, Line, 40, 6), Qt::AlignRight | Qt::AlignVCenter,
                    Txt("Seite ") + QString::number(APage.Number));
  APainter.drawLine(QPointF(0, (Line + 7) * AMm), QPointF(BodyWidth * AMm, (Line + 7) * AMm));
  // Y advances by the metric rather than by the height actually drawn, so it stays in step with
  // LayoutDataSheet.
  AY += FMetrics.PageHeader;
}

void TFormPrintDFUParameter::PaintTitle(QPainter& APainter, double AMm, double& AY)
{
  const std::pair<const char*, const std::string*> Lines[] = {{"Geräteversion:", &qrlVersion},
                                                              {"Fabriknummer:", &qrlFabrikNr},
                                                              {"Baujahr:", &qrlBaujahr},
                                                              {"Busteilnehmer:", &qrlBusteilnehmer}};
  double Y = AY;
  for (const auto& [Label, Value] : Lines)
  {
    APainter.setFont(SheetFont(10));
    APainter.drawText(MmRect(AMm, 0, Y, 40, TitleLine), Qt::AlignLeft | Qt::AlignVCenter, Txt(Label));
    APainter.setFont(SheetFont(10, true));
    APainter.drawText(MmRect(AMm, 42, Y, BodyWidth - 42, TitleLine), Qt::AlignLeft | Qt::AlignVCenter,
                      ToQString(*Value));
    Y += TitleLine;
  }
  AY += FMetrics.Title;
}

void TFormPrintDFUParameter::PaintColumnHeader(QPainter& APainter, double AMm, double& AY)
{
  APainter.setFont(SheetFont(9, true));
  // The captions take 7 mm with the rule at their foot, and the 8 mm band leaves 1 mm below the
  // rule.
  const double H = FMetrics.ColumnHeader - 1;
  HeaderCell(APainter, AMm, ColNr, AY, H, Txt("P-Nr."));
  HeaderCell(APainter, AMm, ColName, AY, H, Txt("Name"));
  HeaderCell(APainter, AMm, ColWert, AY, H, Txt("Wert"));
  HeaderCell(APainter, AMm, ColEinstellbar, AY, H, Txt("Einstellbar"));
  APainter.drawLine(QPointF(0, (AY + H) * AMm), QPointF(BodyWidth * AMm, (AY + H) * AMm));
  AY += FMetrics.ColumnHeader;
}

std::vector<double> TFormPrintDFUParameter::RowHeights(const QPaintDevice& ADevice, double AMm) const
{
  std::vector<double> Heights;
  if (FList == nullptr)
    return Heights;
  const QFont Plain = SheetFont(DetailPoints);
  const QFont Bold = SheetFont(DetailPoints, true);
  const double StepMm = LineStep(Plain, &ADevice) / AMm;
  // No row may be taller than the room of a page without the title block.
  const double Tallest = FMetrics.BodyHeight - FMetrics.PageHeader - FMetrics.ColumnHeader;
  for (int I = 0; I < FList->Count(); ++I)
  {
    const TDTarnikDfueParaListObj* Item = FList->Items(I);
    // The Einstellbar column is not measured, because its value is the single letter J or N.
    const int Lines = std::max({CellLines(QString::number(Item->Nr), Plain, &ADevice, ColNr, AMm),
                                CellLines(ToQString(Item->Bezeichnung), Plain, &ADevice, ColName, AMm),
                                CellLines(ToQString(Item->Wert), Bold, &ADevice, ColWert, AMm)});
    // Three lines with a 4 mm step give 5 + 2 × 4 = 13 mm, capped at Tallest.
    Heights.push_back(std::min(FMetrics.Row + (Lines - 1) * StepMm, Tallest));
  }
  return Heights;
}

void TFormPrintDFUParameter::PaintDetail(QPainter& APainter, double AMm, double& AY, double AHeight)
{
  const double One = FMetrics.Row;
  // DetailCell measures and paints with the painter's current font, so the font must be set before
  // each group of cells.
  APainter.setFont(SheetFont(DetailPoints));
  DetailCell(APainter, AMm, ColNr, AY, AHeight, One, ToQString(qrlParaNr));
  DetailCell(APainter, AMm, ColName, AY, AHeight, One, ToQString(qrlParaName));
  DetailCell(APainter, AMm, ColEinstellbar, AY, AHeight, One, ToQString(qrlParaEinstellbar));
  // The value is painted bold, matching the Bold font that RowHeights measures it with.
  APainter.setFont(SheetFont(DetailPoints, true));
  DetailCell(APainter, AMm, ColWert, AY, AHeight, One, ToQString(qrlParaWert));
  AY += AHeight;
}

void TFormPrintDFUParameter::PaintSummary(QPainter& APainter, double AMm, double& AY)
{
  // The signature lines stand 18 mm below the top of the summary band.
  const double Line = AY + 18;
  // Square dots of a third of a millimetre, twice that apart, sized on the paper: a pen of
  // one device pixel would print as a faint grey hairline on a high-resolution printer.
  QPen Dotted(Qt::black, SignatureDotMm * AMm, Qt::CustomDashLine, Qt::FlatCap);
  Dotted.setDashPattern({1, 2});
  APainter.save();
  APainter.setPen(Dotted);
  // The line from 0 to 80 mm is for place and date, and the line from 100 to 180 mm is for the
  // signature.
  APainter.drawLine(QPointF(0, Line * AMm), QPointF(80 * AMm, Line * AMm));
  APainter.drawLine(QPointF(100 * AMm, Line * AMm), QPointF(BodyWidth * AMm, Line * AMm));
  APainter.restore();
  APainter.setFont(SheetFont(9));
  APainter.drawText(MmRect(AMm, 0, Line + 1, 80, 6), Qt::AlignLeft | Qt::AlignTop, Txt("Ort, Datum"));
  APainter.drawText(MmRect(AMm, 100, Line + 1, 80, 6), Qt::AlignLeft | Qt::AlignTop, Txt("Unterschrift"));
  AY += FMetrics.Summary;
}
