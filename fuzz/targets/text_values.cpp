// Values the unit and the settings hand over as text: dates, times, hexadecimal clock values,
// time codes, dotted addresses, binary words and control characters made readable. Any text
// gives a value or a refusal, and what is read back from its own writing is the same value.

#include "foundation/byte_order.h"
#include "foundation/control_char_names.h"
#include "foundation/date_time.h"
#include "foundation/ip_address.h"
#include "fuzz/fuzz_target.h"
#include "link/telegram_code.h"

PENDRIX_FUZZ_TARGET(text_values)
{
  TDateTime DT = 0;
  if (DateStrToDateTime(Input, DT))
    FormatDateTime("dd.mm.yyyy hh:nn:ss", DT);
  if (TimeStrToDateTime(Input, DT))
    FormatDateTime("hh:nn:ss", DT);
  if (UnixHexToDateTime(Input, DT))
    FuzzCheck(DateTimeToUnixHex(DT).size() == 8, "clock value: not 8 hex digits written");

  uint32_t Value = 0;
  if (HexStrToInt(Input, Value))
  {
    uint32_t Back = 1;
    FuzzCheck(DecodeTelegramCode(BuildTelegramCodeFromValue(Value), Back) && Back == Value,
              "time code: a value does not come back from its code");
  }
  if (DecodeTelegramCode(Input, Value))
    FuzzCheck(BuildTelegramCodeFromValue(Value) == Input, "time code: a decoded code is not the value's code");

  StripIPAddressZeros(Input);
  PadIPAddressZeros(Input);
  MakeControlCharsReadable(Input);
  BinStrToWord(Input);
}
