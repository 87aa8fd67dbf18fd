// A write's verdict reaches a screen reader in words: against a unit that refuses a value, the
// refused field's description says so and a confirmed one says it was confirmed, the reader
// is told of each change, and the words go when the colour goes back (the next write, or the
// next read from the Start tab). The colours stay as they are.
#include "tests/ui/support/accessible_event_spy.h"
#include "tests/ui/support/grid_edit.h"
#include "tests/ui/support/qstring_print.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "ui/shared/ui_colors.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTableWidget>
#include <ostream>

namespace
{
const QString Confirmed = QStringLiteral("Vom Gerät bestätigt");
const QString Refused = QStringLiteral("Vom Gerät abgelehnt oder nicht bestätigt");

struct TVerdictCase
{
  const char* Name;
  const char* DevTyp;
  const char* RefusedCommand; // the write of RefusedField, refused once
  const char* Button;
  const char* RefusedField;
  const char* ConfirmedField; // written by the same click; nullptr: none
};
void PrintTo(const TVerdictCase& C, std::ostream* AOut)
{
  *AOut << C.Name;
}

class WriteVerdictTest : public SimWindowTest, public testing::WithParamInterface<TVerdictCase>
{
protected:
  QAccessibleInterface* Reader(const char* AName) const
  {
    return QAccessible::queryAccessibleInterface(Window->Control<QWidget>(AName));
  }
  QString Description(const char* AName) const { return Reader(AName)->text(QAccessible::Description); }
};

const TVerdictCase VerdictCases[] = {
    {"General", "4", "C003", "BtnParaAllg", "EKennung", nullptr},
    {"NetworkGPRS", "8", "C086", "BtnParaNetz", "ePortGPRS", "eTCPListenGPRS"},
    {"Time", "4", "C072", "BtnZeitsynch", "EGMTDiff", "eZyklusTime"},
};
} // namespace

TEST_P(WriteVerdictTest, AFieldTellsWhetherTheUnitConfirmedItsValue)
{
  const TVerdictCase& Case = GetParam();
  ReadUnit(Case.DevTyp);
  TAccessibleEventSpy Spy;
  Refuse(Case.RefusedCommand, '?', 1);
  Click(Case.Button);
  EXPECT_EQ(ColorOf(Case.RefusedField), TControlColor::clRed);
  EXPECT_EQ(Description(Case.RefusedField), Refused);
  EXPECT_EQ(Spy.DescriptionsOf(Reader(Case.RefusedField)), std::vector<QString>{Refused});
  if (Case.ConfirmedField != nullptr)
  {
    EXPECT_EQ(ColorOf(Case.ConfirmedField), TControlColor::clLime);
    EXPECT_EQ(Description(Case.ConfirmedField), Confirmed);
    EXPECT_EQ(Spy.DescriptionsOf(Reader(Case.ConfirmedField)), std::vector<QString>{Confirmed});
  }

  // Written again and confirmed: the old verdict goes as the field is about to be written.
  Spy.Clear();
  Click(Case.Button);
  EXPECT_EQ(ColorOf(Case.RefusedField), TControlColor::clLime);
  EXPECT_EQ(Description(Case.RefusedField), Confirmed);
  EXPECT_EQ(Spy.DescriptionsOf(Reader(Case.RefusedField)), (std::vector<QString>{QString(), Confirmed}));

  // The read from the Start tab gives every field its normal colour back, and no verdict.
  Spy.Clear();
  Window->BtnStartDevReadClick();
  ASSERT_TRUE(Window->DeviceRead());
  EXPECT_EQ(ColorOf(Case.RefusedField), TControlColor::clWindow);
  EXPECT_EQ(Description(Case.RefusedField), QString());
  EXPECT_EQ(Spy.DescriptionsOf(Reader(Case.RefusedField)), std::vector<QString>{QString()});
}

INSTANTIATE_TEST_SUITE_P(, WriteVerdictTest, testing::ValuesIn(VerdictCases),
                         [](const testing::TestParamInfo<TVerdictCase>& I) { return std::string(I.param.Name); });

// A field with a description of its own keeps it beside the verdict, and has it back alone
// when the verdict goes.
TEST_F(SimWindowTest, AFieldsOwnDescriptionStaysBesideTheVerdict)
{
  ReadUnit("4");
  auto* Field = Window->Control<QWidget>("EKennung");
  Field->setAccessibleDescription(QStringLiteral("höchstens 12 Zeichen"));
  Click("BtnParaAllg");
  EXPECT_EQ(Field->accessibleDescription(), QStringLiteral("höchstens 12 Zeichen. ") + Confirmed);
  Window->BtnStartDevReadClick();
  EXPECT_EQ(Field->accessibleDescription(), QStringLiteral("höchstens 12 Zeichen"));
}

// The forwarding table's cells: a refused cell says so, a confirmed one says confirmed, in
// both views of the table, each announced on the cell; the next read takes the words back.
TEST_F(SimWindowTest, AForwardingCellTellsWhetherTheUnitConfirmedIt)
{
  ReadUnit("4");
  Window->show();
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsNATRouting"));
  auto* Grid = Window->Control<QTableWidget>("sgNATPara");
  auto* Aktive = Window->Control<QTableWidget>("sgNATParaAktive");
  EditCell(Grid, 2, 1, QStringLiteral("B"));
  EditCell(Grid, 4, 3, QStringLiteral("10.0.0.9")); // parameter 467
  TAccessibleEventSpy Spy;
  Refuse("C467", '?', 1);
  Click("BtnParaNAT");
  ASSERT_EQ(Window->NATParaObj(4, 3)->Color, ::ColorOf(TControlColor::clRed));
  ASSERT_EQ(Window->NATParaObj(2, 1)->Color, ::ColorOf(TControlColor::clLime));

  auto CellReader = [](QTableWidget* AGrid, int ARow, int ACol)
  { return QAccessible::queryAccessibleInterface(AGrid)->tableInterface()->cellAt(ARow, ACol); };
  EXPECT_EQ(CellReader(Grid, 4, 3)->text(QAccessible::Description), Refused);
  EXPECT_EQ(CellReader(Grid, 2, 1)->text(QAccessible::Description), Confirmed);
  EXPECT_EQ(CellReader(Grid, 1, 1)->text(QAccessible::Description), QString()) << "a cell not written";
  EXPECT_EQ(Spy.DescriptionsOf(CellReader(Grid, 4, 3)), std::vector<QString>{Refused});
  EXPECT_EQ(Spy.DescriptionsOf(CellReader(Grid, 2, 1)), std::vector<QString>{Confirmed});
  // The view of the active rows, filled anew from the unit, shows row B (activated by the
  // write) with its verdict.
  Window->Control<QAbstractButton>("chbNATAktive")->click();
  bool SeenInAktive = false;
  for (int Row = 1; Row < Aktive->rowCount(); ++Row)
    if (Aktive->item(Row, 0) != nullptr && Aktive->item(Row, 0)->text() == QStringLiteral("B"))
    {
      SeenInAktive = true;
      EXPECT_EQ(CellReader(Aktive, Row, 1)->text(QAccessible::Description), Confirmed);
    }
  EXPECT_TRUE(SeenInAktive);

  Spy.Clear();
  Window->BtnStartDevReadClick();
  ASSERT_TRUE(Window->DeviceRead());
  EXPECT_EQ(CellReader(Grid, 4, 3)->text(QAccessible::Description), QString());
  EXPECT_EQ(CellReader(Grid, 2, 1)->text(QAccessible::Description), QString());
  EXPECT_EQ(Spy.DescriptionsOf(CellReader(Grid, 4, 3)), std::vector<QString>{QString()});
}
