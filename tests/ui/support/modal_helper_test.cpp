// A watch for a modal dialog ends with its test. The two cases run in this order in one process
// (the test program run directly, or its one-process ctest entry): the first leaves a watch
// unmet, the second opens a dialog of that kind, which the first one's action must not meet.
// Run each in a process of its own they pass as well.
#include "tests/ui/support/modal_helper.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
int EarlierWatchActed = 0;

TEST(ModalWatch, ATestLeavesAWatchUnmet)
{
  OnNextModal<QDialog>(
      [](QDialog& ADialog)
      {
        ++EarlierWatchActed;
        ADialog.reject();
      });
}

TEST(ModalWatch, ALaterTestsDialogIsNotMetByIt)
{
  QDialog Dialog;
  // A watch still alive looks every 2 ms, long before this ends the dialog.
  QTimer::singleShot(50, &Dialog, &QDialog::accept);
  EXPECT_EQ(Dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(EarlierWatchActed, 0);
}
} // namespace
