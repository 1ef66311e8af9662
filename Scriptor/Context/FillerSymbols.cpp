#include "Scriptor/Context/FillerSymbols.h"

#include "corvel/Memory.h"

namespace {

struct CFillerSource {
  const char* Symbol;
  const char* LookAlikes;
};
constexpr CFillerSource kRows[] = {
#define FILLER_ROW(symbol, lookAlikes) {symbol, lookAlikes},
#include "Scriptor/Context/ContextTables.inc"
#undef FILLER_ROW
};

} // namespace

const std::vector<CFillerRow>& GetFillerTable() {
  // Built under the runtime heap, so that a first call inside a request does
  // not leave the table in the request's heap.
  static const std::vector<CFillerRow> table = [] {
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    std::vector<CFillerRow> rows;
    for (const CFillerSource& source : kRows)
      rows.push_back({Unicode::GetSymbol(source.Symbol), Unicode::CreateSetFromNames(source.LookAlikes)});
    return rows;
  }();
  return table;
}

bool IsFillerSymbol(char16_t c) {
  for (const CFillerRow& row : GetFillerTable())
    if (row.Symbol == c) return true;
  return false;
}

bool IsFillerLookAlike(char16_t c, char16_t symbol) {
  for (const CFillerRow& row : GetFillerTable())
    if (row.Symbol == symbol) return row.LookAlikes.Has(c);
  return false;
}
