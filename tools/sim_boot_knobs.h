#pragma once
// What a test can make the simulated unit's boot loader and firmware do (part of TSimKnobs).

#include <string>
#include <utility>
#include <vector>

struct TSimBootKnobs
{
  // Fourth character of the answer to the start command on the direct line: '0' keeps the
  // rate, '1'..'5' switch to 9600..115200 baud. Over TCP/IP and modem the unit answers '0'.
  char BaudCode = '0';
  // Non-zero: the start command is refused with "1F!" and this character.
  char StartRefusal = 0;
  // The probe "?" goes unanswered this many times before the boot loader answers it.
  int SilentProbes = 0;
  // Record number (1 = the first record after the probe, address and data records counted
  // alike) that gets RecordAnswer (NAK, CAN, ENQ, "X", anything) instead of ACK,
  // RecordAnswerCount times in a row.
  int AnswerAtRecord = 0;
  std::string RecordAnswer;
  int RecordAnswerCount = 1;
  // Last character of the answer to "END": 'r' flashed, 'E' or 'P' failures, anything else.
  char EndAnswer = 'r';
  // After the restart on the direct line the unit writes its memory test for this long (ms
  // of real time); 0: it stays silent.
  int MemTestMs = 0;
  // Parameters the new firmware comes up with (number, value): what the restore must mend.
  std::vector<std::pair<int, std::string>> ValuesAfterRestart;
  // Parameters the new firmware no longer has; or none at all (its "sb" answers "b" alone).
  std::vector<int> DroppedAfterRestart;
  bool NoParametersAfterRestart = false;
};
