// Field extraction from the unit's answers: cutting by delimiters, finding "<value>/<key>"
// fields, splitting echoes, trimming and normalising. Delimiters and positions come from the
// case too, so every combination of a text and its cut is tried.

#include "foundation/answer_fields.h"
#include "foundation/string_helpers.h"
#include "fuzz/fuzz_target.h"

PENDRIX_FUZZ_TARGET(answer_fields)
{
  TFuzzInput In(Input);
  const char Left = static_cast<char>(In.Byte());
  const char Right = static_cast<char>(In.Byte());
  // The byte is read as signed, so Index runs from -128 to 127 and negative positions also reach
  // ExtractString and SplitAndCompare; byte 0xFF gives -1.
  const int32_t Index = static_cast<int8_t>(In.Byte());
  // Key ends at the first 0x1E byte, which is consumed; without one, Key takes all the rest and
  // Text stays empty.
  const std::string Key = In.Piece('\x1e');
  const std::string Text = In.Rest();

  const std::string Field = ExtractString(Text, Left, Right, Index);
  FuzzCheck(Field.size() <= Text.size(), "extracted field longer than its text");
  FuzzCheck(Field.empty() || Text.find(Field) != std::string::npos, "extracted field not part of its text");

  std::string Value = "x";
  const bool Same = FindAnswerValue(Key, Key, Text, Value);
  FuzzCheck(Value.size() <= Text.size(), "answer value longer than its telegram");
  FuzzCheck(!Same || Value.size() == Key.size(), "answer value matched with another length");

  std::string Old, New;
  const bool Differ = SplitAndCompare(Index, Text, Old, New);
  FuzzCheck(Differ == (Old != New), "echo split: result and parts disagree");
  FuzzCheck(Old.size() + New.size() < Text.size() || Text.empty(), "echo split longer than its answer");

  std::string S = Text;
  const std::string Token = CutString(S, Left);
  FuzzCheck(Token.size() + S.size() <= Text.size(), "cut grew the text");

  FuzzCheck(TrimBlanksAndControls(Text).size() <= Text.size(), "trim grew the text");
  FuzzCheck(RemoveChar(Text, Left).size() <= Text.size(), "remove grew the text");
  FuzzCheck(TrimRightChar(Text, Right).size() <= Text.size(), "right trim grew the text");
  FuzzCheck(TrimLeftChar(Text, Right).size() <= Text.size(), "left trim grew the text");
  // Len reinterprets the same byte as unsigned, so Index -1 becomes 255 and pad widths cover 0 to
  // 255; with Key "ab", Len 5 expects length 5 and Len 1 expects 2, since padding never shortens.
  const uint8_t Len = static_cast<uint8_t>(Index);
  FuzzCheck(PadLeft(Key, Right, Len).size() == std::max<size_t>(Key.size(), Len), "left pad length");
  FuzzCheck(PadRight(Key, Right, Len).size() == std::max<size_t>(Key.size(), Len), "right pad length");
  // The last three calls are judged only by returning without a crash; their results are not
  // checked.
  NormalizeNumberString(Key);
  SameCharSet(Key, Text);
  XorChecksum(Text);
}
