// The definition file DDfuPara.dat: any content is read line by line; every definition found
// is the one asked for, and a parameter telegram completed with these definitions still parses.
// fuzz-seeds: data/DDfuPara.dat

#include "device/ddfu_para_konfig.h"
#include "device/parameter_telegram.h"
#include "foundation/file_helpers.h"
#include "fuzz/fuzz_target.h"

#include <filesystem>

PENDRIX_FUZZ_TARGET(ddfu_para)
{
  static const std::string Dir = [] {
    std::filesystem::create_directories(FuzzDir() + "ddfu/");
    return FuzzDir() + "ddfu/";
  }();
  static const std::string Telegram = ReadFileToString(PENDRIX_SOURCE_DIR "/data/SimDfueNG.par", false);
  WriteFuzzFile(std::string("ddfu/") + DDfuParaFileName, Input);

  TDDfuParaKonfigList Defs;
  Defs.LoadFromFile(Dir);
  for (int Nr : {-1, 0, 1, 2, 3, 61, 448, 999})
  {
    TDDfuParaData Data;
    const bool Found = Defs.FindPara(Nr, Data);
    FuzzCheck(Found ? Data.Nr == Nr && Nr >= 1 : Data.Nr == -1 && Data.Name.empty(),
              "definitions: found another number than asked for");
  }

  TDTarnikDfueParaList List;
  std::string Type;
  FuzzCheck(ParseParameterTelegram(List, Telegram, false, Dir, std::string(), std::string(), Type) && Type == "b",
            "definitions: a good telegram no longer parses");
}
