/*
 * Finds the positions of a word variant that were read reliably and activates the twins of their
 * graphemes in a table. CollectTwinGraphemes visits the first record of each arc and lets
 * IsReliablePiece judge it by arc, candidates and quality.
 */
#include "Scriptor/Context/TwinCollection.h"

#include "Scriptor/Context/ContextVariant.h"

bool IsReliablePiece(const CContextVariant& variant, int i, const CGridMap& classMap) {
  const CContextCharacter& record = variant.GetRecord(i);
  // Only the following record is compared, so i must be the first record of its arc; the last
  // record of a two-position arc would pass here.
  if (i + 1 < variant.GetCount() && variant.GetRecord(i + 1).Alternative.Source() == record.Alternative.Source())
    return false;
  const TGraphemeCode g = record.Alternative.Grapheme();
  for (char16_t c : variant.GetCandidates(i))
    if (!classMap.HasText(g, std::u16string_view(&c, 1))) return false;
  const bool dictionaryBody = variant.Flags().Get(VariantFlags::DictionaryMark) != 0 && i >= variant.BodyBegin() &&
                              i < variant.BodyEnd();
  return IsReliableTwinQuality(record.Alternative.Variant().Quality, dictionaryBody);
}

void CollectTwinGraphemes(CLeftContextTranslationsTable* table, const CContextVariant& variant, int alphabet,
                          Glyphbase::TLanguageId language) {
  if (table == nullptr) CORV_INTERNAL_ERROR("Scriptor/Context/TWINS", __LINE__);
  // The refresh must come before the class map is fetched.
  if (CurrentGraphemeClassLanguage() != static_cast<Corv::i32>(language)) UpdateGraphemeClassesForLanguage(language);
  const CGridMap& classMap = GetGraphemeClassMap(alphabet);
  for (int i = 0; i < variant.GetCount(); ++i) {
    if (i > 0 && variant.GetRecord(i - 1).Alternative.Source() == variant.GetRecord(i).Alternative.Source())
      continue;
    if (IsReliablePiece(variant, i, classMap)) table->AddTwins(variant.GetRecord(i).Alternative.Grapheme());
  }
}
