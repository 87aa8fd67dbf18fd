#include "ui/shared/field_writer.h"

#include "device/device_access.h"
#include "foundation/delay.h"

TWriteScope::TWriteScope(TMultiRowTabWidget* APC, IWindowOps& AWindow) : FLock(APC), FWindow(AWindow)
{
  FWindow.SetHourglass(true);
}

// The page control takes input again after the cursor is back (the lock goes last).
TWriteScope::~TWriteScope()
{
  FWindow.SetHourglass(false);
}

namespace
{
void PaintField(IWindowOps& AWindow, const TFieldWrite& AField, TControlColor AColor)
{
  if (AField.Paint)
    AField.Paint(AColor);
  else
    AWindow.SetControlColor(AField.Control, AColor);
}
} // namespace

bool WriteFields(TDeviceAccess& ADevice, IWindowOps& AWindow, const std::vector<TFieldWrite>& AFields,
                 uint32_t APauseMs)
{
  for (const TFieldWrite& Field : AFields)
    PaintField(AWindow, Field, Field.Before);
  for (const TFieldWrite& Field : AFields)
  {
    const std::string Text = Field.Control.empty() ? std::string() : AWindow.GetControlText(Field.Control);
    const std::optional<std::string> Value = Field.Format ? Field.Format(Text) : std::optional<std::string>(Text);
    if (Value)
    {
      std::string Sent = *Value;
      int ErrCode = 0;
      const bool Confirmed = ADevice.WriteParameter(Field.Nr, Sent, ErrCode);
      PaintField(AWindow, Field, Confirmed ? TControlColor::clLime : TControlColor::clRed);
      // The sender has reported the loss; every further command would only report it again.
      if (ADevice.FLineGone)
        return false;
    }
    Delay(APauseMs);
  }
  return true;
}
