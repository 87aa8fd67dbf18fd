// Window tests run the real widgets on the offscreen platform unless told otherwise.
#include "tests/support/shared_port_folder.h"
#include "tests/ui/support/modal_helper.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace
{
// A test's watches for modal dialogs end with it: their actions reach the test's locals.
class TEndModalWatchesWithTheTest : public ::testing::EmptyTestEventListener
{
  void OnTestEnd(const ::testing::TestInfo&) override { EndModalWatches(); }
};
} // namespace

int main(int argc, char** argv)
{
  // Also when the build lists the cases, which happens without the test environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TEndModalWatchesWithTheTest);
  // The program takes its port list once, at its start: the test program's port folder is in
  // force before any window, with the lines its fixtures use linked.
  SharedPortFolder();
  return RUN_ALL_TESTS();
}
