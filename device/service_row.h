#pragma once
// One row of a service table: the cells from the first column on (a short record fills fewer
// cells). The cells share one text and their ends sit in the row itself, so a row costs one
// allocation at most however many cells it has, and a long answer of many rows takes little
// more memory than its own bytes. Texts are single-byte (Latin-1).

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

class TServiceRow
{
public:
  // The widest table's columns; a further cell is not kept.
  static constexpr size_t MaxCells = 9;

  TServiceRow() = default;
  TServiceRow(std::initializer_list<std::string_view> ACells);

  // Appends one cell: ACell followed by ASuffix. Inline: a long answer adds many short cells.
  void Add(std::string_view ACell, std::string_view ASuffix = {})
  {
    if (FCount >= MaxCells || FText.size() + ACell.size() + ASuffix.size() > UINT32_MAX)
      return;
    FText.append(ACell).append(ASuffix);
    FEnds[FCount++] = static_cast<uint32_t>(FText.size());
  }

  size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  // The cell AIndex from 0; empty beyond the row's cells.
  std::string_view operator[](size_t AIndex) const;
  bool operator==(const TServiceRow& AOther) const;

  // The cells in order.
  class const_iterator
  {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const TServiceRow* ARow, size_t AIndex) : FRow(ARow), FIndex(AIndex) {}
    std::string_view operator*() const { return (*FRow)[FIndex]; }
    const_iterator& operator++()
    {
      ++FIndex;
      return *this;
    }
    const_iterator operator++(int)
    {
      const const_iterator Before = *this;
      ++FIndex;
      return Before;
    }
    bool operator==(const const_iterator& AOther) const = default;

  private:
    const TServiceRow* FRow = nullptr;
    size_t FIndex = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;

  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, FCount}; }

private:
  std::string FText;
  // Where each cell ends in FText. A row holds part of one answer, far below 4 GB; a cell that
  // would end beyond that is not kept either.
  std::array<uint32_t, MaxCells> FEnds{};
  uint8_t FCount = 0;
};
