/*
 * Decides whether a character read for a grapheme is a twin reading that was activated earlier.
 * Both are first reduced to their accent bases, then checked against the context's class map, and
 * only then looked up in the active twin set.
 */
#include "Scriptor/Context/LeftContextTranslationsTable.h"

#include "Scriptor/Context/Context.h"
#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/LetterAccentTable.h"

CLeftContextTranslationsTable::CLeftContextTranslationsTable()
    : pairs_(CTwinPairTable::Instance()), gridAccents_(GetGridAccentTable()),
      letterAccents_(GetLetterAccentTable()) {}

bool IsReliableTwinQuality(int mainQuality, bool inDictionaryBody) {
  // A quality of 40, for example, passes only inside a dictionary body.
  return mainQuality >= 50 || (inDictionaryBody && mainQuality >= 30);
}

bool IsTwinTranslation(const CLeftContextTranslationsTable& table, const CContext& context, char16_t c,
                       TGraphemeCode g, int alphabet) {
  // A code beyond the accent table counts as its own base.
  const TGraphemeCode base =
      static_cast<Corv::u16>(g) < CGridAccentTable::Count
          ? static_cast<TGraphemeCode>(table.GridAccents().GetBase(static_cast<Corv::u16>(g)))
          : g;
  const char16_t letter = table.LetterAccents().GetBaseLetter(c);
  const CGridMap& map = context.GetGraphemeClassMap(alphabet);
  if (base == GraphemeUnknown || base >= map.GetIndexSize() || map.GetTextCount(base) == 0) return false;
  if (map.GetTextLength(base) != 1 || !map.HasText(base, std::u16string_view(&letter, 1))) return false;
  return table.HasTwin(base, letter);
}
