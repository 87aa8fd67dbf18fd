// The command line preselects the connection on the Start tab and nothing more.
#include "tests/ui/support/window_fixture.h"

namespace
{
// One command line and what the Start tab must show once the window opens on it; Address is read
// from the phone-number list in modem mode and from the IP list otherwise.
struct TCommandLineCase
{
  QStringList Arguments;
  const char* Mode;        // radio button selected afterwards
  const char* Boxes[2];    // confirmation boxes ticked (none: nullptr)
  int ComIndex;            // item of cbStartCOM selected
  const char* Station;
  const char* Address;     // phone number or IP address
  const char* Port;
  const char* Password;
  bool ReadButton;
  // The message boxes shown on opening; every row expects none.
  int Messages;
};
} // namespace

TEST_F(WindowTest, CommandLineTable)
{
  // The password field's value when the command line gives none.
  const char* Default = "4729301856627184";
  // A line that is wrong or incomplete, e.g. lowercase "s", an extra argument after "S 5", or "M"
  // without a password, leaves the serial mode with no box ticked and the read button hidden. "S
  // 5" selects item 1, "S 9" selects no item (-1) yet still ticks the serial boxes. "I" without
  // ":port" leaves the port empty.
  const TCommandLineCase Cases[] = {
      {{}, "rbStartOnlineSeriell", {nullptr, nullptr}, 0, "", "", "", Default, false, 0},
      {{"S", "3"}, "rbStartOnlineSeriell", {"chbStartRS232", "chbStartDevOn"}, 0, "", "", "", Default, true, 0},
      {{"S", "5"}, "rbStartOnlineSeriell", {"chbStartRS232", "chbStartDevOn"}, 1, "", "", "", Default, true, 0},
      {{"S", "9"}, "rbStartOnlineSeriell", {"chbStartRS232", "chbStartDevOn"}, -1, "", "", "", Default, true, 0},
      {{"S", "5", "x"}, "rbStartOnlineSeriell", {nullptr, nullptr}, 0, "", "", "", Default, false, 0},
      {{"s", "5"}, "rbStartOnlineSeriell", {nullptr, nullptr}, 0, "", "", "", Default, false, 0},
      {{"X"}, "rbStartOnlineSeriell", {nullptr, nullptr}, 0, "", "", "", Default, false, 0},
      {{"M", "Werk Nord", "0301234567", "geheim"}, "rbStartOnlineModem",
       {"chbStartGeraetModem", "chbStartPCModem"}, 0, "Werk Nord", "0301234567", "", "geheim", true, 0},
      {{"M", "Werk Nord", "0301234567"}, "rbStartOnlineSeriell", {nullptr, nullptr}, 0, "", "", "", Default, false, 0},
      {{"I", "Werk Ost", "10.1.2.3:8000", "pw"}, "rbStartOnlineNetzwerk",
       {"chbStartGeraetEthernet", "chbStartPCEthernet"}, 0, "Werk Ost", "10.1.2.3", "8000", "pw", true, 0},
      {{"I", "Werk Ost", "10.1.2.3", "pw"}, "rbStartOnlineNetzwerk",
       {"chbStartGeraetEthernet", "chbStartPCEthernet"}, 0, "Werk Ost", "10.1.2.3", "", "pw", true, 0},
      // Texts longer than a field takes are shown whole, never cut to another valid value.
      {{"I", "Werk Ost", "10.1.2.3:655350", "pw"}, "rbStartOnlineNetzwerk",
       {"chbStartGeraetEthernet", "chbStartPCEthernet"}, 0, "Werk Ost", "10.1.2.3", "655350", "pw", true, 0},
      {{"I", "Werk Ost", "host.example.com:80", "pw"}, "rbStartOnlineNetzwerk",
       {"chbStartGeraetEthernet", "chbStartPCEthernet"}, 0, "Werk Ost", "host.example.com", "80", "pw", true, 0},
  };
  for (const TCommandLineCase& Case : Cases)
  {
    SCOPED_TRACE(Case.Arguments.join(QLatin1Char(' ')).toStdString());
    // The recorder is shared by all rows, so it is emptied before each row's boxes are counted.
    Dialogs.Shown.clear();
    Open(Case.Arguments);
    EXPECT_TRUE(Checked(Case.Mode));
    for (const char* Box : {"chbStartRS232", "chbStartDevOn", "chbStartGeraetModem", "chbStartPCModem",
                            "chbStartGeraetEthernet", "chbStartPCEthernet"})
    {
      // A box is expected ticked only when it is one of the row's two; two nullptrs mean all six
      // unticked.
      const bool Expected = (Case.Boxes[0] != nullptr && std::string(Box) == Case.Boxes[0]) ||
                            (Case.Boxes[1] != nullptr && std::string(Box) == Case.Boxes[1]);
      EXPECT_EQ(Checked(Box), Expected) << Box;
    }
    EXPECT_EQ(Window->Control<QComboBox>("cbStartCOM")->currentIndex(), Case.ComIndex);
    EXPECT_EQ(Text("cbStartStationsname"), Case.Station);
    // The modem row's number is in cbStartRufnummer; every other row is checked against
    // cbStartIPAdresse, which the serial rows leave empty.
    const char* AddressField =
        std::string(Case.Mode) == "rbStartOnlineModem" ? "cbStartRufnummer" : "cbStartIPAdresse";
    EXPECT_EQ(Text(AddressField), Case.Address);
    EXPECT_EQ(Text("eStartPort"), Case.Port);
    EXPECT_EQ(Text("eStartPasswort"), Case.Password);
    EXPECT_EQ(Window->IsShown("BtnStartDevRead"), Case.ReadButton);
    EXPECT_EQ(static_cast<int>(Dialogs.Shown.size()), Case.Messages);
    // Nothing is connected or read: no traffic, no lamp, the line counts as gone.
    EXPECT_TRUE(Text("memoMonitor").empty());
    EXPECT_FALSE(Window->DeviceRead());
    EXPECT_TRUE(Window->FDevice->FLineGone);
    EXPECT_EQ(Window->FLampColor, Window->palette().color(QPalette::Button));
    // Whatever the mode, the window opens on the Start page.
    EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsStart"));
  }
}

TEST_F(WindowTest, CommandLineModeLoadsThatModesStations)
{
  // One network and one modem station are stored; the "I" command line loads only the stations of
  // its own mode, while its own name "Neu" fills the field.
  WriteIni("[DFUDevices]\r\nDev1=I|Werk Ost|10.1.2.3:8000\r\nDev2=M|Werk Nord|0301234567\r\n");
  TFormMainPendrix& W = Open({"I", "Neu", "10.9.9.9:1000", "pw"});
  auto* Names = W.Control<QComboBox>("cbStartStationsname");
  // Only Dev1, the "I" entry, is loaded: a count of 1.
  ASSERT_EQ(Names->count(), 1);
  EXPECT_EQ(Names->itemText(0), QStringLiteral("Werk Ost"));
  EXPECT_EQ(W.Control<QComboBox>("cbStartIPAdresse")->itemText(0), QStringLiteral("10.1.2.3"));
  EXPECT_EQ(Text("cbStartStationsname"), "Neu");
}

// A station name with "|" or a port beyond 65535 from the command line is refused by the
// read button's checks like a typed one; nothing is stored or connected.
TEST_F(WindowTest, CommandLineValuesMeetTheInputChecks)
{
  // 655350 and 70000 exceed 65535 and "8o" is no number; "\r\n" and "\x02" are control characters;
  // "|" is refused in a name or a number.
  const std::pair<QStringList, const char*> Cases[] = {
      {{"I", "Werk|M|0", "10.1.2.3:80", "pw"}, "Stationsname darf das Zeichen \"|\" nicht enthalten !"},
      {{"I", "Werk", "10.1.2.3:655350", "pw"}, "Port muss eine Zahl von 1 bis 65535 sein !"},
      {{"I", "Werk", "10.1.2.3:70000", "pw"}, "Port muss eine Zahl von 1 bis 65535 sein !"},
      {{"I", "Werk", "10.1.2.3:8o", "pw"}, "Port muss eine Zahl von 1 bis 65535 sein !"},
      {{"M", "Werk", "030|1", "pw"}, "Rufnummer darf das Zeichen \"|\" nicht enthalten !"},
      {{"M", "Werk", "0301\r\n[Modem]", "pw"}, "Rufnummer darf keine Steuerzeichen enthalten !"},
      {{"I", "Werk", "10.1.2.3:80", "pw\x02"}, "Login-Passwort darf keine Steuerzeichen enthalten !"},
  };
  for (const auto& [Arguments, Message] : Cases)
  {
    SCOPED_TRACE(Message);
    Dialogs.Shown.clear();
    Open(Arguments);
    // Opening shows no box; the check runs only on the click, which must show exactly one.
    EXPECT_TRUE(Dialogs.Shown.empty());
    Click("BtnStartDevRead");
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8(Message));
    // ReadIni gives "" for a missing or empty file, so nothing was stored.
    EXPECT_EQ(ReadIni(), "");
    EXPECT_TRUE(Text("memoMonitor").empty());
  }
}
