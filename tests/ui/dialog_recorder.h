#pragma once
// Answers the window's message boxes in place of a person and keeps what was shown.

#include "ui/dialog_service.h"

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
  }
  ~TDialogRecorder()
  {
    TDialogService::SetAnswerer({});
    TDialogService::SetBeeper({});
  }
  TDialogRecorder(const TDialogRecorder&) = delete;
  TDialogRecorder& operator=(const TDialogRecorder&) = delete;

  // The next boxes are closed with these buttons; afterwards the first button of a box.
  void QueueAnswer(TMsgResult AResult) { FAnswers.push_back(AResult); }
  QStringList Texts() const
  {
    QStringList Result;
    for (const TMessageRequest& Request : Shown)
      Result << Request.Text;
    return Result;
  }

  std::vector<TMessageRequest> Shown;
  int Beeps = 0;

private:
  TMsgResult Answer(const TMessageRequest& ARequest)
  {
    Shown.push_back(ARequest);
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
};
