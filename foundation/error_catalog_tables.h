#pragma once
// The rows behind the error catalogue's lookups (its contents file fills them). Shared with
// the catalogue's tests, which compare every row.

#include "foundation/error_catalog.h"

#include <cstdint>
#include <span>

namespace ErrorCatalog {

// One group title.
struct TStatus
{
  int32_t Group;
  const char* Title; // UTF-8
};

// One row of a code table.
struct TError
{
  int32_t Code;
  int32_t Severity;
  const char* Text; // UTF-8
};

// The code table a selector number (ErrorSubGroup of a group) picks; several selectors may
// share one table.
struct TCodeTable
{
  int32_t Selector;
  std::span<const TError> Rows;
};

// In ascending group order; group numbers are unique.
std::span<const TStatus> ErrorGroupTable();
// In ascending selector order.
std::span<const TCodeTable> CodeTableSelectors();

} // namespace ErrorCatalog
