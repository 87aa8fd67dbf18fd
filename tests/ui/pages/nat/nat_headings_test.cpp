// The forwarding grids as a reader meets them: the headings in row 0 and column 0 are the
// table's column and row headers (not the numbers of the hidden header bars), the cell editor
// is named by its cell's headings, and the grid looks and counts its cells as before.
#include "foundation/control_chars.h"
#include "tests/ui/support/window_fixture.h"
#include "ui/pages/nat/nat_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace
{
const QStringList Headings = {"Busadr.", "Busadr. ext.", "DSfG-Identifikation ext.", "IP-Adresse ext.", "Port ext."};

class NATHeadingsTest : public WindowTest
{
protected:
  QTableWidget* Grid(const char* AName) const { return Window->Control<QTableWidget>(AName); }

  // The names of the column and the row header cells that the table reports for a cell.
  static std::pair<QStringList, QStringList> HeadersOf(QTableWidget* AGrid, int ARow, int ACol)
  {
    QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(AGrid);
    QAccessibleInterface* Cell = Table != nullptr && Table->tableInterface() != nullptr
                                     ? Table->tableInterface()->cellAt(ARow, ACol)
                                     : nullptr;
    if (Cell == nullptr || Cell->tableCellInterface() == nullptr)
      return {};
    // The toolkit makes a new header cell for each question and leaves it to the asker; the
    // bridge to screen readers registers it, and so the toolkit's cache owns it. So here.
    const auto Names = [](const QList<QAccessibleInterface*>& AHeaders)
    {
      QStringList Result;
      for (QAccessibleInterface* Header : AHeaders)
      {
        QAccessible::uniqueId(Header);
        Result << Header->text(QAccessible::Name);
      }
      return Result;
    };
    return {Names(Cell->tableCellInterface()->columnHeaderCells()), Names(Cell->tableCellInterface()->rowHeaderCells())};
  }

  // Sets the forwarding table's column 1 from the stored answer: rows AActive are active.
  void FillActiveRows(const std::vector<int>& AActive) const
  {
    std::string Text = std::string(1, STX) + "a";
    for (int Row = 1; Row <= 31; ++Row)
    {
      const bool Active = std::find(AActive.begin(), AActive.end(), Row) != AActive.end();
      Text += (Row > 1 ? std::string(1, US) : std::string()) + std::to_string(NATFirstNr + (Row - 1) * 4) + RS +
              "Name" + RS + "S" + RS + "J" + RS + (Active ? "X" : "0");
    }
    Window->FDevice->FAnswerSa = Text + ETX;
    Window->FillNATParameters();
  }
};
} // namespace

TEST_F(NATHeadingsTest, EveryCellReportsItsColumnHeadingAndBusLetter)
{
  Open();
  QTableWidget* Table = Grid("sgNATPara");
  ASSERT_NE(Table, nullptr);
  for (int Row = 1; Row <= 31; ++Row)
    for (int Col = 0; Col <= 4; ++Col)
    {
      const auto [Columns, Rows] = HeadersOf(Table, Row, Col);
      ASSERT_EQ(Columns, QStringList{Headings[Col]}) << Row << "/" << Col;
      ASSERT_EQ(Rows, QStringList{QString(QChar(64 + Row))}) << Row << "/" << Col;
    }
  // The heading row has its column headings and no row heading of its own.
  for (int Col = 0; Col <= 4; ++Col)
    EXPECT_EQ(HeadersOf(Table, 0, Col), std::make_pair(QStringList{Headings[Col]}, QStringList{QString()})) << Col;

  // The grid looks and counts as before: no header bars, the headings in row 0 and column 0.
  EXPECT_FALSE(Table->horizontalHeader()->isVisibleTo(Table));
  EXPECT_FALSE(Table->verticalHeader()->isVisibleTo(Table));
  EXPECT_EQ(Table->rowCount(), 32);
  EXPECT_EQ(Table->columnCount(), 5);
  for (int Col = 0; Col <= 4; ++Col)
    EXPECT_EQ(Table->item(0, Col)->text(), Headings[Col]);
  EXPECT_EQ(Table->item(2, 0)->text(), QStringLiteral("B"));
}

// The view of the active rows changes its rows with every refill: its row headers follow the
// bus letters it shows.
TEST_F(NATHeadingsTest, TheActiveViewsRowHeadersFollowItsRows)
{
  Open();
  QTableWidget* Aktive = Grid("sgNATParaAktive");
  ASSERT_NE(Aktive, nullptr);
  FillActiveRows({3, 7, 26});
  ASSERT_EQ(Aktive->rowCount(), 4);
  EXPECT_EQ(HeadersOf(Aktive, 1, 4), std::make_pair(QStringList{"Port ext."}, QStringList{"C"}));
  EXPECT_EQ(HeadersOf(Aktive, 2, 2), std::make_pair(QStringList{"DSfG-Identifikation ext."}, QStringList{"G"}));
  EXPECT_EQ(HeadersOf(Aktive, 3, 1), std::make_pair(QStringList{"Busadr. ext."}, QStringList{"Z"}));

  FillActiveRows({1, 2, 3, 4, 31});
  ASSERT_EQ(Aktive->rowCount(), 6);
  EXPECT_EQ(HeadersOf(Aktive, 3, 3).second, QStringList{"C"});
  EXPECT_EQ(HeadersOf(Aktive, 5, 3).second, QStringList{"_"});
  EXPECT_EQ(HeadersOf(Aktive, 0, 3), std::make_pair(QStringList{"IP-Adresse ext."}, QStringList{QString()}))
      << "the heading row has no row heading";
}

// A reader in the open editor hears which cell he writes into.
TEST_F(NATHeadingsTest, TheCellEditorIsNamedByItsColumnAndRow)
{
  Open();
  Window->show();
  for (const char* Name : {"sgNATPara", "sgNATParaAktive"})
  {
    SCOPED_TRACE(Name);
    QTableWidget* Table = Grid(Name);
    if (Table == Grid("sgNATParaAktive"))
    {
      FillActiveRows({2, 5});
      Window->SetControlChecked("chbNATAktive", true);
    }
    const int Row = 2;
    Table->setCurrentCell(Row, 3);
    Table->editItem(Table->item(Row, 3));
    auto* Editor = Table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(Editor, nullptr);
    const QString Letter = Table->item(Row, 0)->text();
    EXPECT_EQ(Editor->accessibleName(), QStringLiteral("IP-Adresse ext., ") + Letter);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Editor)->text(QAccessible::Name),
              QStringLiteral("IP-Adresse ext., ") + Letter);
    QTest::keyClick(Editor, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
