/*
 * Plays scripted answers in place of a line for the exchange engine. Each Send logs the telegram
 * and schedules, as timed steps on the program clock, the next queued answer or else the
 * Responder's script. Receive hands out due data pieces, cut to MaxLen when a fixed length is
 * asked. Drop and abort steps take effect once they are due, in Receive or CheckConnection.
 */
#include "tests/support/scripted_transport.h"

#include "platform/clock.h"

TScriptedTransport::TScriptedTransport(const std::string& SpoolDir, TComLogFile* ComLog, const std::string& Prefix)
  : TDSfGCommObj(SpoolDir, ComLog)
{
  this->Prefix = Prefix;
}

void TScriptedTransport::QueueAnswer(TScript Answer)
{
  FAnswers.push_back(std::move(Answer));
}

void TScriptedTransport::Play(const TScript& Script)
{
  int64_t At = Clock().MonotonicMs();
  // A new script starts after the last waiting step if that step lies in the future, so two
  // scripts play one after the other instead of interleaving.
  if (!FSteps.empty() && FSteps.back().At > At)
    At = FSteps.back().At;
  for (const TScriptStep& S : Script)
  {
    At += S.GapMs;
    FSteps.push_back(TDue{At, S});
  }
}

bool TScriptedTransport::Send(const std::string& Text)
{
  Sent.push_back(Text);
  SentTimeouts.push_back(Timeout);
  if (!FAnswers.empty())
  {
    TScript A = std::move(FAnswers.front());
    FAnswers.pop_front();
    Play(A);
  }
  else if (Responder)
    Play(Responder(Text));
  return SendResult;
}

void TScriptedTransport::RunDueLineEvents()
{
  const int64_t Now = Clock().MonotonicMs();
  // Stops at the first Data step even when later line events are due, so an event behind unread
  // data waits until that data is taken.
  while (!FSteps.empty() && FSteps.front().At <= Now && FSteps.front().Step.Kind != TScriptStep::Data)
  {
    TScriptStep S = std::move(FSteps.front().Step);
    FSteps.pop_front();
    if (S.Action)
      S.Action();
    if (S.Kind == TScriptStep::DropLine)
      LineGone = true;
    else
      AbortCode = S.Code;
  }
}

void TScriptedTransport::Receive(bool FixedLen, uint32_t MaxLen, std::string& Data)
{
  Data.clear();
  if (FixedLen)
    FixedLenRequests.push_back(MaxLen);
  RunDueLineEvents();
  if (FSteps.empty() || FSteps.front().At > Clock().MonotonicMs())
    return;
  TDue& Front = FSteps.front();
  if (Front.Step.Kind != TScriptStep::Data)
    return;
  if (Front.Step.Action)
  {
    // The action is moved out and cleared first, so it runs once even when the piece is handed out
    // over several fixed-length calls.
    auto Action = std::move(Front.Step.Action);
    Front.Step.Action = nullptr;
    Action();
  }
  if (FixedLen && Front.Step.Bytes.size() > MaxLen)
  {
    // The rest stays on the line for the next call.
    Data = Front.Step.Bytes.substr(0, MaxLen);
    Front.Step.Bytes.erase(0, MaxLen);
    return;
  }
  Data = std::move(Front.Step.Bytes);
  FSteps.pop_front();
}

bool TScriptedTransport::CheckConnection(TRueckgabe& Status)
{
  RunDueLineEvents();
  if (!LineGone)
    return true;
  SetErrorStatus(Status, LostGroup, LostCode);
  return false;
}

void TScriptedTransport::ClearInput()
{
  ++ClearInputCalls;
}

void TScriptedTransport::GetAbortStatus(bool ConnLost, TRueckgabe& Status)
{
  ++GetAbortStatusCalls;
  LastAbortConnLost = ConnLost;
  if (ConnLost)
    return;
  SetErrorStatus(Status, 3, AbortCode);
}

void TScriptedTransport::HandleTelegram(const std::string& Telegram, char CmdChar)
{
  if (CmdChar == 'g')
    Handled.push_back(Telegram);
}
