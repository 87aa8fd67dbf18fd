// The accessibility bus tests run the real window on a virtual X server, read by a client of
// the accessibility bus as a screen reader reads it. The session those need is started here,
// before the application, and stopped after the last test.
#include "tests/a11y_bus/bus_session.h"
#include "tests/support/shared_port_folder.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

int main(int argc, char** argv)
{
  // Listing the cases (which the build does) needs no session and no display.
  bool Listing = false;
  for (int I = 1; I < argc; ++I)
    Listing = Listing || std::strncmp(argv[I], "--gtest_list_tests", 18) == 0;
  std::optional<TBusSession> Session;
  if (Listing)
    qputenv("QT_QPA_PLATFORM", "offscreen");
  else
  {
    std::string Error;
    if (!Session.emplace().Start(Error))
    {
      std::cerr << "The accessibility bus tests cannot run: " << Error << '\n';
      return 1;
    }
  }
  int Result = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    SharedPortFolder();
    Result = RUN_ALL_TESTS();
  }
  return Result;
}
