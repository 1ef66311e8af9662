// The context variant.
//
//   construction from a path - scores, records per grapheme text position,
//                              bar ligatures, marks, text, line pitch
//   copy, Clone              - records repointed into the copied text
//   character queries        - HasCharacter .. HasSameCharacters
//   character edits          - SetCharacter .. SetLanguage
//   candidate narrowing      - NarrowToGraphemeClass, NarrowToSet, the
//                              model's user-defined language
//   orderings                - arc alternatives and character records
#include "Scriptor/Context/ContextVariant.h"

#include "Scriptor/Context/FillerSymbols.h"
#include "Scriptor/Context/Models/Model.h"
#include "Scriptor/Scriptor/Line.h"

#include "Shared/RecTools/GridSet.h"

#include <algorithm>
#include <compare>
#include <cstring>
#include <string>
#include <tuple>

namespace {

// The number the next constructed variant takes; construction from a path and copying both advance
// it.
Corv::u32 gSerialCounter = 0;

// The grapheme a record of the alternative reads: a bar ligature reads as
// the arc's first twin or substitute alternative that has texts in the map.
TGraphemeCode RecordGrapheme(const CArcAlternative& alternative, const CGridMap& map) {
  const TGraphemeCode g = alternative.Grapheme();
  const CImageRecognizer* arc = alternative.Arc();
  if (arc == nullptr || !SharedGraphemeSets().MultiBarGraphemes.Has(g)) return g;
  const CRecResult& result = arc->Result();
  // Texts are required because a grapheme without them would give the alternative no record at
  // all. When nothing fits, the ligature keeps its own grapheme.
  for (int i = 0; i < result.GetCount(); ++i)
    if (result[i].GetBarMark() != 0 && map.GetTextCount(result[i].Code) > 0) return result[i].Code;
  return g;
}

// The segmentation of the piece is in doubt: the arc's doubt mark, a vertex
// with its second mark, or a cut through ink under a grapheme that such cuts
// often make up.
bool IsDoubtfulSegmentation(const CImageRecognizer& arc, TGraphemeCode g) {
  const CImageRecognizerOutput& output = arc.Output();
  if (output.IsDoubtful()) return true;
  for (const CGLDVertex* v : {arc.From(), arc.To()})
    if (v != nullptr && v->HasUserMark()) return true;
  // One joined end is enough, but it counts only for the graphemes of the small set.
  constexpr Corv::u8 uncertainCut = CImageRecognizerOutput::START_JOINED | CImageRecognizerOutput::END_JOINED;
  return (output.CutByte() & uncertainCut) != 0 && SharedGraphemeSets().SmallGraphemes.Has(g);
}

} // namespace

int CompareContextCharacters(const CContextCharacter& a, const CContextCharacter& b) {
  if (int c = CompareArcAlternatives(a.Alternative, b.Alternative)) return c;
  // Candidates are compared as text, not by address, so records of two variants with equal lists
  // tie here. Each list must be set and zero-terminated, since the view looks for its end.
  auto key = [](const CContextCharacter& x) {
    return std::tuple(std::u16string_view(x.Candidates), x.Language, x.Mark, x.HighlightLevel);
  };
  const std::strong_ordering c = key(a) <=> key(b);
  return (c > 0) - (c < 0);
}

// Works in two passes: the first collects the records and adds up the text size, the second lays
// out the candidate lists in a single block. The records can get their pointers only in the second
// pass, once that block exists.
CContextVariant::CContextVariant(const CArcAlternative* path, Corv::i32 count, const CGridMap& map)
    : serial_(gSerialCounter++) {
  flags_.Set(VariantFlags::BestAlternativesOnly, 1);
  // The line pitch is read at the end through the arc of the first alternative, so that one must
  // have an arc.
  if (count > 0 && !path[0].IsOrdinary()) CORV_INTERNAL_ERROR(kSource, 229);

  // Records first (50 inline while they are collected), then the text.
  Corv::CFastArray<CContextCharacter, 50> records;
  for (int a = 0; a < count; ++a) {
    const CArcAlternative& alternative = path[a];
    const CImageRecognizer* arc = alternative.Arc();
    const Corv::i32 factor = arc != nullptr ? arc->GetRelativeWidthFactor() : 256;
    characterScore_ -= AlternativePenalty(alternative.Variant().Quality, factor);
    // Penalty and unknown count use the alternative as it stands on the path, before a bar
    // ligature is given another grapheme.
    if (alternative.Grapheme() == GraphemeUnknown) ++unknownCount_;

    CArcAlternative read = alternative;
    // Only the grapheme changes; arc and index stay, so Variant() still leads to the recognised
    // entry.
    read.SetGrapheme(RecordGrapheme(alternative, map));
    const TGraphemeCode g = read.Grapheme();
    const int texts = map.GetTextCount(g);
    const int positions = texts > 0 ? map.GetTextLength(g) : 0;
    // Each position needs one character per text and a closing zero: 3 texts of length 2 take (3 +
    // 1) * 2 = 8 units. A grapheme without texts takes none and leaves no record.
    textLength_ += (texts + 1) * positions;

    if (SharedGraphemeSets().MultiBarGraphemes.Has(g)) flags_.Set(VariantFlags::BarLigature, 1);
    // A single alternative that is not first in its arc's result clears the flag for the whole
    // variant.
    if (alternative.Index() > 0) flags_.Set(VariantFlags::BestAlternativesOnly, 0);
    if (arc != nullptr && flags_.Get(VariantFlags::DoubtfulSegmentation) == 0 && IsDoubtfulSegmentation(*arc, g))
      flags_.Set(VariantFlags::DoubtfulSegmentation, 1);

    CContextCharacter record;
    record.Alternative = read;
    record.Output = arc != nullptr ? &arc->Output() : nullptr;
    record.Mark = arc != nullptr && arc->From() != nullptr && arc->From()->IsReached() ? 2 : 0;
    // A text of several characters gets one record per character, all naming the same alternative.
    for (int p = 0; p < positions; ++p) records.Add(record);
  }

  count_ = bodyEnd_ = originalCount_ = static_cast<Corv::i16>(records.GetSize());
  if (count_ > 0) {
    records_ = static_cast<CContextCharacter*>(Corv::doAlloc(sizeof(CContextCharacter) * count_));
    std::copy(records.begin(), records.end(), records_);
  }
  if (textLength_ > 0) text_ = static_cast<char16_t*>(Corv::doAlloc(sizeof(char16_t) * textLength_));
  Corv::i32 written = 0;
  // The inner loop moves i on. It cannot stall, because the first pass made records only for
  // graphemes with at least one position, and made them in one unbroken group per alternative.
  for (int i = 0; i < count_;) {
    const TGraphemeCode g = records_[i].Alternative.Grapheme();
    const int texts = map.GetTextCount(g);
    const int positions = map.GetTextLength(g);
    for (int p = 0; p < positions; ++p, ++i) {
      if (written + texts + 1 > textLength_) CORV_INTERNAL_ERROR(kSource, 211);
      records_[i].Candidates = text_ + written;
      // Takes character p of every text, so the texts "ab" and "cd" become the lists "ac" and
      // "bd". All texts of a grapheme must therefore reach the length that GetTextLength gives.
      for (int t = 0; t < texts; ++t) text_[written++] = map.GetText(g, t)[p];
      text_[written++] = 0;
    }
  }
  // Both passes must agree on the size; a difference means the map gave other counts the second
  // time.
  if (written != textLength_) CORV_INTERNAL_ERROR(kSource, 211);

  if (count > 0) {
    const Corv::i32 pitch = path[0].Arc()->Line().GetPitch();
    // A pitch of -1 leaves the flag clear, so the flag has to be asked before the pitch is used.
    if (pitch != -1) {
      linePitch_ = pitch;
      flags_.Set(VariantFlags::LinePitchKnown, 1);
    }
  }
}

CContextVariant::CContextVariant(const CContextVariant& other)
    : Corv::CListNode<CContextVariant>(other), serial_(gSerialCounter++) {
  CopyFrom(other);
}

// Unlike a plain copy, a clone keeps the serial number of its source. The copy constructor still
// draws a number, so the numbers in use can have gaps.
CContextVariant* CContextVariant::Clone() const {
  auto* copy = new CContextVariant(*this);
  copy->serial_ = serial_;
  return copy;
}

// Allocates without freeing what the object holds, so it may run only on a variant that owns no
// buffers yet, as in the copy constructor.
void CContextVariant::CopyFrom(const CContextVariant& other) {
  model_ = other.model_;
  characterScore_ = other.characterScore_;
  modelScore_ = other.modelScore_;
  comparatorScore_ = other.comparatorScore_;
  processorTotal_ = other.processorTotal_;
  generationIndex_ = other.generationIndex_;
  count_ = other.count_;
  bodyBegin_ = other.bodyBegin_;
  bodyEnd_ = other.bodyEnd_;
  weightPercent_ = other.weightPercent_;
  originalCount_ = other.originalCount_;
  unknownCount_ = other.unknownCount_;
  linePitch_ = other.linePitch_;
  flags_ = other.flags_;
  textLength_ = other.textLength_;
  if (textLength_ > 0) {
    text_ = static_cast<char16_t*>(Corv::doAlloc(sizeof(char16_t) * textLength_));
    std::memcpy(text_, other.text_, sizeof(char16_t) * textLength_);
  }
  if (count_ > 0) {
    records_ = static_cast<CContextCharacter*>(Corv::doAlloc(sizeof(CContextCharacter) * count_));
    for (int i = 0; i < count_; ++i) {
      records_[i] = other.records_[i];
      // Keeps the offset, not the address: a list 8 units into the source's text lies 8 units into
      // the copy's. The old pointer would dangle once the source is destroyed. The text must be
      // allocated before this loop.
      records_[i].Candidates = text_ + (other.records_[i].Candidates - other.text_);
    }
  }
}

CContextVariant::~CContextVariant() {
  if (records_ != nullptr) Corv::doFree(records_);
  if (text_ != nullptr) Corv::doFree(text_);
}

bool CContextVariant::HasCharacter(int i, char16_t c) const {
  return c != 0 && GetCandidates(i).find(c) != std::u16string_view::npos;
}

bool CContextVariant::IsSingleCharacter(int i) const { return GetCandidates(i).size() == 1; }

int CContextVariant::GetPositionKind(int i) const {
  // Tested first, so the record of a one-record body counts as first, not last. Records outside
  // the body, other than the one at bodyEnd_ - 1, count as inner.
  if (i == bodyBegin_) return POSITION_BODY_FIRST;
  if (i == bodyEnd_ - 1) return POSITION_BODY_LAST;
  return POSITION_INNER;
}

int CContextVariant::FindCharacterFrom(int begin, int end, const Corv::CUnicodeSet& set) const {
  // The range is clipped to the records, so an empty or outlying range gives -1. The earliest
  // record wins, whichever candidate matches.
  for (int i = std::max(begin, 0); i < std::min(end, static_cast<int>(count_)); ++i)
    for (char16_t c : GetCandidates(i))
      if (set.Has(c)) return i;
  return -1;
}

char16_t CContextVariant::FindFillerCharacter(int begin, int end) const {
  if (begin < 0 || begin >= count_) return 0;
  end = std::min(end, static_cast<int>(count_));
  for (char16_t c : GetCandidates(begin)) {
    if (!IsFillerSymbol(c)) continue;
    // The same filler has to run through the whole range: if "." and "_" are both fillers, the
    // lists "._", "_", "_" reject "." at the second record and return "_". A range of one record
    // returns its first filler.
    int i = begin + 1;
    while (i < end && HasCharacter(i, c)) ++i;
    if (i >= end) return c;
  }
  return 0;
}

bool CContextVariant::HasSameCharacters(const CContextVariant& other) const {
  if (count_ != other.count_) return false;
  // The test goes one way: each candidate of the other variant must occur here, while extra ones
  // here do not matter. "ab" here against "a" there is true, the reverse is false.
  for (int i = 0; i < count_; ++i)
    for (char16_t c : other.GetCandidates(i))
      if (!HasCharacter(i, c)) return false;
  return true;
}

void CContextVariant::SetCharacter(int i, char16_t c) {
  // Writes two units, which fit because every slot was laid out for at least one character and its
  // zero.
  char16_t* slot = MutableCandidates(i);
  slot[0] = c;
  slot[1] = 0;
}

bool CContextVariant::RemoveCandidate(int i, char16_t c) {
  char16_t* slot = MutableCandidates(i);
  // Compacts in place; the write position never passes the read position. False means that the
  // list is now empty; true also covers a character that was not in it.
  char16_t* out = slot;
  for (const char16_t* in = slot; *in != 0; ++in)
    if (*in != c) *out++ = *in;
  *out = 0;
  return out != slot;
}

void CContextVariant::SetCandidates(int i, std::u16string_view list) {
  if (list.empty()) CORV_INTERNAL_ERROR(kSource, 454);
  // The limit is the present list, not the room first laid out: after narrowing from 4 candidates
  // to 2, a list of 3 is refused.
  if (list.size() > GetCandidates(i).size()) CORV_INTERNAL_ERROR(kSource, 455);
  char16_t* slot = MutableCandidates(i);
  std::copy(list.begin(), list.end(), slot);
  slot[list.size()] = 0;
}

void CContextVariant::SetText(int begin, std::u16string_view characters) {
  // The whole range is checked before the first write, so a failure leaves the records unchanged.
  if (begin < 0 || begin + static_cast<int>(characters.size()) > count_) CORV_INTERNAL_ERROR(kSource, 464);
  for (std::size_t k = 0; k < characters.size(); ++k) SetCharacter(begin + static_cast<int>(k), characters[k]);
}

void CContextVariant::SetLanguage(Corv::u16 language) { SetLanguage(0, count_, language); }

void CContextVariant::SetLanguage(int i, Corv::u16 language) { records_[i].Language = language; }

void CContextVariant::SetLanguage(int begin, int end, Corv::u16 language) {
  for (int i = begin; i < end; ++i) records_[i].Language = language;
}

template <class TStays> void CContextVariant::NarrowCandidates(int i, bool caseForms, const TStays& stays) {
  const std::u16string_view candidates = GetCandidates(i);
  if (candidates.size() <= 1) return;
  const Glyphbase::TLanguageId language = records_[i].Language;
  const int position = GetPositionKind(i);
  // A case form counts only as a single character that is a candidate here.
  auto formStays = [&](char16_t form, char16_t c) {
    return form != 0 && form != c && candidates.find(form) != std::u16string_view::npos && stays(form);
  };
  // Collected apart because candidates is a view into the very slot that SetCandidates overwrites.
  std::u16string kept;
  for (char16_t c : candidates) {
    bool keep = stays(c);
    if (!keep && caseForms) {
      const char16_t lower = Unicode::ConvertToLowerCase(c, language, position);
      const char16_t upper = Unicode::ConvertToUpperCase(c, language, position);
      // If only "s" of the candidates "Ss5" passes, "S" is kept through its lower form and "5"
      // goes, leaving "Ss". The upper form is consulted only for a character that differs from its
      // lower form.
      keep = formStays(lower, c) || (lower != c && formStays(upper, c));
    }
    if (keep) kept.push_back(c);
  }
  // When nothing would remain, the old list stays, so narrowing never empties a record.
  if (kept.empty() || kept.size() == candidates.size()) return;
  SetCandidates(i, kept);
}

void CContextVariant::NarrowToGraphemeClass(int i, bool force, const CGridMap& classMap) {
  static const CGridSet strokes("| I l 1 l1 |1 ar_l");
  const TGraphemeCode g = records_[i].Alternative.Grapheme();
  // These stroke graphemes are narrowed only when forced. Forcing also switches off the case forms
  // below, so then a candidate must itself be a text of the grapheme's class.
  if (!force && strokes.Has(g)) return;
  NarrowCandidates(i, !force, [&](char16_t c) { return classMap.HasText(g, std::u16string_view(&c, 1)); });
}

void CContextVariant::NarrowToSet(int i, const ICharacterChecker& checker, bool keepCase, int alphabet) {
  const TGraphemeCode g = records_[i].Alternative.Grapheme();
  // Check returning true means that the character goes; those for which it returns false stay.
  // With keepCase set, a case form cannot rescue a rejected character.
  NarrowCandidates(i, !keepCase, [&](char16_t c) { return !checker.Check(c, g, alphabet); });
}

bool CContextVariant::UsesUserDefinedLanguage() const {
  const ITextLanguageItem* item = model_ != nullptr ? model_->LanguageItem() : nullptr;
  IRecognizerCollection* dictionaries = item != nullptr ? item->GetDictionaryDescriptions() : nullptr;
  const Corv::i32 count = dictionaries != nullptr ? dictionaries->GetCount() : 0;
  for (Corv::i32 k = 0; k < count; ++k) {
    auto* standard = dynamic_cast<IStandardDictionaryDescription*>(dictionaries->GetItem(k));
    // One such dictionary is enough, and entries of other kinds are passed over. Without a model,
    // a language item or dictionaries the answer is false, so CCaseAdjuster goes ahead.
    if (standard != nullptr && Languages::IsUserDefined(standard->GetLanguageId())) return true;
  }
  return false;
}
