#pragma once
// The printed parameter data sheet: every parameter of the unit in one column with the
// identification data, the print date, page numbers, the logo and signature lines, on A4
// portrait. The pages are laid out first (data_sheet_layout.h), then painted on the printer
// the technician chose (a PDF file, too).

#include "ui/print/data_sheet_layout.h"

#include <QImage>
#include <string>
#include <vector>

class QPaintDevice;
class QPainter;
class QPrinter;
class QRectF;
class TDTarnikDfueParaList;

class TFormPrintDFUParameter
{
public:
  // AList stays the caller's and must outlive the sheet. The logo is loaded here.
  TFormPrintDFUParameter(std::string AVersion, std::string AFabrikNr, std::string ABaujahr, std::string ATeilnehmer,
                         const TDTarnikDfueParaList* AList, const std::string& ALogoFile);

  // False, with AError, when the logo could not be loaded or the printer not started; then
  // nothing is printed (no page, no file).
  bool Print(QPrinter& APrinter, std::string& AError);

  // The next detail row into the row fields; False when no rows follow.
  bool QuickRepNeedData();

  // The header values and the fields of the current detail row.
  std::string qrlVersion, qrlFabrikNr, qrlBaujahr, qrlBusteilnehmer;
  std::string qrlParaNr, qrlParaName, qrlParaWert, qrlParaEinstellbar;

private:
  void PaintPageHeader(QPainter& APainter, const TDataSheetPage& APage, double AMm, double& AY);
  void PaintTitle(QPainter& APainter, double AMm, double& AY);
  void PaintColumnHeader(QPainter& APainter, double AMm, double& AY);
  void PaintDetail(QPainter& APainter, double AMm, double& AY, double AHeight);
  void PaintSummary(QPainter& APainter, double AMm, double& AY);
  // Height in millimetres of every detail row, its name and value wrapped on ADevice.
  std::vector<double> RowHeights(const QPaintDevice& ADevice, double AMm) const;

  const TDTarnikDfueParaList* FList;
  std::string FLogoFile;
  QImage FLogo;
  std::string FPrintedAt;
  int FRowCounter = 0;
  TDataSheetMetrics FMetrics;
};
