#pragma once
// The text of a PDF file, page by page, as poppler-utils' pdftotext extracts it.

#include <QProcess>
#include <QStringList>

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
