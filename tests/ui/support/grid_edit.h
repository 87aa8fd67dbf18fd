#pragma once
// Types into a grid cell as the technician does: open its editor, type, press Return.

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

inline void EditCell(QTableWidget* AGrid, int ARow, int ACol, const QString& AText)
{
  AGrid->setCurrentCell(ARow, ACol);
  AGrid->editItem(AGrid->item(ARow, ACol));
  auto* Editor = AGrid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(Editor, nullptr);
  Editor->selectAll();
  QTest::keyClicks(Editor, AText);
  QTest::keyClick(Editor, Qt::Key_Return);
  // The editor hands its text over once the events are processed; it is then deleted, so
  // that the next edit finds its own editor.
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
