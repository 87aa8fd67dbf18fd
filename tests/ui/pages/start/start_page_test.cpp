// The Start tab: input checks, storing and reloading stations, cross-filling of the access
// fields, the port list.
#include "tests/support/virtual_clock.h"
#include "ui/shared/my_edit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include "tests/ui/support/window_fixture.h"

namespace
{
struct TInputCase
{
  const char* Mode;
  const char* Station;
  const char* Address;
  const char* Port;
  const char* Password;
  const char* Message;
};
} // namespace

TEST_F(WindowTest, InputChecksStopTheReadWithTheirMessage)
{
  const TInputCase Cases[] = {
      {"rbStartOnlineModem", "", "0301", "", "pw", "Stationsname ist nicht eingegeben !"},
      {"rbStartOnlineModem", "Werk", "0301", "", "", "Login-Passwort ist nicht eingegeben !"},
      {"rbStartOnlineModem", "Werk", "", "", "pw", "Rufnummer ist nicht eingegeben !"},
      {"rbStartOnlineNetzwerk", "", "10.0.0.1", "80", "pw", "Stationsname ist nicht eingegeben !"},
      {"rbStartOnlineNetzwerk", "Werk", "10.0.0.1", "80", "", "Login-Passwort ist nicht eingegeben !"},
      {"rbStartOnlineNetzwerk", "Werk", "", "80", "pw", "IP-Adresse ist nicht eingegeben !"},
      {"rbStartOnlineNetzwerk", "Werk", "10.0.0.1", "", "pw", "Port ist nicht eingegeben !"},
      // Several fields empty at once: the first check in order speaks.
      {"rbStartOnlineModem", "", "", "", "", "Stationsname ist nicht eingegeben !"},
      {"rbStartOnlineModem", "Werk", "", "", "", "Login-Passwort ist nicht eingegeben !"},
      {"rbStartOnlineNetzwerk", "", "", "", "", "Stationsname ist nicht eingegeben !"},
      {"rbStartOnlineNetzwerk", "Werk", "", "", "", "Login-Passwort ist nicht eingegeben !"},
      {"rbStartOnlineNetzwerk", "Werk", "", "", "pw", "IP-Adresse ist nicht eingegeben !"},
      // An empty field is reported before a wrong character in another.
      {"rbStartOnlineModem", "Werk|M|1", "", "", "pw", "Rufnummer ist nicht eingegeben !"},
      // A "|" would break the stored station list; a port beyond 65535 reaches another port.
      {"rbStartOnlineModem", "Werk|M|1", "0301", "", "pw", "Stationsname darf das Zeichen \"|\" nicht enthalten !"},
      {"rbStartOnlineModem", "Werk", "0301|x", "", "pw", "Rufnummer darf das Zeichen \"|\" nicht enthalten !"},
      {"rbStartOnlineNetzwerk", "Werk", "10.0.0.1|", "80", "pw", "IP-Adresse darf das Zeichen \"|\" nicht enthalten !"},
      {"rbStartOnlineNetzwerk", "Werk", "10.0.0.1", "65536", "pw", "Port muss eine Zahl von 1 bis 65535 sein !"},
      {"rbStartOnlineNetzwerk", "Werk", "10.0.0.1", "0", "pw", "Port muss eine Zahl von 1 bis 65535 sein !"},
      // A line break would start a new line of the settings file (the settings layer refuses
      // to store it, which must not end the click without a word); ETX would end the login.
      {"rbStartOnlineModem", "Werk\r\n[Modem]", "0301", "", "pw", "Stationsname darf keine Steuerzeichen enthalten !"},
      {"rbStartOnlineNetzwerk", "Werk", "10.0.0.1\n", "80", "pw", "IP-Adresse darf keine Steuerzeichen enthalten !"},
      {"rbStartOnlineModem", "Werk", "0301", "", "pw\x03", "Login-Passwort darf keine Steuerzeichen enthalten !"},
  };
  for (const TInputCase& Case : Cases)
  {
    SCOPED_TRACE(Case.Message);
    Dialogs.Shown.clear();
    Open();
    Window->SetControlChecked(Case.Mode, true);
    const bool Modem = std::string(Case.Mode) == "rbStartOnlineModem";
    Window->SetControlText("cbStartStationsname", Case.Station);
    Window->SetControlText(Modem ? "cbStartRufnummer" : "cbStartIPAdresse", Case.Address);
    Window->SetControlText("eStartPort", Case.Port);
    Window->SetControlText("eStartPasswort", Case.Password);
    Window->BtnStartDevReadClick();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8(Case.Message));
    EXPECT_EQ(Dialogs.Shown[0].Title, QStringLiteral("Fehler"));
    EXPECT_EQ(Dialogs.Shown[0].Buttons, TMsgButtons::Ok);
    EXPECT_EQ(ReadIni(), "") << "nothing is stored";
    EXPECT_TRUE(Text("memoMonitor").empty()) << "nothing is read";
  }
}

// The unit and the settings file take single-byte text; a character beyond it would be
// stored and sent as "?" without a word.
TEST_F(WindowTest, CharactersBeyondSingleByteTextAreRefused)
{
  Open();
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  Window->findChild<QComboBox*>(QStringLiteral("cbStartStationsname"))->setEditText(QString::fromUtf8("Werk \u20ac"));
  Window->SetControlText("cbStartIPAdresse", "10.0.0.1");
  Window->SetControlText("eStartPort", "80");
  Window->SetControlText("eStartPasswort", "pw");
  Window->BtnStartDevReadClick();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text,
            QString::fromUtf8("Stationsname enthält Zeichen, die nicht übertragen werden können !"));
  EXPECT_EQ(ReadIni(), "") << "nothing is stored";
}

TEST_F(WindowTest, SerialModeWithoutPortSelected)
{
  Open({"S", "9"});
  Window->BtnStartDevReadClick();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Serielle Schnittstelle ist nicht ausgewählt !"));
}

TEST_F(WindowTest, StationIsStoredAndOffersItselfNextTime)
{
  TVirtualClock VirtualClock;
  TClockScope ClockScope(VirtualClock);
  // Port 1 on loopback refuses at once: the read fails after the station was stored.
  Open({"I", "Werk Ost", "127.0.0.1:1", "pw"});
  Window->SetControlColor("EKennung", TControlColor::clRed);
  Window->BtnStartDevReadClick();
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsStart"));
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_EQ(Window->Control<QWidget>("EKennung")->property("Color").toInt(),
            static_cast<int>(TControlColor::clWindow));
  EXPECT_NE(ReadIni().find("Dev1=I|Werk Ost|127.0.0.1:1"), std::string::npos) << ReadIni();
  auto* IPs = Window->Control<QComboBox>("cbStartIPAdresse");
  ASSERT_EQ(IPs->count(), 1);
  EXPECT_EQ(IPs->itemText(0), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(Text("cbStartIPAdresse"), "127.0.0.1") << "typed texts stay";
  EXPECT_EQ(Text("cbStartStationsname"), "Werk Ost");

  // The same name again (other case) keeps its entry; a new name gets the next number.
  Window->SetControlText("cbStartStationsname", "WERK OST");
  Window->SetControlText("eStartPort", "2");
  Window->BtnStartDevReadClick();
  Window->SetControlText("cbStartStationsname", "Werk West");
  Window->BtnStartDevReadClick();
  const std::string Ini = ReadIni();
  EXPECT_EQ(Ini.find("Werk Ost"), std::string::npos) << Ini;
  EXPECT_NE(Ini.find("Dev1=I|WERK OST|127.0.0.1:2"), std::string::npos) << Ini;
  EXPECT_NE(Ini.find("Dev2=I|Werk West|127.0.0.1:2"), std::string::npos) << Ini;
  EXPECT_EQ(Ini.find("pw"), std::string::npos) << "the password is never stored";

  Window.reset();
  Open();
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  auto* Names = Window->Control<QComboBox>("cbStartStationsname");
  ASSERT_EQ(Names->count(), 2);
  EXPECT_EQ(Names->itemText(0), QStringLiteral("WERK OST"));
  EXPECT_EQ(Names->itemText(1), QStringLiteral("Werk West"));
  EXPECT_EQ(Window->StationObject("cbStartStationsname", 1)->Data.Address, "127.0.0.1:2");
}

TEST_F(WindowTest, SettingsFileThatCannotBeWrittenStopsBeforeTheRead)
{
  IniFile = Dir.filePath(QStringLiteral("fehlt/pendrix.ini")).toStdString();
  Open({"M", "Werk", "0301", "pw"});
  Window->BtnStartDevReadClick();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text,
            QStringLiteral("In %1 kann nicht geschrieben werden").arg(QString::fromStdString(IniFile)));
  EXPECT_TRUE(Text("memoMonitor").empty());
}

TEST_F(WindowTest, CrossFillingOfStationNameAddressAndPort)
{
  WriteIni("[DFUDevices]\r\nDev1=I|Werk Ost|10.1.2.3:8000\r\nDev2=M|Werk Nord|0301234567\r\n"
           "Dev3=I|Alpha|10.9.9.9:20\r\n");
  Open();
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  auto* Names = Window->Control<QComboBox>("cbStartStationsname");
  ASSERT_EQ(Names->count(), 2);
  EXPECT_EQ(Names->itemText(0), QStringLiteral("Alpha")) << "sorted";

  Window->SetControlText("eStartPasswort", "geheim");
  Type("cbStartStationsname", QStringLiteral("werk ost"));
  EXPECT_EQ(Text("cbStartIPAdresse"), "10.1.2.3");
  EXPECT_EQ(Text("eStartPort"), "8000");
  EXPECT_EQ(Text("eStartPasswort"), "geheim") << "typing keeps the password";

  Type("cbStartStationsname", QStringLiteral("Unbekannt"));
  EXPECT_EQ(Text("cbStartIPAdresse"), "10.1.2.3") << "an unknown name changes nothing";

  Pick("cbStartIPAdresse", QStringLiteral("10.9.9.9"));
  EXPECT_EQ(Text("cbStartStationsname"), "Alpha");
  EXPECT_EQ(Text("eStartPort"), "20");
  EXPECT_EQ(Text("eStartPasswort"), "") << "picking clears the password";

  // Switching to the modem clears the fields and loads the modem stations.
  Window->SetControlText("eStartPasswort", "geheim");
  Window->SetControlChecked("rbStartOnlineModem", true);
  EXPECT_EQ(Text("cbStartStationsname"), "");
  EXPECT_EQ(Text("eStartPasswort"), "");
  ASSERT_EQ(Names->count(), 1);
  Pick("cbStartStationsname", QStringLiteral("Werk Nord"));
  EXPECT_EQ(Text("cbStartRufnummer"), "0301234567");
  Window->SetControlText("cbStartStationsname", "");
  Type("cbStartRufnummer", QStringLiteral("0301234567"));
  EXPECT_EQ(Text("cbStartStationsname"), "Werk Nord");
}

TEST_F(WindowTest, RescanSelectsTheFirstPortAndKeepsTheRead)
{
  Open({"S", "5"});
  auto* Ports = Window->Control<QComboBox>("cbStartCOM");
  ASSERT_GE(Ports->count(), 2);
  EXPECT_EQ(Ports->currentText(), QStringLiteral("COM5"));
  Window->FDevice->FDeviceRead = true;
  Click("sbtnStartCheckCOMs");
  EXPECT_EQ(Ports->currentIndex(), 0);
  EXPECT_EQ(Ports->currentText(), QStringLiteral("COM3"));
  EXPECT_TRUE(Window->DeviceRead());
  // Picking a port forgets the read.
  Ports->setCurrentIndex(1);
  emit Ports->activated(1);
  EXPECT_FALSE(Window->DeviceRead());
}

TEST_F(WindowTest, PortAndPasswordFieldsTakeOnlyTheirCharacters)
{
  Open({"I", "Werk", "10.0.0.1", "pw"});
  auto* Port = Window->Control<TMyEdit>("eStartPort");
  auto* Passwort = Window->Control<TMyEdit>("eStartPasswort");
  ASSERT_NE(Port, nullptr);
  ASSERT_NE(Passwort, nullptr);
  Port->clear();
  QTest::keyClicks(Port, QStringLiteral("8a0x8123"));
  EXPECT_EQ(Port->text(), QStringLiteral("80812"));
  EXPECT_EQ(Dialogs.Beeps, 2);
  Passwort->clear();
  QTest::keyClicks(Passwort, QStringLiteral("ab~c} 12345678901234"));
  EXPECT_EQ(Passwort->text(), QStringLiteral("abc} 12345678901"));
  EXPECT_EQ(Passwort->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Passwort->displayText(), QString(16, QLatin1Char('*')));
}

TEST_F(WindowTest, HandEditedStationWithAnImpossiblePortIsShownWholeAndRefused)
{
  WriteIni("[DFUDevices]\r\nDev1=I|Alt|10.0.0.1:123456\r\n");
  Open();
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  Window->SetControlChecked("chbStartGeraetEthernet", true);
  Window->SetControlChecked("chbStartPCEthernet", true);
  Pick("cbStartStationsname", QStringLiteral("Alt"));
  EXPECT_EQ(Text("eStartPort"), "123456");
  // The next text that fits gives the field back its own limit for typing.
  Window->SetControlText("eStartPort", "80");
  QTest::keyClicks(Window->Control<QLineEdit>("eStartPort"), QStringLiteral("1234"));
  EXPECT_EQ(Text("eStartPort"), "80123");
  Window->SetControlText("eStartPort", "123456");
  Window->SetControlText("eStartPasswort", "pw");
  Click("BtnStartDevRead");
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Port muss eine Zahl von 1 bis 65535 sein !"));
  EXPECT_TRUE(Text("memoMonitor").empty());
}

// Return presses the page's default button from wherever the focus is on the page, as long
// as the button is shown; otherwise the focused edit gets its Return event.
TEST_F(WindowTest, ReturnPressesTheReadButtonWhileItIsShown)
{
  Open({"I", "Werk", "10.0.0.1:80", "pw"});
  ASSERT_NO_FATAL_FAILURE(ShowActive());
  auto* Port = Window->Control<TMyEdit>("eStartPort");
  int PortReturns = 0;
  Port->OnReturn = [&PortReturns](QObject*) { ++PortReturns; };
  Window->SetControlText("eStartPasswort", {});

  Port->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), Port);
  QTest::keyClick(Port, Qt::Key_Return);
  ASSERT_EQ(Dialogs.Shown.size(), 1u) << "the read button checked its inputs";
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Login-Passwort ist nicht eingegeben !"));
  EXPECT_EQ(PortReturns, 0);

  // The repeats of a held key do not press it again.
  QTest::sendKeyEvent(QTest::Press, Port, Qt::Key_Return, QString(QLatin1Char('\r')), Qt::NoModifier);
  QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
  QApplication::sendEvent(Port, &Repeat);
  EXPECT_EQ(Dialogs.Shown.size(), 2u);
  EXPECT_EQ(PortReturns, 1) << "the repeat stays with the edit";

  auto* Station = Window->Control<QComboBox>("cbStartStationsname");
  Station->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Dialogs.Shown.size(), 3u);

  // Without the confirmation the button is hidden: Return stays with the edit.
  Window->SetControlChecked("chbStartPCEthernet", false);
  Port->setFocus();
  QTest::keyClick(Port, Qt::Key_Return);
  EXPECT_EQ(Dialogs.Shown.size(), 3u);
  EXPECT_EQ(PortReturns, 2);

}

// Typing a station's name and then leaving the field (or pressing Return) is no pick from the
// list: the password typed before stays, and the read button finds it.
TEST_F(WindowTest, LeavingATypedStationNameKeepsThePassword)
{
  WriteIni("[DFUDevices]\r\nDev1=I|Werk Ost|10.1.2.3:8000\r\nDev2=I|Alpha|10.9.9.9:20\r\n");
  Open({"I", "", "", "geheim"});
  ASSERT_NO_FATAL_FAILURE(ShowActive());
  auto* Station = Window->Control<QComboBox>("cbStartStationsname");
  Station->setFocus();
  Type("cbStartStationsname", QStringLiteral("Werk Ost"));
  EXPECT_EQ(Text("cbStartIPAdresse"), "10.1.2.3");
  Window->SetControlChecked("chbStartPCEthernet", false);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Text("eStartPasswort"), "geheim");
  Window->Control<QWidget>("eStartPort")->setFocus();
  EXPECT_EQ(Text("eStartPasswort"), "geheim");

  // Stepping through the list with the keys picks its entries.
  Station->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(Text("cbStartStationsname"), "Alpha");
  EXPECT_EQ(Text("cbStartIPAdresse"), "10.9.9.9");
  EXPECT_EQ(Text("eStartPasswort"), "");

  // Picking from the open list with the mouse.
  Window->SetControlText("eStartPasswort", "geheim");
  Station->showPopup();
  QAbstractItemView* View = Station->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(View->window()));
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, View->visualRect(View->model()->index(1, 0)).center());
  EXPECT_EQ(Text("cbStartStationsname"), "Werk Ost");
  EXPECT_EQ(Text("cbStartIPAdresse"), "10.1.2.3");
  EXPECT_EQ(Text("eStartPasswort"), "");

  // A window taken down with the focus in the list calls no handler any more.
  Window->SetControlText("eStartPasswort", "geheim");
  Type("cbStartStationsname", QStringLiteral("Werk Ost"));
  Window.reset();
}
