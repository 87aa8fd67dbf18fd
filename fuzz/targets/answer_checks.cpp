// The judges of the unit's answers and of the boot loader's, and the block check: any bytes
// give a verdict whose result agrees with its status pair.

#include "fuzz/fuzz_target.h"
#include "link/answer_checks.h"

PENDRIX_FUZZ_TARGET(answer_checks)
{
  TFuzzInput In(Input);
  const bool DfueMode = In.Flag();
  const uint8_t Start = In.Byte();
  const std::string Answer = In.Rest();

  int32_t Group = -1, Code = -1;
  bool Ok = ValidDSfGDfueAnswer(DfueMode, Answer, Group, Code);
  FuzzCheck(Ok == (Group == 0 && Code == 0), "answer check: result and status pair disagree");
  FuzzCheck(Ok || Group == 15, "answer check: a refusal outside group 15");

  std::string Baud = "x";
  Ok = CheckFirmwareStartAnswer(Answer, Group, Code, Baud);
  FuzzCheck(Ok == (Group == 0 && Code == 0), "start answer: result and status pair disagree");
  FuzzCheck(Ok ? Baud.size() == 1 : Baud.empty(), "start answer: baud character");

  Ok = CheckFirmwareRecordAnswer(Answer, Group, Code);
  FuzzCheck(Ok == (Group == 0 && Code == 0), "record answer: result and status pair disagree");
  Ok = CheckFirmwareEndAnswer(Answer, Group, Code);
  FuzzCheck(Ok == (Group == 0 && Code == 0), "end answer: result and status pair disagree");

  const std::string Check = ByteToCheckChars(CalcBlockCheck(Start, Answer));
  FuzzCheck(Check.size() == 2 && Check[0] >= 32 && Check[0] < 48 && Check[1] >= 32 && Check[1] < 48,
            "block check characters out of range");
}
