#include "Shared/RecTools/GraphemeGapAllowanceTable.h"

#include "Shared/RecTools/RoundingHelpers.h"

#include "corvel/Memory.h"

#include <algorithm>

using Corv::i32;

namespace {

CGraphemeGapAllowance Rows[] = {
    {"f", 1, 35, 1, 0},
    {"f2", 20, 20, 1, 0},
    {"I/", 1, 15, 1, 0},
    {"V", 10, 0, 1, 0},
    {"Y", 10, 0, 1, 0},
    {"W", 7, 0, 1, 0},
    {"-", -15, 1, 0, 0},
    {"A", 10, 1, 0, 0},
    {"y", 0, 10, 0, 0},
    {"\xE4", 10, 7, 0, 0}, // д
    {"\xEB", 10, 7, 0, 0}, // л
    {"j", 30, 0, 0, 0},
    {"J", 20, 0, 0, 0},
    {"r", 0, 10, 1, 0},
    {"t", 7, 7, 1, 0},
    {"ff", 1, 15, 1, 0},
    {"rt", 0, 5, 0, 0},
    {"fr", 0, 8, 0, 0},
    {"ft", 1, 5, 0, 0},
    {"tf", 5, 20, 1, 0},
    {"to", 5, 0, 1, 0},
    {"(R)", 0, 7, 1, 0},
};

// One entry per grapheme code; null until built and after freeing.
const CGraphemeGapAllowance** Index = nullptr;

} // namespace

void BuildGraphemeGapAllowanceTable() {
  FreeGraphemeGapAllowanceTable();
  auto** index = static_cast<const CGraphemeGapAllowance**>(
      Corv::doAlloc(sizeof(CGraphemeGapAllowance*) * GraphemeCodesCount));
  std::fill(index, index + GraphemeCodesCount, nullptr);
  try {
    for (CGraphemeGapAllowance& row : Rows) {
      row.Code = GraphemeCodeByName(row.Name);
      index[row.Code] = &row;
    }
  } catch (...) {
    Corv::doFree(index);
    throw;
  }
  Index = index;
}

void FreeGraphemeGapAllowanceTable() {
  if (Index) Corv::doFree(Index);
  Index = nullptr;
}

const CGraphemeGapAllowance* FindGraphemeGapAllowance(i32 code) {
  if (Index == nullptr || code < 0 || code >= GraphemeCodesCount) return nullptr;
  return Index[code];
}

i32 CalculateGraphemePairGap(TGraphemeCode left, TGraphemeCode right, i32 leftWidth, i32 rightWidth) {
  const CGraphemeGapAllowance* a = FindGraphemeGapAllowance(left);
  const CGraphemeGapAllowance* b = FindGraphemeGapAllowance(right);
  if (a == nullptr && b == nullptr) return 0;
  const i32 pa = a ? a->Right * leftWidth : 0;
  const i32 pb = b ? b->Left * rightWidth : 0;
  i32 product;
  if (a == nullptr) product = pb;
  else if (b == nullptr) product = pa;
  else if (a->Class == b->Class && a->Right >= 0 && b->Left >= 0) product = std::max(pa, pb);
  else product = pa + pb;
  return std::max(RoundDiv(product, 100), 0);
}
