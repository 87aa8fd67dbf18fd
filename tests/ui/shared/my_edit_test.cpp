// The validated edit: which keys its character declaration lets through, Return and Esc as
// events, the filling key, and the required-field colour and check.
#include "tests/ui/support/dialog_recorder.h"
#include "ui/shared/my_edit.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// One character declaration with the keys it must let through and the keys it must refuse; either
// list may be empty, and each character is checked as an unsigned byte.
struct TValidCase
{
  const char* Declaration;
  const char* Allowed;
  const char* Refused;
};

// The recorder collects the message boxes and beeps the edit raises, so tests can count them
// without a dialog opening; declared first, it is built before the edit and destroyed after it.
class MyEditTest : public ::testing::Test
{
protected:
  TDialogRecorder Dialogs;
  TMyEdit Edit;
};
} // namespace

TEST_F(MyEditTest, DeclarationsAllowExactlyTheirCharacters)
{
  // A quote makes the next character literal: in "[',,a]" the comma after the quote is allowed,
  // the next comma separates the items, and the quote itself is refused.
  const TValidCase Cases[] = {
      {"[0..9]", "0123456789", "a/:. "},
      {"[ ..}]", " !AZaz}09", "~"},
      {"[ ..~]", " ~AZ", ""},
      {"[a,b]", "ab", "cA,"},
      {"[',,a]", ",a", "b'"},
      {"[''.,x]", "'.x", "y"},
      {"[z..a]", "", "azm"},   // a range running backwards adds nothing ...
      {"[a.]", "", "a."},      // ... nor does a range that ends before it starts
      {"[']]", "]", "a"},
  };
  for (const TValidCase& Case : Cases)
  {
    TMyEdit Fresh;
    // A first item keeps the set from being empty, which would allow every key.
    Fresh.SetValidChars(QStringLiteral("[#]"));
    // Declarations add up, so Fresh holds '#' together with the case's set; '#' is in no Allowed
    // or Refused list, so it never affects a check.
    Fresh.SetValidChars(QString::fromLatin1(Case.Declaration));
    // ValidChars gives back the last declaration as written, not the set built from all of them.
    EXPECT_EQ(Fresh.ValidChars(), QString::fromLatin1(Case.Declaration));
    for (const char* C = Case.Allowed; *C != 0; ++C)
      EXPECT_TRUE(Fresh.IsAllowed(static_cast<unsigned char>(*C))) << Case.Declaration << " '" << *C << "'";
    for (const char* C = Case.Refused; *C != 0; ++C)
      EXPECT_FALSE(Fresh.IsAllowed(static_cast<unsigned char>(*C))) << Case.Declaration << " '" << *C << "'";
  }
}

TEST_F(MyEditTest, EmptyOrMalformedDeclarationLeavesEveryKeyAllowed)
{
  // A fresh edit reports "[]" and, with an empty set, lets any key through.
  EXPECT_EQ(Edit.ValidChars(), QStringLiteral("[]"));
  EXPECT_TRUE(Edit.IsAllowed('x'));
  Edit.SetValidChars(QStringLiteral("0..9"));
  // A declaration without brackets is reported behind the prefix, changes nothing and opens no
  // dialog.
  EXPECT_EQ(Edit.ValidChars(), QStringLiteral("Invalid Format 0..9"));
  EXPECT_TRUE(Edit.IsAllowed('x'));
  Edit.SetValidChars(QString());
  EXPECT_EQ(Edit.ValidChars(), QStringLiteral("Invalid Format "));
  EXPECT_TRUE(Edit.IsAllowed('x'));
  EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(MyEditTest, DeclarationsAddUpAndNeverEmptyTheSet)
{
  Edit.SetValidChars(QStringLiteral("[a]"));
  Edit.SetValidChars(QStringLiteral("[b]"));
  EXPECT_TRUE(Edit.IsAllowed('a'));
  EXPECT_TRUE(Edit.IsAllowed('b'));
  EXPECT_FALSE(Edit.IsAllowed('c'));
  // An empty declaration adds nothing, so the set of 'a' and 'b' stays and 'c' is still refused.
  Edit.SetValidChars(QStringLiteral("[]"));
  EXPECT_FALSE(Edit.IsAllowed('c'));
}

TEST_F(MyEditTest, RefusedKeysBeepAndBackspaceAlwaysWorks)
{
  Edit.SetValidChars(QStringLiteral("[0..9]"));
  Edit.SetBeepOnInvalid(true);
  // 'a' is dropped with one beep; Backspace passes even though the declaration only names digits.
  QTest::keyClicks(&Edit, QStringLiteral("1a2"));
  EXPECT_EQ(Edit.text(), QStringLiteral("12"));
  EXPECT_EQ(Dialogs.Beeps, 1);
  QTest::keyClick(&Edit, Qt::Key_Backspace);
  EXPECT_EQ(Edit.text(), QStringLiteral("1"));

  // With beeping off, a refused key is still dropped and the beep count stays at 1.
  Edit.SetBeepOnInvalid(false);
  QTest::keyClicks(&Edit, QStringLiteral("x"));
  EXPECT_EQ(Edit.text(), QStringLiteral("1"));
  EXPECT_EQ(Dialogs.Beeps, 1);
}

// Text an input method composes (a dead key and a letter) is no way around the declaration.
TEST_F(MyEditTest, ComposedCharactersMeetTheDeclarationToo)
{
  Edit.SetValidChars(QStringLiteral("[0..9]"));
  Edit.SetBeepOnInvalid(true);
  auto Compose = [this](const QString& AText)
  {
    QInputMethodEvent Event;
    Event.setCommitString(AText);
    QApplication::sendEvent(&Edit, &Event);
  };
  Compose(QStringLiteral("1"));
  EXPECT_EQ(Dialogs.Beeps, 0);
  // The commit string is filtered character by character: 'é' is dropped with one beep while '2'
  // still lands.
  Compose(QString::fromUtf8("\xC3\xA9" "2"));
  EXPECT_EQ(Edit.text(), QStringLiteral("12"));
  EXPECT_EQ(Dialogs.Beeps, 1);

  // No declaration here, so the set is empty and the composed character goes through.
  TMyEdit Free;
  QInputMethodEvent Event;
  Event.setCommitString(QString::fromUtf8("\xC3\xA9"));
  QApplication::sendEvent(&Free, &Event);
  EXPECT_EQ(Free.text(), QString::fromUtf8("\xC3\xA9")) << "an empty set allows everything";
}

TEST_F(MyEditTest, ReturnAndEscapeAreEventsNeverText)
{
  int Returns = 0;
  int Escapes = 0;
  QObject* Sender = nullptr;
  // Return and Enter both reach OnReturn, with the edit passed as the sender.
  Edit.OnReturn = [&](QObject* S) { ++Returns; Sender = S; };
  Edit.OnEscape = [&](QObject*) { ++Escapes; };
  bool Pressed = false;
  QObject::connect(&Edit, &QLineEdit::returnPressed, [&] { Pressed = true; });
  Edit.setText(QStringLiteral("ab"));
  QTest::keyClick(&Edit, Qt::Key_Return);
  QTest::keyClick(&Edit, Qt::Key_Enter);
  QTest::keyClick(&Edit, Qt::Key_Escape);
  EXPECT_EQ(Returns, 2);
  EXPECT_EQ(Escapes, 1);
  EXPECT_EQ(Sender, &Edit);
  EXPECT_FALSE(Pressed) << "Return is consumed before the edit's own handling";
  EXPECT_EQ(Edit.text(), QStringLiteral("ab"));
}

TEST_F(MyEditTest, FillingKeyCompletesTheTextOnce)
{
  // With CheckEnoughChars set, OnEnoughChars fires as the fifth character fills maxLength, and the
  // handler already sees "12345"; a sixth key is refused by the length and does not fire again.
  Edit.setMaxLength(5);
  Edit.CheckEnoughChars = true;
  int Fired = 0;
  QString TextWhenFired;
  Edit.OnEnoughChars = [&](QObject*) { ++Fired; TextWhenFired = Edit.text(); };
  QTest::keyClicks(&Edit, QStringLiteral("1234"));
  EXPECT_EQ(Fired, 0);
  QTest::keyClick(&Edit, Qt::Key_5);
  EXPECT_EQ(Fired, 1);
  EXPECT_EQ(TextWhenFired, QStringLiteral("12345"));
  EXPECT_EQ(Edit.text(), QStringLiteral("12345"));
  QTest::keyClick(&Edit, Qt::Key_6);
  EXPECT_EQ(Edit.text(), QStringLiteral("12345"));
  EXPECT_EQ(Fired, 1);
}

TEST_F(MyEditTest, KeyPressHandlerHearsADroppedKeyAsZero)
{
  Edit.SetValidChars(QStringLiteral("[0..9]"));
  std::vector<int> Heard;
  // The handler gets the key by reference; a refused key reaches it as 0, so "1x2" is heard as
  // '1', 0, '2'.
  Edit.OnKeyPress = [&Heard](QObject*, int& Key) { Heard.push_back(Key); };
  QTest::keyClicks(&Edit, QStringLiteral("1x2"));
  EXPECT_EQ(Heard, (std::vector<int>{'1', 0, '2'}));
  EXPECT_EQ(Edit.text(), QStringLiteral("12"));
}

TEST_F(MyEditTest, ErrorInKeyHandlerIsShownAndTypingGoesOn)
{
  // The exception is caught, shown in one dialog with the prefix checked below, and the key is
  // still typed.
  Edit.OnKeyPress = [](QObject*, int& Key)
  {
    if (Key == 'x')
      throw std::runtime_error("kaputt");
  };
  QTest::keyClicks(&Edit, QStringLiteral("axb"));
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("MyEdit Inherited KeyPress: kaputt"));
  EXPECT_EQ(Edit.text(), QStringLiteral("axb"));
}

TEST_F(MyEditTest, RequiredFieldShowsItsColourOnlyWhileFocusedAndRefusesEmptyExit)
{
  QWidget Form;
  auto* Required = new TMyEdit(&Form);
  auto* Other = new QLineEdit(&Form);
  Other->move(0, 40);
  // The colour before the field is made required is the normal one the later checks compare
  // against.
  const QColor Normal = Required->Color();
  Required->SetRequiredField(true);
  Required->SetRequiredColor(Qt::yellow);
  Required->setText(QStringLiteral("x"));
  Form.show();
  Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  Required->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Required->Color(), QColor(Qt::yellow));
  Other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Required->Color(), Normal);
  EXPECT_TRUE(Dialogs.Shown.empty());

  Required->setFocus();
  // Leaving the cleared field shows the message and takes the focus back; the loop gives that up
  // to 20 rounds of events.
  Required->clear();
  Other->setFocus();
  for (int I = 0; I < 20 && !Required->hasFocus(); ++I)
    QApplication::processEvents();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Das Eingabefeld ist leer !"));
  EXPECT_EQ(Dialogs.Shown[0].Title, QString::fromUtf8("Eingabeüberprüfung"));
  EXPECT_TRUE(Required->hasFocus());
  EXPECT_EQ(Required->Color(), QColor(Qt::yellow));

  // With RequiredDialog off, an empty exit is allowed silently and the colour returns to normal.
  Required->RequiredDialog = false;
  Other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Required->Color(), Normal);
}
