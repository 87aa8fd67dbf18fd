// What a screen reader says for the controls of the pages: each control is named after the
// label beside it (its buddy), not after the group box around it; the steps of the firmware
// update each by their own step. A drop-down list's name is its value on this platform; its
// label reaches the reader as the list's label relation.
#include "tests/ui/support/window_fixture.h"
#include "ui/shared/qt_text.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

// Readable failure output of texts.
static void PrintTo(const QString& AText, std::ostream* AOut)
{
  *AOut << '"' << AText.toStdString() << '"';
}

namespace
{
QAccessibleInterface* Tool(QWidget* AWidget)
{
  return QAccessible::queryAccessibleInterface(AWidget);
}

// The first label relation of the control: what a screen reader reads as its label.
QString LabelOf(QWidget* AWidget)
{
  const auto Labels = Tool(AWidget)->relations(QAccessible::Label);
  return Labels.isEmpty() ? QString() : Labels.first().first->text(QAccessible::Name);
}

// The caption of the group box the control stands in, if any.
QString GroupCaption(const QWidget* AWidget)
{
  const auto* Group = qobject_cast<const QGroupBox*>(AWidget->parentWidget());
  return Group != nullptr ? Group->title() : QString();
}

struct TNameCase
{
  const char* Control;
  const char* Label; // UTF-8
};

const TNameCase NameCases[] = {
    {"eStartPort", "Port"},
    {"eStartPasswort", "Login-Passwort"},
    {"cbStartStationsname", "Stationsname"},
    {"cbStartIPAdresse", "IP-Adresse"},
    {"cbStartCOM", "Serielle Schnittstelle"},
    {"EKennung", "Gerätekennung"},
    {"EIPAdr", "IP Adresse Gerät"},
    {"EServerAdr", "Server Zentrale "},
    {"ePortTime", "Port Zeitserver"},
    {"cbModusGPRS", "Modus"},
    {"eTCPListenGPRS", "TCP Listen"},
    {"ePortTimeGPRS", "Port Zeitserver"},
    {"EPW4", "Passwort 4"},
    {"cbDSfGBaudRate", "DSfG-Baudrate"},
    {"EDevZeitInfo", "Zeitinfo Gerät"},
    {"ePortTimeZeitSynch", "Port"},
    {"eRasterGP", "Raster Generalpolling"},
    {"eNATXP_Rings", "Rings"},
    {"EBusAdrNr_NTY", "Busadr.Nr."},
    {"EPwNr", "Login mit DSfG-Passwortnummer"},
    {"EResult", "Test - Ergebnis:"},
    {"eFwUpdBinVerz", "Firmwareupdate-Verzeichnis:"},
    {"cbFwUpdStarten", "Starten"},
    {"cbFwUpdParaRestore", "Geräteparameter wiederherstellen"},
};
} // namespace

TEST_F(WindowTest, EachControlIsNamedAfterTheLabelBesideIt)
{
  Open();
  for (const TNameCase& C : NameCases)
  {
    SCOPED_TRACE(C.Control);
    auto* Control = Window->Control<QWidget>(C.Control);
    ASSERT_NE(Control, nullptr);
    EXPECT_EQ(LabelOf(Control), Txt(C.Label));
    // Edits and boxes carry it as their name; a drop-down list's name is its value here.
    if (qobject_cast<QComboBox*>(Control) == nullptr)
    {
      EXPECT_EQ(Tool(Control)->text(QAccessible::Name), Txt(C.Label));
    }
  }
}

// No edit or list on any page is named after its group box, and every one has a label (one
// of two alternatives standing in one place, when it is the one shown).
TEST_F(WindowTest, NoControlIsNamedAfterItsGroupBox)
{
  Open();
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  int Seen = 0;
  for (QWidget* Control : Window->PC()->findChildren<QWidget*>())
  {
    const bool Edit = qobject_cast<QLineEdit*>(Control) != nullptr &&
                      qobject_cast<QComboBox*>(Control->parentWidget()) == nullptr;
    if ((!Edit && qobject_cast<QComboBox*>(Control) == nullptr) || Control->isHidden())
      continue;
    ++Seen;
    SCOPED_TRACE(Control->objectName().toStdString());
    const QString Label = LabelOf(Control);
    EXPECT_FALSE(Label.isEmpty());
    EXPECT_TRUE(Label.isEmpty() || Label != GroupCaption(Control)) << Label.toStdString();
    if (Edit)
    {
      EXPECT_EQ(Tool(Control)->text(QAccessible::Name), Label);
    }
  }
  EXPECT_GT(Seen, 40);
}

TEST_F(WindowTest, FirmwareStepsAreNamedEachByItsStep)
{
  Open();
  QSet<QString> Names;
  const auto Boxes = Window->Control<QGroupBox>("gbFwUpdStatus")->findChildren<QCheckBox*>();
  ASSERT_EQ(Boxes.size(), 8);
  for (QCheckBox* Box : Boxes)
    Names.insert(Tool(Box)->text(QAccessible::Name));
  EXPECT_EQ(Names.size(), 8);
  EXPECT_FALSE(Names.contains(QStringLiteral("Firmware Update - Status")));
  EXPECT_FALSE(Names.contains(QString()));
}

// One label serves two alternative lists: it names the one that is shown.
TEST_F(WindowTest, TheAddressLabelNamesTheListOfTheMode)
{
  Open();
  Window->SetControlChecked("rbStartOnlineModem", true);
  EXPECT_EQ(LabelOf(Window->Control<QWidget>("cbStartRufnummer")), QStringLiteral("Rufnummer"));
  EXPECT_NE(LabelOf(Window->Control<QWidget>("cbStartIPAdresse")), QStringLiteral("Rufnummer"));
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  EXPECT_EQ(LabelOf(Window->Control<QWidget>("cbStartIPAdresse")), QStringLiteral("IP-Adresse"));
  EXPECT_NE(LabelOf(Window->Control<QWidget>("cbStartRufnummer")), QStringLiteral("IP-Adresse"));
}
