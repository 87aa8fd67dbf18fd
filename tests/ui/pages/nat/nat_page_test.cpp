// The NAT forwarding tab: the parameter numbers of the table's cells both ways, the values
// sent for each column, and that only the technician's edits are written and none is lost
// to a refill.
#include "foundation/control_chars.h"
#include "tests/ui/support/grid_edit.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "tests/ui/support/window_fixture.h"
#include "ui/pages/nat/nat_grid.h"
#include "ui/shared/ui_colors.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace
{
std::string Record(const std::string& ANr, const std::string& AValue)
{
  return ANr + RS + "Name" + RS + "S" + RS + "J" + RS + AValue;
}

// A stored "sa" answer of the given records.
std::string SaAnswer(const std::vector<std::string>& ARecords)
{
  std::string Text = std::string(1, STX) + "a";
  for (size_t I = 0; I < ARecords.size(); ++I)
    Text += (I > 0 ? std::string(1, US) : std::string()) + ARecords[I];
  return Text + ETX;
}

QString CellText(const TFormMainPendrix& AWindow, const char* AGrid, int ARow, int ACol)
{
  const QTableWidgetItem* Item = AWindow.Control<QTableWidget>(AGrid)->item(ARow, ACol);
  return Item != nullptr ? Item->text() : QString();
}

class NATFillTest : public WindowTest
{
};

class NATSimTest : public SimWindowTest
{
protected:
  void ReadAndEnter()
  {
    ReadUnit("4");
    Window->show();
    Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsNATRouting"));
    ASSERT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    Sim->ClearRecords();
  }
  QTableWidget* Grid(const char* AName = "sgNATPara") const { return Window->Control<QTableWidget>(AName); }
};
} // namespace

TEST_F(NATFillTest, EveryCellHasItsNumber)
{
  Open();
  std::vector<std::string> Records;
  for (int Nr = 452; Nr <= 577; ++Nr)
    Records.push_back(Record('0' + std::to_string(Nr), 'V' + std::to_string(Nr)));
  // A record without a number names nothing; the refill goes on after it.
  Records.insert(Records.begin() + 3, Record("x12", "kaputt"));
  Window->FDevice->FAnswerSa = SaAnswer(Records);
  Window->FillNATParameters();
  for (int Row = 1; Row <= 31; ++Row)
    for (int Col = 1; Col <= 4; ++Col)
      ASSERT_EQ(CellText(*Window, "sgNATPara", Row, Col),
                QStringLiteral("V%1").arg(NATFirstNr + (Row - 1) * 4 + (Col - 1)))
          << Row << "/" << Col;
  EXPECT_EQ(CellText(*Window, "sgNATPara", 1, 1), QStringLiteral("V453")) << "row A column 1";
  EXPECT_EQ(CellText(*Window, "sgNATPara", 31, 4), QStringLiteral("V576")) << "row _ column 4";
  EXPECT_EQ(Window->GetControlText("eNATXP_Rings"), "V452") << "452 is the rings, no cell";
  for (int Row = 0; Row <= 31; ++Row)
    EXPECT_EQ(CellText(*Window, "sgNATPara", Row, 0),
              Row == 0 ? QStringLiteral("Busadr.") : QString(QChar(64 + Row)));
  EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(NATFillTest, ActiveRowsFollowColumnOne)
{
  Open();
  // No forwarding parameters at all: every empty entry counts as active.
  Window->FDevice->FAnswerSa = SaAnswer({Record("0449", "010.000.000.050")});
  Window->FillNATParameters();
  EXPECT_EQ(Window->Control<QTableWidget>("sgNATParaAktive")->rowCount(), 32);
  EXPECT_EQ(Window->GetControlText("eNATXP_IPAdr"), "010.000.000.050");

  std::vector<std::string> Records;
  for (int Row = 1; Row <= 31; ++Row)
    Records.push_back(Record(std::to_string(NATFirstNr + (Row - 1) * 4), Row == 3 || Row == 7 ? "X" : "0"));
  Window->FDevice->FAnswerSa = SaAnswer(Records);
  Window->FillNATParameters();
  auto* Aktive = Window->Control<QTableWidget>("sgNATParaAktive");
  ASSERT_EQ(Aktive->rowCount(), 3);
  EXPECT_EQ(CellText(*Window, "sgNATParaAktive", 1, 0), QStringLiteral("C"));
  EXPECT_EQ(CellText(*Window, "sgNATParaAktive", 2, 0), QStringLiteral("G"));
  EXPECT_EQ(CellText(*Window, "sgNATParaAktive", 0, 1), QStringLiteral("Busadr. ext."));

  Records.assign(1, Record("453", "0"));
  for (int Row = 2; Row <= 31; ++Row)
    Records.push_back(Record(std::to_string(NATFirstNr + (Row - 1) * 4), "0"));
  Window->FDevice->FAnswerSa = SaAnswer(Records);
  Window->FillNATParameters();
  EXPECT_EQ(Aktive->rowCount(), 1) << "only the header row";
}

// Every cell written once: the number of each cell, and the value of each column.
TEST_F(NATSimTest, WriteSendsEveryChangedCellUnderItsNumber)
{
  ReadAndEnter();
  QTableWidget* Table = Grid();
  for (int Row = 1; Row <= 31; ++Row)
    for (int Col = 1; Col <= 4; ++Col)
    {
      Table->item(Row, Col)->setText(QStringLiteral("%1").arg(Row * 10 + Col));
      Window->NATParaObj(Row, Col)->Changed = 1;
    }
  // The column formats.
  Table->item(2, 2)->setText(QStringLiteral("ABC"));
  Table->item(3, 2)->setText(QStringLiteral("12345678901234567890"));
  Table->item(2, 3)->setText(QString());
  Table->item(3, 3)->setText(QStringLiteral("10.0.0.1"));
  Table->item(4, 1)->setText(QStringLiteral("XYZ"));
  Window->SetControlText("eNATXP_Port", "80");
  Window->SetControlText("eNATXP_IPAdr", "10.1.2.3");
  Click("BtnParaNAT");

  const std::vector<std::string> Sent = Writes();
  ASSERT_EQ(Sent.size(), 5u + 124u) << (Sent.empty() ? std::string() : Sent.back());
  EXPECT_EQ(Sent[0], "C44910 .1  .2  .3  ") << "the address edit's masked text, as it stands";
  EXPECT_EQ(Sent[3], "C44800080");
  EXPECT_EQ(Sent[4].substr(0, 4), "C452");
  for (int Row = 1; Row <= 31; ++Row)
    for (int Col = 1; Col <= 4; ++Col)
    {
      const std::string& Command = Sent[5 + static_cast<size_t>((Row - 1) * 4 + Col - 1)];
      ASSERT_EQ(Command.substr(1, 3), std::to_string(NATFirstNr + (Row - 1) * 4 + (Col - 1))) << Command;
    }
  EXPECT_EQ(Sent[5 + 5], "C458ABC             ");
  EXPECT_EQ(Sent[5 + 9], "C4621234567890123456");
  EXPECT_EQ(Sent[5 + 6], "C459000.000.000.000");
  EXPECT_EQ(Sent[5 + 10], "C463010.000.000.001");
  EXPECT_EQ(Sent[5 + 12], "C465X");
  EXPECT_EQ(Sent[5 + 3], "C45614") << "the port column as it stands";

  // Confirmed cells show the value sent, green, no longer changed.
  EXPECT_EQ(Table->item(2, 3)->text(), QStringLiteral("000.000.000.000"));
  EXPECT_EQ(Table->item(2, 2)->text(), QStringLiteral("ABC             "));
  EXPECT_EQ(Window->NATParaObj(2, 3)->Color, ::ColorOf(TControlColor::clLime));
  EXPECT_EQ(Window->NATParaObj(2, 3)->Changed, 0);
  EXPECT_EQ(ColorOf("eNATXP_Rings"), TControlColor::clRed) << "the unit refuses the rings";
  EXPECT_EQ(ColorOf("eNATXP_IPAdr"), TControlColor::clLime);
  EXPECT_TRUE(Window->PC()->isEnabled());
}

// A refill (the page entered again, the view switched) keeps an edit that is not written
// yet, and the write sends only that edit of the table.
TEST_F(NATSimTest, EditSurvivesARefillAndOnlyEditsAreSent)
{
  ReadAndEnter();
  EditCell(Grid(), 3, 4, QStringLiteral("9999"));
  EXPECT_EQ(Window->NATParaObj(3, 4)->Changed, 1);
  EXPECT_EQ(Window->NATParaObj(3, 3)->Changed, 0);

  // The view of the active rows: re-read, refilled, the edit still there in both grids.
  Window->Control<QCheckBox>("chbNATAktive")->click();
  EXPECT_TRUE(Window->IsShown("sgNATParaAktive"));
  EXPECT_FALSE(Window->IsShown("sgNATPara"));
  EXPECT_EQ(CellText(*Window, "sgNATPara", 3, 4), QStringLiteral("9999"));
  ASSERT_EQ(CellText(*Window, "sgNATParaAktive", 2, 0), QStringLiteral("C"));
  EXPECT_EQ(CellText(*Window, "sgNATParaAktive", 2, 4), QStringLiteral("9999"));

  // An edit in the view of the active rows belongs to that letter's row of the full grid.
  EditCell(Grid("sgNATParaAktive"), 1, 2, QStringLiteral("Neu"));
  EXPECT_EQ(Window->NATParaObj(1, 2)->Changed, 1);
  Window->Control<QCheckBox>("chbNATAktive")->click();
  EXPECT_EQ(CellText(*Window, "sgNATPara", 1, 2), QStringLiteral("Neu"));

  Sim->ClearRecords();
  Click("BtnParaNAT");
  const std::vector<std::string> Sent = Writes();
  ASSERT_EQ(Sent.size(), 7u);
  EXPECT_EQ(Sent[5], "C454Neu             ");
  EXPECT_EQ(Sent[6], "C4649999");
  EXPECT_EQ(Sim->ParameterValue(464), "9999");
  EXPECT_EQ(Window->NATParaObj(3, 4)->Color, ::ColorOf(TControlColor::clLime));
  EXPECT_EQ(Window->NATParaObj(3, 3)->Color, clWindow());

  // Written edits are no longer changes: the next write sends the interface only.
  Sim->ClearRecords();
  Click("BtnParaNAT");
  EXPECT_EQ(Writes().size(), 5u);
}

// A refill by the program never marks a cell: after entering the page nothing of the table
// is sent.
TEST_F(NATSimTest, RefillIsNoEdit)
{
  ReadAndEnter();
  ASSERT_TRUE(Sim->SetParameterValue(457, "B"));
  Window->Control<QCheckBox>("chbNATAktive")->click();
  EXPECT_EQ(CellText(*Window, "sgNATPara", 2, 1), QStringLiteral("B"));
  Sim->ClearRecords();
  Click("BtnParaNAT");
  EXPECT_EQ(Writes().size(), 5u);
}

// The line drops during the write: reported once, nothing more sent.
TEST_F(NATSimTest, LostLineIsReportedOnceAndEndsTheWrite)
{
  ReadAndEnter();
  EditCell(Grid(), 1, 4, QStringLiteral("1"));
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.DropAfterTelegrams = 2;
  Sim->SetKnobs(Knobs);
  Click("BtnParaNAT");
  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")});
  EXPECT_EQ(Writes().size(), 2u);
  EXPECT_EQ(ColorOf("eNATXP_IPAdr"), TControlColor::clLime);
  EXPECT_EQ(ColorOf("eNATXP_Port"), TControlColor::clDefault) << "not tried";
  EXPECT_EQ(Window->NATParaObj(1, 4)->Changed, 1);
  EXPECT_TRUE(Window->PC()->isEnabled());
}

// In the view of the active rows a row's place is not its letter's: the write takes each
// edited cell's number from the letter in its row, and sends the text typed there.
TEST_F(NATSimTest, ActiveViewWritesUnderTheNumbersOfItsLetters)
{
  ReadAndEnter();
  Window->Control<QCheckBox>("chbNATAktive")->click();
  QTableWidget* Aktive = Grid("sgNATParaAktive");
  ASSERT_GE(Aktive->rowCount(), 3) << "two active rows";
  const int Last = Aktive->rowCount() - 1;
  ASSERT_NE(CellText(*Window, "sgNATParaAktive", Last, 0), QString(QChar('A' + Last - 1))) << "a row out of place";
  EditCell(Aktive, 1, 3, QStringLiteral("10.0.0.9"));
  EditCell(Aktive, Last, 1, QStringLiteral("Q"));

  auto Number = [&](int ARow, int ACol)
  {
    const char Letter = CellText(*Window, "sgNATParaAktive", ARow, 0).toLatin1().at(0);
    return std::to_string(NATFirstNr + (Letter - 'A') * 4 + (ACol - 1));
  };
  Sim->ClearRecords();
  Click("BtnParaNAT");
  const std::vector<std::string> Sent = Writes();
  ASSERT_EQ(Sent.size(), 7u);
  EXPECT_EQ(Sent[5], 'C' + Number(1, 3) + "010.000.000.009");
  EXPECT_EQ(Sent[6], 'C' + Number(Last, 1) + "Q");
  EXPECT_EQ(Sim->ParameterValue(std::stoi(Number(Last, 1))), "Q");
  EXPECT_EQ(CellText(*Window, "sgNATParaAktive", 1, 3), QStringLiteral("010.000.000.009"));
}

// A cell the unit refuses is red and stays an edit: the next write sends it again, and only
// it of the table; once confirmed it is green and no edit any more.
TEST_F(NATSimTest, RefusedCellStaysChangedAndIsWrittenAgain)
{
  ReadAndEnter();
  EditCell(Grid(), 2, 1, QStringLiteral("B"));
  EditCell(Grid(), 4, 3, QStringLiteral("10.0.0.9")); // parameter 467
  Refuse("C467", '?', 1);
  Click("BtnParaNAT");
  ASSERT_EQ(Writes().size(), 7u);
  EXPECT_EQ(Window->NATParaObj(4, 3)->Color, ::ColorOf(TControlColor::clRed));
  EXPECT_EQ(Window->NATParaObj(4, 3)->Changed, 1);
  EXPECT_EQ(Window->NATParaObj(2, 1)->Color, ::ColorOf(TControlColor::clLime));
  EXPECT_EQ(Window->NATParaObj(2, 1)->Changed, 0);
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();

  Sim->ClearRecords();
  Click("BtnParaNAT");
  const std::vector<std::string> Sent = Writes();
  ASSERT_EQ(Sent.size(), 6u);
  EXPECT_EQ(Sent[5], "C467010.000.000.009");
  EXPECT_EQ(Window->NATParaObj(4, 3)->Color, ::ColorOf(TControlColor::clLime));
  EXPECT_EQ(Window->NATParaObj(4, 3)->Changed, 0);
  EXPECT_EQ(Sim->ParameterValue(467), "010.000.000.009");
}
