#pragma once
// A main window on a settings file of its own in a temporary folder, with COM3 and COM5
// linked to pseudo-terminals and every message box answered by the test.

#include "device/device_access.h"
#include "tests/support/pty_pair.h"
#include "tests/support/shared_port_folder.h"
#include "tests/ui/support/dialog_recorder.h"
#include "ui/window/main_window.h"
#include "ui/window/status_bar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class WindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    ASSERT_TRUE(Com3.Valid());
    ASSERT_TRUE(Com5.Valid());
    ASSERT_TRUE(SharedPortFolder().Link(3, Com3.SlavePath()));
    ASSERT_TRUE(SharedPortFolder().Link(5, Com5.SlavePath()));
    IniFile = Dir.filePath(QStringLiteral("pendrix.ini")).toStdString();
  }

  TFormMainPendrix& Open(const QStringList& AArguments = {})
  {
    // One window at a time, as in the program: the old one goes before the new one comes.
    Window.reset();
    Window = std::make_unique<TFormMainPendrix>(AArguments, IniFile);
    return *Window;
  }
  // The window shown as after a device read of a newer Ethernet unit: every tab shown.
  void OpenWithAllTabs();

  // Shows the window as the active one, which the keyboard's focus and keys go to.
  void ShowActive() const
  {
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }

  QAbstractButton* Button(const char* AName) const { return Window->Control<QAbstractButton>(AName); }
  bool Checked(const char* AName) const { return Window->GetControlChecked(AName); }
  std::string Text(const char* AName) const { return Window->GetControlText(AName); }
  void Click(const char* AName) const
  {
    QAbstractButton* Target = Button(AName);
    ASSERT_NE(Target, nullptr) << AName;
    Target->click();
  }
  // Chooses the tab of ASheet as a person does (the request a click, a key or an
  // accessibility tool's press makes); a change by the program asks nothing.
  void ChooseTab(const char* ASheet) const
  {
    Window->PC()->tabBar()->RequestTab(Window->PC()->indexOf(Window->Control<QWidget>(ASheet)));
  }
  // Types into an editable list as a person would (runs its change handler).
  void Type(const char* AList, const QString& AText) const;
  // Picks an entry of an editable list from its open list (runs its select handler).
  void Pick(const char* AList, const QString& AText) const;
  void WriteIni(const std::string& AContent) const;
  std::string ReadIni() const;

  QTemporaryDir Dir;
  TPtyPair Com3;
  TPtyPair Com5;
  TDialogRecorder Dialogs;
  std::string IniFile;
  std::unique_ptr<TFormMainPendrix> Window;
};
