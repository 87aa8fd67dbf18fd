// A date and time typed by the technician: any text is read or refused, and what is read is a
// date that exists and comes back from its display form.

#include "foundation/date_time.h"
#include "foundation/date_time_text.h"
#include "fuzz/fuzz_target.h"

PENDRIX_FUZZ_TARGET(date_time_text)
{
  TDateTime DT = -1;
  if (TryDisplayStrToDateTime(Input, DT))
  {
    TDateTime Back = -1;
    const std::string Shown = FormatDateTime("dd.mm.yyyy hh:nn:ss", DT);
    FuzzCheck(TryDisplayStrToDateTime(Shown, Back), "typed date: its display form is refused");
    FuzzCheck(FormatDateTime("dd.mm.yyyy hh:nn:ss", Back) == Shown, "typed date: changes on the way back");
  }
  FuzzCheck(!InvalidDateTimeMessage(Input).empty(), "typed date: empty message");
}
