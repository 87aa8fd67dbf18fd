// The way a reader reaches the text of an editable list: the list reports its edit as its
// child, and as its focused child (the list is the focus proxy of its edit, so the edit never
// has the focus by itself). A pick-only list has its open list as its only child.
#include "tests/ui/support/window_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

TEST_F(WindowTest, AnEditableListReportsItsEditAsChildAndFocusedChild)
{
  Open({"I", "Werk", "10.0.0.7:8000", "geheim"});
  ASSERT_NO_FATAL_FAILURE(ShowActive());
  auto* List = Window->Control<QComboBox>("cbStartIPAdresse");
  ASSERT_TRUE(List != nullptr && List->isVisible() && List->lineEdit() != nullptr);
  List->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), List);

  QAccessibleInterface* Reader = QAccessible::queryAccessibleInterface(List);
  ASSERT_NE(Reader, nullptr);
  ASSERT_EQ(Reader->childCount(), 2);
  EXPECT_EQ(Reader->child(0)->object(), List->view());
  QAccessibleInterface* Edit = Reader->child(1);
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->object(), List->lineEdit());
  EXPECT_EQ(Reader->indexOfChild(Edit), 1);
  EXPECT_EQ(Edit->parent()->object(), List) << "the way back up";
  EXPECT_EQ(Edit->text(QAccessible::Value), QStringLiteral("10.0.0.7"));
  ASSERT_NE(Reader->focusChild(), nullptr);
  EXPECT_EQ(Reader->focusChild()->object(), List->lineEdit());

  auto* PickOnly = Window->Control<QComboBox>("cbDSfGBaudRate");
  ASSERT_NE(PickOnly, nullptr);
  QAccessibleInterface* PickReader = QAccessible::queryAccessibleInterface(PickOnly);
  EXPECT_EQ(PickReader->childCount(), 1);
  EXPECT_EQ(PickReader->child(1), nullptr);
  EXPECT_EQ(PickReader->indexOfChild(Edit), -1);
}
