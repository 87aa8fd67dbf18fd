#include "tests/a11y_bus/bus_window_fixture.h"

#include "ui/window/multi_row_tab_widget.h"

void BusWindowTest::SetUp()
{
  SimWindowTest::SetUp();
  if (HasFatalFailure())
    return;
  ReadUnit("4");
  if (HasFatalFailure())
    return;
  Window->show();
  QString Error;
  ASSERT_TRUE(Reader.Connect(Error)) << Error.toStdString();
}

TBusObject BusWindowTest::Shown(const char* AName) const
{
  auto* Control = Window->Control<QWidget>(AName);
  EXPECT_NE(Control, nullptr) << AName;
  if (Control == nullptr)
    return {};
  for (QWidget* Up = Control; Up != nullptr; Up = Up->parentWidget())
    if (Window->PC()->indexOf(Up) >= 0)
      Window->PC()->setCurrentWidget(Up);
  return Reader.ObjectOf(Control);
}
