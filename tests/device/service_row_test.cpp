// The row of a service table: its cells share one text, so what tells them apart is where
// each one ends. A cell is given back exactly, bytes of every value included.

#include "device/service_row.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace
{
std::vector<std::string> Cells(const TServiceRow& ARow)
{
  std::vector<std::string> Result;
  for (const std::string_view Cell : ARow)
    Result.emplace_back(Cell);
  return Result;
}

TEST(ServiceRow, GivesBackEveryCellExactly)
{
  using namespace std::string_literals;
  TServiceRow Row;
  Row.Add("");
  Row.Add("a\0b"s);
  Row.Add("\xDC\xFF");
  Row.Add("60", "s");
  Row.Add("");
  EXPECT_EQ(Row.size(), 5u);
  EXPECT_EQ(Cells(Row), (std::vector<std::string>{"", "a\0b"s, "\xDC\xFF", "60s", ""}));
  EXPECT_EQ(Row[3], "60s");
  EXPECT_EQ(Row[5], "") << "beyond the cells: empty";
  EXPECT_TRUE(TServiceRow().empty());
  EXPECT_TRUE(Cells(TServiceRow()).empty());
}

TEST(ServiceRow, KeepsNoCellBeyondTheWidestTable)
{
  TServiceRow Row;
  for (size_t I = 0; I <= TServiceRow::MaxCells; ++I)
    Row.Add(std::to_string(I));
  EXPECT_EQ(Row.size(), TServiceRow::MaxCells);
  EXPECT_EQ(Row[TServiceRow::MaxCells - 1], std::to_string(TServiceRow::MaxCells - 1));
  EXPECT_EQ(Row, (TServiceRow{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
}

// Rows of the same bytes are equal only when their cells end at the same places.
TEST(ServiceRow, EqualOnlyWithTheSameCells)
{
  EXPECT_EQ((TServiceRow{"ab", "c"}), (TServiceRow{"ab", "c"}));
  EXPECT_NE((TServiceRow{"ab", "c"}), (TServiceRow{"a", "bc"}));
  EXPECT_NE((TServiceRow{"abc"}), (TServiceRow{"abc", ""}));
  EXPECT_NE((TServiceRow{}), (TServiceRow{""}));
}
} // namespace
