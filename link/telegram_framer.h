#pragma once
// One answer is one telegram. An exchange that waits for ETX-ended telegrams takes from the
// line only the answer from its STX to its expected ETX: bytes before the first STX belong
// to no answer (the rest of an earlier one, a unit that talked while the command went out),
// and an ETX among them ends nothing; what comes after the expected ETX is no part of the
// answer either. The framer walks the pieces as they arrive and says which bytes are whose.
// It cannot tell an unasked telegram from the answer: a whole telegram that the unit sends on
// its own after the line has settled, or an answer that comes after its own command's
// time-out, begins the next command's answer (the protocol carries no sequence number). The
// exchange drops a whole telegram whose first letter its caller has ruled out (AnswerHead).

#include <cstddef>
#include <cstdint>
#include <string>

class TTelegramFramer
{
public:
  // AEndCount: the answer ends at the AEndCount-th ETX counted from its STX (at least 1).
  explicit TTelegramFramer(int32_t AEndCount);

  // Where the answer's bytes begin in APiece: 0 once the answer has begun; before that the
  // place of the piece's first STX (which begins it), or the piece's length when it holds
  // none (every byte of it belongs to no answer).
  size_t StartIn(const std::string& APiece);
  // Where the answer's bytes end in APiece, from AFrom on: just after its expected ETX, or
  // the piece's end while that has not come. Counts the ETXs it walks past; Complete()
  // tells once the expected one was among them.
  size_t EndIn(const std::string& APiece, size_t AFrom);
  bool Complete() const { return FEtxSeen >= FEndCount; }
  // The answer's STX has come: from then on its bytes, not the noise before it, count.
  bool Begun() const { return FStarted; }

  // A new answer begins: the telegrams of a data answer were handed on and the exchange
  // listens for the next. (A framed exchange never sends its telegram again: only the block-
  // check protocol repeats, and it has its own end rule.)
  void Restart();

private:
  int64_t FEndCount;
  int64_t FEtxSeen = 0;
  bool FStarted = false;
};
