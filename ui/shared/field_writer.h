#pragma once
// The write-button pattern, written once for every "Gerät parametrieren" button of the
// wizard: one "C" command per field through TDeviceAccess::WriteParameter, the field
// coloured clDefault before the first command, clLime when the unit confirmed it and clRed
// otherwise, and a pause after each field. The page control stays disabled and the
// hourglass shown for the whole handler (TWriteScope). The window tells a screen reader each
// verdict in words as well (write_verdict.h).
//
// A lost line is reported once: the line-gone flag is looked at after EVERY exchange, and
// on a loss the write stops at once. The sender has already reported the loss ("Verbindung
// wurde unterbrochen"), the field of that exchange is red, nothing more is sent, there is no
// pause, and the fields not yet written keep their "before" colour.
//
// Use:
//
//   TWriteScope Scope(FPC, *this);                       // PC off, hourglass on
//   std::vector<TFieldWrite> Fields;
//   Fields.emplace_back("EKennung", FDevice->FParamNr.Kennung, IdentValue);
//   if (!WriteFields(*FDevice, *this, Fields, FieldPauseMs))
//     return;                                           // the line was lost
//
// A field that is no named control (a grid cell) sets its own Paint and its own Before
// colour (clWindow for the forwarding grid's cells) after construction; its Format then
// gets an empty text when Control is empty. The helper knows nothing of grids.

#include "device/window_ops.h"
#include "ui/window/page_control_lock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TDeviceAccess;

// Disables the page control and shows the hourglass for the life of a write handler; both
// are undone on every way out (normal cursor, page control enabled), also when an error
// leaves the handler.
class TWriteScope
{
public:
  TWriteScope(TMultiRowTabWidget* APC, IWindowOps& AWindow);
  ~TWriteScope();
  TWriteScope(const TWriteScope&) = delete;
  TWriteScope& operator=(const TWriteScope&) = delete;

private:
  TPageControlLock FLock;
  IWindowOps& FWindow;
};

// One field of a write button, in the order the tab writes them.
struct TFieldWrite
{
  using TFormat = std::function<std::optional<std::string>(const std::string& AText)>;

  TFieldWrite(std::string AControl, std::string ANr, TFormat AFormat = {})
      : Control(std::move(AControl)), Nr(std::move(ANr)), Format(std::move(AFormat))
  {
  }

  // The control whose text is formatted and which is coloured (by name, through the window).
  std::string Control;
  // The parameter number, as the parameter-number map gives it (FParamNr.Kennung, ...).
  std::string Nr;
  // Builds the value sent from the control's text (single-byte). No value (std::nullopt):
  // nothing is written for this field and its colour stays as it is; the pause still follows.
  // Empty function: the text is sent as it stands.
  TFormat Format;
  // Colours the field; empty: the window's SetControlColor(Control, ...).
  std::function<void(TControlColor)> Paint;
  // The colour the field gets before the first command.
  TControlColor Before = TControlColor::clDefault;
};

// Writes AFields in order: every field gets its Before colour first, then for each field
// value := Format(text), WriteParameter(Nr, value), clLime / clRed, the line-gone test, and
// a Delay of APauseMs on the replaceable clock (0: none). Returns False when the line was
// lost (the write stopped there), True when every field was tried.
bool WriteFields(TDeviceAccess& ADevice, IWindowOps& AWindow, const std::vector<TFieldWrite>& AFields,
                 uint32_t APauseMs);

// The pause after each field of the multi-field write buttons.
constexpr uint32_t FieldPauseMs = 500;
