// Tables and grids by keys alone, in the real window over the simulated unit: Tab and
// Shift+Tab leave a table in one press (the toolkit's grid walked its cells with them, round
// and round, so that a keyboard user never got out), the arrow keys walk its cells, and Tab in
// an open cell editor takes the text and leaves the grid.
#include "tests/ui/support/sim_window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace
{
struct TGridCase
{
  const char* Name;
  const char* View;
  const char* Page;
  const char* Fill; // the button that fills it, or nullptr when entering the page does
  bool Cells;       // a grid of cells (else a list of whole rows)
};
void PrintTo(const TGridCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class GridKeysTest : public SimWindowTest, public testing::WithParamInterface<TGridCase>
{
protected:
  // The window read from the unit, on the table's page, the table filled and focused on its
  // second data row.
  QAbstractItemView* OpenTable(const TGridCase& ACase)
  {
    ReadUnit("4");
    Window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Window->PC()->setCurrentWidget(Window->Control<QWidget>(ACase.Page));
    if (ACase.Fill != nullptr)
      Click(ACase.Fill);
    auto* View = Window->Control<QAbstractItemView>(ACase.View);
    EXPECT_NE(View, nullptr);
    if (View == nullptr)
      return nullptr;
    EXPECT_GE(View->model()->rowCount(), 4) << "too few rows to walk";
    View->setFocus();
    View->setCurrentIndex(View->model()->index(2, 1));
    return View;
  }
  bool HasFocus(const QWidget* AView) const
  {
    const QWidget* Focus = Window->focusWidget();
    return Focus == AView || (Focus != nullptr && AView->isAncestorOf(Focus));
  }
};

TEST_P(GridKeysTest, TabLeavesInOnePressAndTheArrowsWalkTheCells)
{
  QAbstractItemView* View = OpenTable(GetParam());
  ASSERT_NE(View, nullptr);
  ASSERT_TRUE(HasFocus(View));

  QTest::keyClick(View, Qt::Key_Down);
  EXPECT_EQ(View->currentIndex().row(), 3);
  QTest::keyClick(View, Qt::Key_Up);
  EXPECT_EQ(View->currentIndex().row(), 2);
  if (GetParam().Cells)
  {
    QTest::keyClick(View, Qt::Key_Right);
    EXPECT_EQ(View->currentIndex().column(), 2);
    QTest::keyClick(View, Qt::Key_Left);
    EXPECT_EQ(View->currentIndex().column(), 1);
  }

  QTest::keyClick(View, Qt::Key_Tab);
  EXPECT_FALSE(HasFocus(View)) << "Tab stayed in the table";
  View->setFocus();
  QTest::keyClick(View, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(HasFocus(View)) << "Shift+Tab stayed in the table";
  EXPECT_EQ(View->currentIndex().row(), 2) << "Tab walked the cells";
}

const TGridCase GridCases[] = {
    {"NATGrid", "sgNATPara", "tsNATRouting", nullptr, true},
    {"NTYList", "lvNTY", "tsNTYMasken", nullptr, false},
    {"ParameterList", "lvParameter", "tsParameterliste", nullptr, false},
    {"ServiceTable", "lvDPErgebnis", "tsDienstprogramme", "btnDPVerbindungslogbuch", false},
};
INSTANTIATE_TEST_SUITE_P(, GridKeysTest, testing::ValuesIn(GridCases),
                         [](const testing::TestParamInfo<TGridCase>& I) { return std::string(I.param.Name); });

class NATEditorKeysTest : public GridKeysTest
{
};

// Tab and Shift+Tab in an open cell editor take the typed text, as the technician's change,
// and leave the grid; no editor stays open.
TEST_F(NATEditorKeysTest, TabInTheOpenEditorTakesTheTextAndLeavesTheGrid)
{
  auto* Grid = static_cast<QTableWidget*>(OpenTable(GridCases[0]));
  ASSERT_NE(Grid, nullptr);
  const std::pair<int, Qt::KeyboardModifiers> Keys[] = {{Qt::Key_Tab, Qt::NoModifier},
                                                       {Qt::Key_Backtab, Qt::ShiftModifier}};
  int Row = 2;
  for (const auto& [Key, Modifiers] : Keys)
  {
    SCOPED_TRACE(Key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    Grid->setFocus();
    Grid->setCurrentCell(Row, 2);
    Grid->editItem(Grid->item(Row, 2));
    auto* Editor = Grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(Editor, nullptr);
    Editor->selectAll();
    QTest::keyClicks(Editor, QStringLiteral("Neu%1").arg(Row));
    QTest::keyClick(Editor, static_cast<Qt::Key>(Key), Modifiers);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(Grid->item(Row, 2)->text(), QStringLiteral("Neu%1").arg(Row));
    EXPECT_EQ(Window->NATParaObj(Row, 2)->Changed, 1) << "the typed text is no change of the technician's";
    EXPECT_EQ(Grid->viewport()->findChild<QLineEdit*>(), nullptr) << "an editor is open";
    EXPECT_FALSE(HasFocus(Grid)) << "the key stayed in the grid";
    ++Row;
  }
}
} // namespace
