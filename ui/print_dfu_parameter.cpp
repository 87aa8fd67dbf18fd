/*
 * Paints the parameter data sheet on a printer. The constructor takes the identification values
 * and the parameter list and loads the logo; Print sets A4 portrait with margins, starts a
 * painter, stamps the print time and asks LayoutDataSheet how many rows each page holds. Each page
 * then gets a header, an optional title block, a column header, its detail rows and an optional
 * signature block. Every paint step draws at a millimetre cursor AY and advances it by the
 * matching FMetrics height. QuickRepNeedData moves one list entry at a time into the qrl row
 * fields, and FRowCounter carries the position across pages.
 */
#include "ui/print_dfu_parameter.h"

#include "device/tarnik_para_list.h"
#include "foundation/date_time.h"
#include "foundation/file_path_text.h"
#include "platform/clock.h"
#include "ui/jpeg_image.h"
#include "ui/pages.h"
#include "ui/qt_text.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace
{
constexpr double BodyWidth = 180.0; // A4 (210 mm) less the left (20 mm) and right (10 mm) margins
constexpr double LogoWidth = 35.0;
constexpr double LogoHeight = 40.0;
// Height of each of the four identification lines; 4 × 6.5 = 26 mm are drawn, but the cursor
// advances by FMetrics.Title.
constexpr double TitleLine = 6.5;

// Columns of the detail rows, in millimetres from the left margin.
struct TColumn
{
  double Left;
  double Width;
  Qt::Alignment Align;
};
// Nr spans 0–12 mm (right aligned), Name 15–85, Wert 88–156 and Einstellbar 158–180, which ends
// exactly at BodyWidth.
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

// AMm is device pixels per millimetre, so at 600 dpi (AMm ≈ 23.62) a 180 mm width becomes about
// 4252 pixels.
QRectF MmRect(double AMm, double X, double Y, double W, double H)
{
  return QRectF(X * AMm, Y * AMm, W * AMm, H * AMm);
}

// One line of text in a column, cut with an ellipsis where it would run into the next one.
void Cell(QPainter& APainter, double AMm, const TColumn& ACol, double AY, double AHeight, const QString& AText)
{
  const QRectF Rect = MmRect(AMm, ACol.Left, AY, ACol.Width, AHeight);
  // The cut is measured with the painter's current font, so the font must be set before each call.
  const QString Shown = QFontMetricsF(APainter.font()).elidedText(AText, Qt::ElideRight, Rect.width());
  APainter.drawText(Rect, static_cast<int>(ACol.Align | Qt::AlignVCenter | Qt::TextSingleLine), Shown);
}
} // namespace

TFormPrintDFUParameter::TFormPrintDFUParameter(std::string AVersion, std::string AFabrikNr, std::string ABaujahr,
                                               std::string ATeilnehmer, const TDTarnikDfueParaList* AList,
                                               const std::string& ALogoFile)
    : qrlVersion(std::move(AVersion)), qrlFabrikNr(std::move(AFabrikNr)), qrlBaujahr(std::move(ABaujahr)),
      qrlBusteilnehmer(std::move(ATeilnehmer)), FList(AList), FLogoFile(ALogoFile), FLogo(LoadJpegImage(ALogoFile))
{
  FRowCounter = 0;
}

bool TFormPrintDFUParameter::QuickRepNeedData()
{
  // A null list or an exhausted list ends the rows; the counter advances only when a row is
  // delivered.
  if (FList == nullptr || FRowCounter >= FList->Count())
    return false;
  const TDTarnikDfueParaListObj* Item = FList->Items(FRowCounter);
  qrlParaNr = std::to_string(Item->Nr);
  qrlParaName = Item->Bezeichnung;
  qrlParaWert = Item->Wert;
  qrlParaEinstellbar = Item->Aenderbar ? "J" : "N";
  ++FRowCounter;
  return true;
}

bool TFormPrintDFUParameter::Print(QPrinter& APrinter, std::string& AError)
{
  AError.clear();
  // The logo is checked before the printer is touched, so a failed load opens no page and writes
  // no file.
  if (FLogo.isNull())
  {
    AError = "Das Logo \"" + PathAsText(FLogoFile) + "\" konnte nicht geladen werden. Das Datenblatt wird nicht gedruckt.";
    return false;
  }
  // The margins are left 20, top 20, right 10 and bottom 10 mm. Without full-page mode, painter
  // coordinate 0 is the top-left margin corner.
  APrinter.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 10, 10),
                                     QPageLayout::Millimeter));
  APrinter.setFullPage(false);
  QPainter Painter;
  if (!Painter.begin(&APrinter))
  {
    AError = "Der Drucker konnte nicht gestartet werden. Das Datenblatt wurde nicht gedruckt.";
    return false;
  }
  // Stamped once per print, so every page shows the same time.
  FPrintedAt = FormatDateTime("dd/mm/yyyy hh:nn:ss", Clock().Now());
  // The reset lets a second Print start again at the first parameter.
  FRowCounter = 0;
  // For example, 1200 dpi gives 1200 / 25.4 ≈ 47.24 pixels per millimetre.
  const double Mm = APrinter.resolution() / 25.4;
  const std::vector<TDataSheetPage> Pages = LayoutDataSheet(FList != nullptr ? FList->Count() : 0, FMetrics);
  for (const TDataSheetPage& Page : Pages)
  {
    // Beginning the painter already opened the first page; each later page needs its own.
    if (Page.Number > 1)
      APrinter.newPage();
    double Y = 0;
    PaintPageHeader(Painter, Page, Mm, Y);
    if (Page.Title)
      PaintTitle(Painter, Mm, Y);
    PaintColumnHeader(Painter, Mm, Y);
    // Rows are taken in list order across pages. A page stops at its RowCount or when the list
    // runs out, whichever comes first.
    for (int Row = 0; Row < Page.RowCount && QuickRepNeedData(); ++Row)
      PaintDetail(Painter, Mm, Y);
    if (Page.Summary)
      PaintSummary(Painter, Mm, Y);
  }
  // A false result from end means the output could not be completed, even though every page was
  // painted.
  if (!Painter.end())
  {
    AError = "Das Datenblatt konnte nicht vollständig gedruckt werden.";
    return false;
  }
  return true;
}

void TFormPrintDFUParameter::PaintPageHeader(QPainter& APainter, const TDataSheetPage& APage, double AMm, double& AY)
{
  // The logo fits a 35 × 40 mm box with its aspect kept; a 400 × 200 pixel logo becomes 35 × 17.5
  // mm.
  const QSizeF Logo = QSizeF(FLogo.size()).scaled(LogoWidth * AMm, LogoHeight * AMm, Qt::KeepAspectRatio);
  APainter.drawImage(QRectF(QPointF(0, AY * AMm), Logo), FLogo);
  APainter.setFont(SheetFont(18, true));
  // The heading is centred between 40 and 140 mm, leaving the logo's width plus 5 mm free on each
  // side.
  APainter.drawText(MmRect(AMm, LogoWidth + 5, AY + 10, BodyWidth - 2 * (LogoWidth + 5), 12), Qt::AlignCenter,
                    Txt("Parameter-Datenblatt"));
  // The date line sits 3 mm below the logo box, and the rule 7 mm below that line.
  const double Line = AY + LogoHeight + 3;
  APainter.setFont(SheetFont(9));
  APainter.drawText(MmRect(AMm, 0, Line, 120, 6), Qt::AlignLeft | Qt::AlignVCenter,
                    Txt("Gedruckt am: ") + ToQString(FPrintedAt));
  APainter.drawText(MmRect(AMm, BodyWidth - 40, Line, 40, 6), Qt::AlignRight | Qt::AlignVCenter,
                    Txt("Seite ") + QString::number(APage.Number));
  APainter.drawLine(QPointF(0, (Line + 7) * AMm), QPointF(BodyWidth * AMm, (Line + 7) * AMm));
  // The cursor advances by the metric, not by what was drawn, so the pages only match the layout
  // while the metrics match these drawings.
  AY += FMetrics.PageHeader;
}

void TFormPrintDFUParameter::PaintTitle(QPainter& APainter, double AMm, double& AY)
{
  // The entries point at the members, so each print shows their current values.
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
  // One millimetre less than the band, so the rule lies 1 mm above the first row.
  const double H = FMetrics.ColumnHeader - 1;
  Cell(APainter, AMm, ColNr, AY, H, Txt("P-Nr."));
  Cell(APainter, AMm, ColName, AY, H, Txt("Name"));
  Cell(APainter, AMm, ColWert, AY, H, Txt("Wert"));
  Cell(APainter, AMm, ColEinstellbar, AY, H, Txt("Einstellbar"));
  APainter.drawLine(QPointF(0, (AY + H) * AMm), QPointF(BodyWidth * AMm, (AY + H) * AMm));
  AY += FMetrics.ColumnHeader;
}

void TFormPrintDFUParameter::PaintDetail(QPainter& APainter, double AMm, double& AY)
{
  const double H = FMetrics.Row;
  APainter.setFont(SheetFont(9));
  Cell(APainter, AMm, ColNr, AY, H, ToQString(qrlParaNr));
  Cell(APainter, AMm, ColName, AY, H, ToQString(qrlParaName));
  // The value is painted last because it alone is bold.
  Cell(APainter, AMm, ColEinstellbar, AY, H, ToQString(qrlParaEinstellbar));
  APainter.setFont(SheetFont(9, true));
  Cell(APainter, AMm, ColWert, AY, H, ToQString(qrlParaWert));
  AY += H;
}

void TFormPrintDFUParameter::PaintSummary(QPainter& APainter, double AMm, double& AY)
{
  // The signature lines lie 18 mm below the last row; save and restore drop the dotted pen again
  // afterwards.
  const double Line = AY + 18;
  QPen Dotted = APainter.pen();
  Dotted.setStyle(Qt::DotLine);
  APainter.save();
  APainter.setPen(Dotted);
  APainter.drawLine(QPointF(0, Line * AMm), QPointF(80 * AMm, Line * AMm));
  APainter.drawLine(QPointF(100 * AMm, Line * AMm), QPointF(BodyWidth * AMm, Line * AMm));
  APainter.restore();
  APainter.setFont(SheetFont(9));
  APainter.drawText(MmRect(AMm, 0, Line + 1, 80, 6), Qt::AlignLeft | Qt::AlignTop, Txt("Ort, Datum"));
  APainter.drawText(MmRect(AMm, 100, Line + 1, 80, 6), Qt::AlignLeft | Qt::AlignTop, Txt("Unterschrift"));
  AY += FMetrics.Summary;
}
