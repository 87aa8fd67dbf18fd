#pragma once
// Answers the window's message boxes in place of a person and keeps what was shown.

#include "ui/shared/dialog_service.h"

#include <QApplication>
#include <QCursor>
#include <QPrinter>
#include <QStringList>
#include <deque>
#include <vector>

class TDialogRecorder
{
public:
  TDialogRecorder()
  {
    TDialogService::SetAnswerer([this](const TMessageRequest& ARequest) { return Answer(ARequest); });
    TDialogService::SetBeeper([this] { ++Beeps; });
    TDialogService::SetFileAnswerer(
        [this](TFileDialogRequest& ARequest)
        {
          FileRequests.push_back(ARequest);
          if (FFileAnswers.empty())
            return false;
          const QString Answer = FFileAnswers.front();
          FFileAnswers.pop_front();
          if (ARequest.Kind == TFileDialogRequest::FolderChoice)
            ARequest.Folder = Answer;
          else
            ARequest.FileName = Answer;
          return true;
        });
    TDialogService::SetPrinterAnswerer(
        [this](QPrinter& APrinter)
        {
          ++PrinterRequests;
          if (FPrinterFiles.empty())
            return false;
          APrinter.setOutputFormat(QPrinter::PdfFormat);
          APrinter.setOutputFileName(FPrinterFiles.front());
          FPrinterFiles.pop_front();
          return true;
        });
  }
  ~TDialogRecorder()
  {
    TDialogService::SetAnswerer({});
    TDialogService::SetBeeper({});
    TDialogService::SetFileAnswerer({});
    TDialogService::SetPrinterAnswerer({});
  }
  TDialogRecorder(const TDialogRecorder&) = delete;
  TDialogRecorder& operator=(const TDialogRecorder&) = delete;

  // The next boxes are closed with these buttons; afterwards the first button of a box.
  void QueueAnswer(TMsgResult AResult) { FAnswers.push_back(AResult); }
  // The next file or folder dialogs choose these; with none queued a dialog is cancelled.
  void QueueFileChoice(const QString& AChoice) { FFileAnswers.push_back(AChoice); }
  // The next printer dialogs print to these PDF files; with none queued a dialog is cancelled.
  void QueuePrinterFile(const QString& APdfFile) { FPrinterFiles.push_back(APdfFile); }
  QStringList Texts() const
  {
    QStringList Result;
    for (const TMessageRequest& Request : Shown)
      Result << Request.Text;
    return Result;
  }

  std::vector<TMessageRequest> Shown;
  std::vector<TFileDialogRequest> FileRequests;
  int Beeps = 0;
  int BoxesUnderHourglass = 0; // boxes shown while the hourglass was the cursor
  int PrinterRequests = 0;

private:
  TMsgResult Answer(const TMessageRequest& ARequest)
  {
    Shown.push_back(ARequest);
    const QCursor* Cursor = QApplication::overrideCursor();
    if (Cursor != nullptr && Cursor->shape() == Qt::WaitCursor)
      ++BoxesUnderHourglass;
    if (!FAnswers.empty())
    {
      const TMsgResult Result = FAnswers.front();
      FAnswers.pop_front();
      return Result;
    }
    switch (ARequest.Buttons)
    {
    case TMsgButtons::Ok:
    case TMsgButtons::OkAbbrechen: return TMsgResult::Ok;
    case TMsgButtons::JaNein: return TMsgResult::Ja;
    case TMsgButtons::Abbrechen: return TMsgResult::Abbrechen;
    }
    return TMsgResult::None;
  }

  std::deque<TMsgResult> FAnswers;
  std::deque<QString> FFileAnswers;
  std::deque<QString> FPrinterFiles;
};
