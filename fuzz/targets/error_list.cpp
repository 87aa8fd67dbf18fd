// The unit's error list ("F") and the definition files "DErrAnst.dat" and "DErrDSfG.dat":
// any answer splits into fields that stand in it, any file content gives one text per pending
// character and per set bit of the DSfG word, whether the file could be read or not.
// fuzz-seeds: data/DErrAnst.dat data/DErrDSfG.dat

#include "device/error_list.h"
#include "fuzz/fuzz_target.h"

#include <bitset>
#include <filesystem>

PENDRIX_FUZZ_TARGET(error_list)
{
  static const std::string Dir = [] {
    std::filesystem::create_directories(FuzzDir() + "errors/");
    return FuzzDir() + "errors/";
  }();
  TFuzzInput In(Input);
  const bool DSfGFile = In.Flag();
  const std::string Answer = In.Piece('\0');
  const std::string File = In.Rest();

  std::string E1 = "x", E2 = "x", E3 = "x", Pending = "x";
  int Word = -1;
  DecodeFehlerliste(Answer, E1, E2, E3, Pending, Word);
  FuzzCheck(Word == DSfGWordUnreadable || (Word >= 0 && Word <= 65535), "error list: DSfG word out of range");
  for (const std::string* Part : {&E1, &E2, &E3, &Pending})
    FuzzCheck(Part->size() <= Answer.size() && Answer.find(*Part) != std::string::npos,
              "error list: a field that does not stand in the answer");

  // The file under test is one of the two; the other is missing.
  std::filesystem::remove(Dir + (DSfGFile ? ErrAnstFileName : ErrDSfGFileName));
  WriteFuzzFile(std::string("errors/") + (DSfGFile ? ErrDSfGFileName : ErrAnstFileName), File);

  std::vector<std::string> Texts = {"stale"};
  LoadErrAnstTexts(Pending.substr(0, 64), &Texts, Dir);
  FuzzCheck(Texts.size() == std::min<size_t>(Pending.size(), 64), "pending errors: not one text per character");
  Texts = {"stale"};
  LoadErrDSfGTexts(Word, &Texts, Dir);
  FuzzCheck(Texts.size() == std::bitset<16>(unsigned(Word) & 0xFFFFu).count(), "DSfG errors: not one text per bit");
  FuzzCheck(!LoadErrAnstTexts("1", nullptr, Dir), "pending errors: success without a list");
}
