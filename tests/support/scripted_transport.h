#pragma once
// A transport for tests of the exchange engine: the five line primitives play a script
// instead of a line. Each telegram sent takes the next queued answer (or asks the
// Responder); an answer is a list of steps, each due a gap after the one before (the
// first a gap after the send), on the program clock, so a TVirtualClock runs long gaps
// and time-outs in milliseconds. Steps deliver a piece of data, drop the line or abort.

#include "link/comm_obj.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct TScriptStep
{
  enum TKind { Data, DropLine, Abort };
  TKind Kind = Data;
  int64_t GapMs = 0;
  std::string Bytes; // Data: the piece
  int32_t Code = 0;  // Abort: the abort code the line reports
  // Runs when the step is delivered (for example to spoil the spool file meanwhile).
  std::function<void()> Action;

  static TScriptStep Piece(int64_t GapMs, std::string Bytes, std::function<void()> Action = {})
  {
    TScriptStep S;
    S.GapMs = GapMs;
    S.Bytes = std::move(Bytes);
    S.Action = std::move(Action);
    return S;
  }
  static TScriptStep Drop(int64_t GapMs)
  {
    TScriptStep S;
    S.Kind = DropLine;
    S.GapMs = GapMs;
    return S;
  }
  static TScriptStep AbortLine(int64_t GapMs, int32_t Code)
  {
    TScriptStep S;
    S.Kind = Abort;
    S.GapMs = GapMs;
    S.Code = Code;
    return S;
  }
};

using TScript = std::vector<TScriptStep>;

class TScriptedTransport : public TDSfGCommObj
{
public:
  explicit TScriptedTransport(const std::string& SpoolDir = std::string(), TComLogFile* ComLog = nullptr,
                              const std::string& Prefix = std::string());

  // The answer to the next telegram sent (queued answers are used in order).
  void QueueAnswer(TScript Answer);
  // Starts a script now, after the steps still waiting (without a send: for listening
  // exchanges; a send plays its answer the same way).
  void Play(const TScript& Script);
  // Asked for an answer when no queued answer is left; may return an empty script.
  std::function<TScript(const std::string& Telegram)> Responder;

  // What the engine did.
  std::vector<std::string> Sent;          // every telegram Send was given
  std::vector<int32_t> SentTimeouts;      // the idle time-out of the exchange each one began
  std::vector<uint32_t> FixedLenRequests; // MaxLen of every Receive with FixedLen set
  std::vector<std::string> Handled;       // telegrams passed to HandleTelegram
  int ClearInputCalls = 0;
  int GetAbortStatusCalls = 0;
  bool LastAbortConnLost = false;         // the ConnLost that GetAbortStatus was given

  bool SendResult = true; // what Send reports
  bool LineGone = false;  // set by a DropLine step; CheckConnection fails from then on
  // Status a lost line reports (the TCP/IP pair by default).
  int32_t LostGroup = 11;
  int32_t LostCode = 8;
  // Steps still waiting.
  size_t PendingSteps() const { return FSteps.size(); }

  // Line primitives.
  bool Send(const std::string& Text) override;
  void Receive(bool FixedLen, uint32_t MaxLen, std::string& Data) override;
  bool CheckConnection(TRueckgabe& Status) override;
  void ClearInput() override;
  // As the modem and TCP/IP transports: a status already filled by a failed connection
  // check is left alone; otherwise (3, AbortCode) with the answer emptied.
  void GetAbortStatus(bool ConnLost, TRueckgabe& Status) override;
  void HandleTelegram(const std::string& Telegram, char CmdChar) override;
  // The TCP/IP transport's figures, as its lost-line status.
  int64_t TransferAllowanceMs() const override { return 120000; }
  int64_t QuietGapMs() const override { return 1000; }

  // Exposes the engine's protected helpers to tests.
  using TCommObj::AnswerKind;
  using TCommObj::GetTelegramCode;

private:
  struct TDue
  {
    int64_t At;
    TScriptStep Step;
  };
  std::deque<TDue> FSteps;
  std::deque<TScript> FAnswers;
  // Runs line events (drop, abort) at the front that are due.
  void RunDueLineEvents();
};
