// The parameter list page with 2,000 parameters, measured.
//
// 1. Filling the list view from a stored parameter answer of 2,000 parameters (parse with
//    the shipped definition file, one row object per row, values padded), set against the
//    parse alone (which looks every parameter up in the definitions and lets the window work
//    between the definitions compared), and against the least any fill costs: the same 2,000
//    rows of three texts put into a bare list view.
// 2. Printing the data sheet of 2,000 rows to a PDF file (layout, bands, logo on every page,
//    wrapped cells), set against the same rows drawn as plain text lines on the same pages.
//
// Plain program: bench_parameter_list [rounds] [sheet.pdf]   (prints its figures; run with
// QT_QPA_PLATFORM=offscreen or on a desktop; a PDF name keeps the printed sheet)

#include "bench/bench_timing.h"
#include "device/device_access.h"
#include "device/tarnik_para_list.h"
#include "foundation/control_chars.h"
#include "foundation/program_files.h"
#include "ui/print/data_sheet_layout.h"
#include "ui/window/main_window.h"
#include "ui/pages/parameter_list/parameter_list_page.h"
#include "ui/window/pendrix_application.h"
#include "ui/print/data_sheet_print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
constexpr int ParameterCount = 2000;

// An "sa" answer: number, name, attribute, changeable, value.
std::string ListAnswer()
{
  std::string T = std::string(1, STX) + "a";
  for (int Nr = 1; Nr <= ParameterCount; ++Nr)
  {
    char Record[96];
    std::snprintf(Record, sizeof(Record), "%04d%cParameter %d%cS%c%s%cWert %05d", Nr, RS, Nr, RS, RS,
                  Nr % 3 == 0 ? "N" : "J", RS, Nr);
    if (Nr > 1)
      T += US;
    T += Record;
  }
  return T + ETX;
}

void Report(const char* AWhat, double AMs, const char* ABaseline, double ABaseMs)
{
  std::printf("%-44s %8.1f ms   %-40s %8.1f ms   Verhältnis %5.2f\n", AWhat, AMs, ABaseline, ABaseMs,
              ABaseMs > 0 ? AMs / ABaseMs : 0.0);
}

void PdfPrinter(QPrinter& APrinter, const QString& AFile)
{
  APrinter.setOutputFormat(QPrinter::PdfFormat);
  APrinter.setOutputFileName(AFile);
}

// The baseline sheet: the same rows as plain text lines, page by page, nothing else.
void PrintPlainRows(const TDTarnikDfueParaList& AList, const QString& AFile)
{
  QPrinter Printer(QPrinter::HighResolution);
  PdfPrinter(Printer, AFile);
  Printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 10, 10),
                                    QPageLayout::Millimeter));
  QPainter Painter(&Printer);
  QFont Font(QStringLiteral("Arial"));
  Font.setPointSizeF(9);
  Painter.setFont(Font);
  const double Mm = Printer.resolution() / 25.4;
  int Row = 0;
  for (const TDataSheetPage& Page : LayoutDataSheet(AList.Count()))
  {
    if (Page.Number > 1)
      Printer.newPage();
    for (int I = 0; I < Page.RowCount; ++I, ++Row)
    {
      const TDTarnikDfueParaListObj* Item = AList.Items(Row);
      const QString Line = QString::number(Item->Nr) + QLatin1Char(' ') + QString::fromLatin1(Item->Bezeichnung) +
                           QLatin1Char(' ') + QString::fromLatin1(Item->Wert) + (Item->Aenderbar ? " J" : " N");
      Painter.drawText(QPointF(0, (80 + I * 5) * Mm), Line);
    }
  }
}
} // namespace

int main(int argc, char** argv)
{
  TPendrixApplication App(argc, argv);
  const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir Dir;
  const std::string IniFile = Dir.filePath(QStringLiteral("pendrix.ini")).toStdString();

  TFormMainPendrix Window({}, IniFile);
  Window.FDevice->FAnswerSa = ListAnswer();
  TDTarnikDfueParaList Parsed;
  Window.FDevice->ParseParameterTelegram(Parsed, {}, false);
  if (Parsed.Count() != ParameterCount)
  {
    std::fprintf(stderr, "Parametertelegramm nicht gelesen (%d Parameter)\n", Parsed.Count());
    return 1;
  }

  const double FillMs = MedianMs(Rounds, [&] { Window.FParameterList->FillParameterListView({}, false); });
  QTreeWidget Bare;
  Bare.setColumnCount(3);
  const double BareMs = MedianMs(Rounds,
                                 [&]
                                 {
                                   Bare.clear();
                                   QList<QTreeWidgetItem*> Items;
                                   for (int I = 0; I < Parsed.Count(); ++I)
                                   {
                                     const TDTarnikDfueParaListObj* P = Parsed.Items(I);
                                     Items.append(new QTreeWidgetItem(QStringList{
                                         QString::number(P->Nr), QString::fromLatin1(P->Wert),
                                         QString::fromLatin1(P->Bezeichnung)}));
                                   }
                                   Bare.addTopLevelItems(Items);
                                 });
  const double ParseMs = MedianMs(Rounds,
                                  [&]
                                  {
                                    TDTarnikDfueParaList List;
                                    Window.FDevice->ParseParameterTelegram(List, {}, false);
                                  });
  Report("Liste füllen, 2.000 Parameter:", FillMs, "Basis: nur Parametertelegramm lesen:", ParseMs);
  Report("Liste füllen, 2.000 Parameter:", FillMs, "Basis: 2.000 Zeilen in leere Liste:", BareMs);

  const QString Sheet = argc > 2 ? QString::fromLocal8Bit(argv[2]) : Dir.filePath(QStringLiteral("blatt.pdf"));
  std::string Error;
  const double PrintMs = MedianMs(Rounds,
                                  [&]
                                  {
                                    TFormPrintDFUParameter Form("V2.31", "4711", "2024", "ACFW", &Parsed,
                                                                ProgramDir() + "Logo.jpg");
                                    QPrinter Printer(QPrinter::HighResolution);
                                    PdfPrinter(Printer, Sheet);
                                    if (!Form.Print(Printer, Error))
                                      std::fprintf(stderr, "%s\n", Error.c_str());
                                  });
  const double PlainMs =
      MedianMs(Rounds, [&] { PrintPlainRows(Parsed, Dir.filePath(QStringLiteral("zeilen.pdf"))); });
  Report("Datenblatt drucken (PDF), 2.000 Zeilen:", PrintMs, "Basis: 2.000 Textzeilen als PDF:", PlainMs);
  return 0;
}
