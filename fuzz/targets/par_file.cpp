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

  // Taken for use only as a whole telegram, an STX and after it an ETX; otherwise untouched.
  std::string Loaded = "x";
  const TParFileContent Content = LoadParFile(File, Loaded);
  const size_t Start = Input.find('\x02');
  const bool Whole = Start != std::string::npos && Input.find('\x03', Start + 1) != std::string::npos;
  FuzzCheck(Content == (Whole ? TParFileContent::Telegram : TParFileContent::NoTelegram),
            "par file: whole telegram judged wrongly");
  FuzzCheck(Loaded == (Whole ? Input : std::string("x")), "par file: loaded other bytes than a whole telegram");

  TDTarnikDfueParaList List;
  std::string Type;
  ParseParameterTelegram(List, Text, true, FuzzDefinitionDir(), std::string(), std::string(), Type);

  const std::string Copy = FuzzDir() + "copy.par";
  FuzzCheck(WriteParFile(Copy, Text), "par file: write refused");
  std::string Back;
  FuzzCheck(ReadParFile(Copy, Back) && Back == Text, "par file: written file reads back differently");
}
