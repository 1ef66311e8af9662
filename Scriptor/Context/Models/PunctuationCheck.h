// The check of a result's leading and trailing punctuation against the
// model's punctuation sequence sets, and the shortest part of its body that
// the length score counts. The variant offers GetCount (), HasCharacter (i,
// c), GetCandidates (i) and Flags ().
#pragma once

#include "Scriptor/Context/Models/Model.h"
#include "Shared/RecTools/UnicodeConstants.h"

#include "corvel/Exception.h"

#include <algorithm>

namespace PunctuationCheck {

// One filler character (". - -- _ * =") is a candidate of every position of
// [begin, end).
template <class TVariant> bool IsFillerRun(const TVariant& variant, int begin, int end) {
  for (const char16_t filler : SharedUnicodeConstants().LowMarkCharacters) {
    bool all = true;
    for (int i = begin; i < end && all; ++i) all = variant.HasCharacter(i, filler);
    if (all) return true;
  }
  return false;
}

// True when nothing precedes the body or the model has no leading sequence
// set; else the positions before the body spell a string of the set, or
// they are five or more and a filler run.
template <class TVariant> bool IsLeadingValid(const CModel& model, const TVariant& variant, int bodyBegin) {
  const CPunctuationSet* sequences = model.LeadingSequences();
  if (bodyBegin < 1 || sequences == nullptr) return true;
  return sequences->Find(&variant, 0, bodyBegin) != nullptr || (bodyBegin >= 5 && IsFillerRun(variant, 0, bodyBegin));
}

// The positions from the body end up to a final line break, less the dot of
// a found abbreviation (which must be there: internal error
// "Context\Models\MODEL" line 1448), spell a string of the trailing
// sequence set or are six or more and a filler run. True without a set or
// without trailing positions.
template <class TVariant> bool IsTrailingValid(const CModel& model, const TVariant& variant, int bodyEnd) {
  const CPunctuationSet* sequences = model.TrailingSequences();
  if (sequences == nullptr) return true;
  int stop = variant.GetCount();
  if (stop > 0 && variant.HasCharacter(stop - 1, Glyphbase::SymbolNewLine)) --stop;
  int start = bodyEnd;
  if (start >= stop) return true;
  const CVariantFlags& flags = variant.Flags();
  if (flags.Get(VariantFlags::DictionaryMark) != 0 && flags.Get(VariantFlags::AbbreviationMark) != 0) {
    if (!variant.HasCharacter(start, u'.')) CORV_INTERNAL_ERROR("Context\\Models\\MODEL", 1448);
    ++start;
  }
  if (start >= stop) return true;
  return sequences->Find(&variant, start, stop) != nullptr || (stop - start >= 6 && IsFillerRun(variant, start, stop));
}

// The shortest of the parts the inner-set positions cut [bodyBegin,
// bodyEnd) into, empty parts counted. An empty body is the internal error
// line 1478.
template <class TVariant>
int ShortestPart(const TVariant& variant, int bodyBegin, int bodyEnd, const Corv::CUnicodeSet& inner) {
  if (bodyBegin >= bodyEnd) CORV_INTERNAL_ERROR("Context\\Models\\MODEL", 1478);
  int shortest = bodyEnd - bodyBegin, start = bodyBegin;
  for (int i = bodyBegin; i < bodyEnd; ++i) {
    if (!BodySplits::HasAny(variant.GetCandidates(i), inner)) continue;
    shortest = std::min(shortest, i - start);
    start = i + 1;
  }
  return std::min(shortest, bodyEnd - start);
}

} // namespace PunctuationCheck
