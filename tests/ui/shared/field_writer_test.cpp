// The write handlers' scope: page control and cursor come back on every way out.
#include "tests/support/recording_window.h"
#include "ui/shared/field_writer.h"
#include "ui/window/multi_row_tab_widget.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(WriteScope, RestoresPageControlAndCursorWhenAnErrorLeavesTheHandler)
{
  TMultiRowTabWidget PC;
  TRecordingWindow Window;
  try
  {
    TWriteScope Scope(&PC, Window);
    EXPECT_FALSE(PC.isEnabled());
    EXPECT_TRUE(Window.IsHourglass());
    throw std::runtime_error("Fehler im Handler");
  }
  catch (const std::runtime_error&)
  {
  }
  EXPECT_TRUE(PC.isEnabled());
  EXPECT_FALSE(Window.IsHourglass());
}
