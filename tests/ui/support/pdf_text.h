#pragma once
// The text of a PDF file, page by page, as poppler-utils' pdftotext extracts it.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cctype>
#include <vector>

// One entry per page; empty when pdftotext is missing or the file is no PDF (the caller's
// page-count check then fails and says so).
inline QStringList PdfPages(const QString& APdfFile)
{
  QProcess Process;
  Process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), APdfFile, QStringLiteral("-")});
  if (!Process.waitForFinished(30000) || Process.exitCode() != 0)
    return {};
  QStringList Pages = QString::fromUtf8(Process.readAllStandardOutput()).split(QLatin1Char('\f'));
  // pdftotext ends the last page with a form feed too.
  if (!Pages.isEmpty() && Pages.last().trimmed().isEmpty())
    Pages.removeLast();
  return Pages;
}

// One word of a PDF page with its box in points from the page's top left, as pdftotext's
// -bbox output gives it.
struct TPdfWord
{
  int Page = 0; // from 0
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  QString Text;
};

// Every word of the file, page by page in reading order; empty when pdftotext is missing.
inline std::vector<TPdfWord> PdfWords(const QString& APdfFile)
{
  QProcess Process;
  Process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), APdfFile, QStringLiteral("-")});
  if (!Process.waitForFinished(30000) || Process.exitCode() != 0)
    return {};
  const QString Html = QString::fromUtf8(Process.readAllStandardOutput());
  static const QRegularExpression Pattern(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  std::vector<TPdfWord> Words;
  int Page = -1;
  for (auto It = Pattern.globalMatch(Html); It.hasNext();)
  {
    const QRegularExpressionMatch M = It.next();
    if (M.captured(0).startsWith(QStringLiteral("<page ")))
    {
      ++Page;
      continue;
    }
    TPdfWord W;
    W.Page = Page;
    W.XMin = M.captured(1).toDouble();
    W.YMin = M.captured(2).toDouble();
    W.XMax = M.captured(3).toDouble();
    W.YMax = M.captured(4).toDouble();
    W.Text = M.captured(5);
    W.Text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    Words.push_back(W);
  }
  return Words;
}

// A page rendered by poppler's pdftoppm as 8-bit grey, row by row (0 black, 255 white).
struct TPdfRaster
{
  int Width = 0, Height = 0;
  std::vector<unsigned char> Pixels;
  int At(int AX, int AY) const { return Pixels[static_cast<size_t>(AY) * static_cast<size_t>(Width) + static_cast<size_t>(AX)]; }
};

// APage (from 1) at ADpi; Width 0 when pdftoppm is missing or fails.
inline TPdfRaster PdfRaster(const QString& APdfFile, int APage, int ADpi)
{
  TPdfRaster R;
  QProcess Process;
  Process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(ADpi),
                                             QStringLiteral("-f"), QString::number(APage), QStringLiteral("-l"),
                                             QString::number(APage), APdfFile});
  if (!Process.waitForFinished(60000) || Process.exitCode() != 0)
    return R;
  const QByteArray Pgm = Process.readAllStandardOutput();
  // "P5" width height maxval, each after white space, then one white space and the pixels.
  QList<QByteArray> Head;
  qsizetype At = 0;
  while (Head.size() < 4 && At < Pgm.size())
  {
    while (At < Pgm.size() && std::isspace(static_cast<unsigned char>(Pgm[At])))
      ++At;
    const qsizetype Start = At;
    while (At < Pgm.size() && !std::isspace(static_cast<unsigned char>(Pgm[At])))
      ++At;
    Head << Pgm.mid(Start, At - Start);
  }
  ++At;
  if (Head.size() < 4 || Head[0] != "P5" || Head[3] != "255")
    return R;
  R.Width = Head[1].toInt();
  R.Height = Head[2].toInt();
  const size_t Size = static_cast<size_t>(R.Width) * static_cast<size_t>(R.Height);
  if (R.Width <= 0 || R.Height <= 0 || static_cast<size_t>(Pgm.size() - At) < Size)
    return {};
  R.Pixels.assign(Pgm.constData() + At, Pgm.constData() + At + static_cast<qsizetype>(Size));
  return R;
}
