// Parameter files ".par" as a technician may hand them over: whatever the file holds is read
// as it stands, parsed offline, and written back byte for byte.
// fuzz-seeds: data/*.par

#include "device/par_file.h"
#include "device/parameter_telegram.h"
#include "fuzz/fuzz_target.h"

PENDRIX_FUZZ_TARGET(par_file)
{
  const std::string File = WriteFuzzFile("case.par", Input);
  std::string Text = "x";
  const bool Read = ReadParFile(File, Text);
  FuzzCheck(Read == !Input.empty(), "par file: an ordinary file read wrongly");
  if (!Read)
    return;
  FuzzCheck(Text == Input, "par file: read other bytes than the file holds");

  TDTarnikDfueParaList List;
  std::string Type;
  ParseParameterTelegram(List, Text, true, FuzzDefinitionDir(), std::string(), std::string(), Type);

  const std::string Copy = FuzzDir() + "copy.par";
  FuzzCheck(WriteParFile(Copy, Text), "par file: write refused");
  std::string Back;
  FuzzCheck(ReadParFile(Copy, Back) && Back == Text, "par file: written file reads back differently");
}
