// The two forms of a parameter value: any device value and any typed text converts or comes
// back unchanged; a device value the validity tests let through comes back from its display
// form as it was.

#include "fuzz/fuzz_target.h"
#include "ui/dialogs/para_value_format.h"

PENDRIX_FUZZ_TARGET(para_value)
{
  TFuzzInput In(Input);
  static const char* const Types[] = {"D", "Z", "U", "u", "I", "S"};
  const std::string Typ = Types[In.Below(5)];
  const std::string Old = In.Piece('\0');
  const std::string Text = In.Rest();

  const std::string Shown = ParaWertToDisplay(Text, Typ);
  if (Typ == "D" && IsValidParaDate(Text))
    FuzzCheck(DatumToParaWert(Shown) == Text, "date: does not come back from its display form");
  if (Typ == "Z" && IsValidParaTime(Text))
    FuzzCheck(ZeitToParaWert(Shown) == Text, "time: does not come back from its display form");

  DatumToParaWert(Text);
  ZeitToParaWert(Text);
  UnixToParaWert(Text, Typ);
  int64_t Value = 0;
  IsValidParaInteger(Text, &Value);
  IsValidParaUnixTime(Text);
  TDateTime DT = 0;
  if (ParseDisplayDateTime(Text, true, DT)) DisplayDateTime(DT);
  if (ParseDisplayTime(Text, DT)) DisplayTime(DT);
  IntegerToParaWert(Text, Old);
  for (const std::string& Item : SplitChoiceList(Text)) FuzzCheck(!Item.empty(), "choice list: an empty item");
}
