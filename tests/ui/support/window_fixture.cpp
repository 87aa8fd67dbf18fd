/*
 * Helpers of WindowTest that act on the window's editable lists as a user does, and that write and
 * read its settings file in the temporary folder.
 */
#include "tests/ui/support/window_fixture.h"

#include <QFile>
#include <QTest>

void WindowTest::Type(const char* AList, const QString& AText) const
{
  auto* Combo = Window->Control<QComboBox>(AList);
  ASSERT_NE(Combo, nullptr) << AList;
  // Clearing first makes the typed text replace the old one; keyClicks sends each character as a
  // key, so the change handler runs.
  Combo->lineEdit()->clear();
  QTest::keyClicks(Combo->lineEdit(), AText);
}

void WindowTest::Pick(const char* AList, const QString& AText) const
{
  auto* Combo = Window->Control<QComboBox>(AList);
  ASSERT_NE(Combo, nullptr) << AList;
  const int Index = Combo->findText(AText);
  ASSERT_GE(Index, 0) << AText.toStdString();
  Combo->setCurrentIndex(Index);
  // setCurrentIndex does not emit activated, which Qt raises only for a user's choice; the emit
  // makes the select handler run.
  emit Combo->activated(Index);
}

void WindowTest::WriteIni(const std::string& AContent) const
{
  QFile File(QString::fromStdString(IniFile));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(AContent.data(), static_cast<qint64>(AContent.size()));
}

std::string WindowTest::ReadIni() const
{
  QFile File(QString::fromStdString(IniFile));
  // An absent file reads as empty, so a test can check that nothing was stored.
  if (!File.open(QIODevice::ReadOnly))
    return {};
  return File.readAll().toStdString();
}

void WindowTest::OpenWithAllTabs()
{
  Open();
  Window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  Window->ShowAllTabs();
  Window->SetControlVisible("tsDienstprogramme", true);
}
