// A context variant: one way to read a word candidate of a line. It holds a
// record per character position, each naming the recognition alternative it
// comes from and the Unicode characters it may stand for, with the scores
// and marks the processors, models, comparators and post-correctors give it.
// Variants are built from a path of arc alternatives, copied freely while
// models try readings, and kept in intrusive lists (a variant unlinks itself
// when it is deleted).
//
// Records and text come from the memory manager current at construction
// (during context analysis, the fragment's stack manager); a variant must be
// destroyed under the same manager.
#pragma once

#include "Scriptor/Context/ArcAlternative.h"
#include "Scriptor/Context/GridMap.h"
#include "Scriptor/Context/VariantFlags.h"

#include "corvel/Memory.h"
#include "corvel/NodeList.h"
#include "corvel/String.h"

#include <string_view>

class CModel;

// A predicate on a candidate character c read from grapheme g in an
// alphabet; NarrowToSet drops the candidates it holds for.
class ICharacterChecker {
public:
  virtual ~ICharacterChecker() = default;
  virtual bool Check(char16_t c, TGraphemeCode g, int alphabet) const = 0;
};

// One character position of a variant.
struct CContextCharacter {
  CArcAlternative Alternative;
  // The arc's output record (null for an alternative of no arc); consecutive
  // records of one arc share it.
  const CImageRecognizerOutput* Output = nullptr;
  // The zero-terminated candidates, inside the variant's text.
  const char16_t* Candidates = nullptr;
  Corv::u16 Language = 0;
  // 2 when the arc's start vertex carries its first mark; bit 3 (8) a space
  // lies before the character.
  Corv::u16 Mark = 0;
  Corv::i32 HighlightLevel = 4;
};

// Record order: their alternatives, then the candidate lists, then language,
// mark and highlight level. Negative, 0 or positive.
int CompareContextCharacters(const CContextCharacter& a, const CContextCharacter& b);

class CContextVariant : public Corv::CListNode<CContextVariant> {
public:
  static constexpr const char* kSource = "Scriptor/Context/CONTVAR";
  // Position kinds.
  static constexpr int POSITION_INNER = 0;
  static constexpr int POSITION_BODY_FIRST = 1;
  static constexpr int POSITION_BODY_LAST = 2;

  // Builds the variant of a path with a character map (the processor's).
  // Each alternative costs round((55 - confidence) x arc factor / 256) of
  // the character score and spells as many records as its grapheme's texts
  // have characters (none for a grapheme without texts). A bar ligature
  // ("||", "|||") reads as the arc's first twin or substitute alternative
  // that has texts. The first alternative must be an ordinary one (internal
  // error line 229); the written text must come out at its computed length
  // (line 211).
  CContextVariant(const CArcAlternative* path, Corv::i32 count, const CGridMap& map);
  // A copy with a new serial number; it belongs to no list.
  CContextVariant(const CContextVariant& other);
  CContextVariant& operator=(const CContextVariant&) = delete;
  ~CContextVariant() override;

  // A heap copy that keeps this variant's serial number.
  CContextVariant* Clone() const;

  Corv::u32 Serial() const { return serial_; }
  CModel* Model() const { return model_; }
  void SetModel(CModel* model) { model_ = model; }
  Corv::i32 CharacterScore() const { return characterScore_; }
  Corv::i32 ModelScore() const { return modelScore_; }
  void SetModelScore(Corv::i32 score) { modelScore_ = score; }
  Corv::i32 ComparatorScore() const { return comparatorScore_; }
  void SetComparatorScore(Corv::i32 score) { comparatorScore_ = score; }
  // Character, model and comparator score.
  Corv::i32 Total() const { return characterScore_ + modelScore_ + comparatorScore_; }
  Corv::i32 ProcessorTotal() const { return processorTotal_; }
  void SetProcessorTotal(Corv::i32 total) { processorTotal_ = total; }
  Corv::i16 GenerationIndex() const { return generationIndex_; }
  void SetGenerationIndex(Corv::i32 index) { generationIndex_ = static_cast<Corv::i16>(index); }
  int GetCount() const { return count_; }
  int BodyBegin() const { return bodyBegin_; }
  int BodyEnd() const { return bodyEnd_; }
  void SetBody(int begin, int end) {
    bodyBegin_ = static_cast<Corv::i16>(begin);
    bodyEnd_ = static_cast<Corv::i16>(end);
  }
  Corv::i16 WeightPercent() const { return weightPercent_; }
  void SetWeightPercent(Corv::i32 percent) { weightPercent_ = static_cast<Corv::i16>(percent); }
  Corv::i16 OriginalCount() const { return originalCount_; }
  void SetOriginalCount(Corv::i32 count) { originalCount_ = static_cast<Corv::i16>(count); }
  Corv::i16 UnknownCount() const { return unknownCount_; }
  // The source line's pitch, -1 when it has none.
  Corv::i32 LinePitch() const { return linePitch_; }
  const CVariantFlags& Flags() const { return flags_; }
  CVariantFlags& Flags() { return flags_; }
  Corv::i32 TextLength() const { return textLength_; }

  const CContextCharacter& GetRecord(int i) const { return records_[i]; }
  CContextCharacter& GetRecord(int i) { return records_[i]; }
  std::u16string_view GetCandidates(int i) const { return records_[i].Candidates; }

  // Character queries.
  bool HasCharacter(int i, char16_t c) const;
  // Exactly one candidate.
  bool IsSingleCharacter(int i) const;
  // POSITION_BODY_FIRST, POSITION_BODY_LAST (a one-position body is first)
  // or POSITION_INNER.
  int GetPositionKind(int i) const;
  // The first position of [begin, end) with a candidate in the set; -1.
  int FindCharacterFrom(int begin, int end, const Corv::CUnicodeSet& set) const;
  // The first candidate of position begin that is a filler symbol (". - --
  // _ * =") and a candidate of every later position before end; 0 if none.
  char16_t FindFillerCharacter(int begin, int end) const;
  // The same count, and every candidate of the other variant at each
  // position is one here.
  bool HasSameCharacters(const CContextVariant& other) const;

  // Character edits.
  // Position i reads as the single candidate c.
  void SetCharacter(int i, char16_t c);
  // Takes c out of position i; true while candidates remain.
  bool RemoveCandidate(int i, char16_t c);
  // Position i reads as the list, which must not be empty (internal error
  // line 454) nor longer than the current one (line 455).
  void SetCandidates(int i, std::u16string_view list);
  // From position begin, one candidate per position; more characters than
  // positions is the internal error line 464.
  void SetText(int begin, std::u16string_view characters);
  void SetLanguage(Corv::u16 language);
  void SetLanguage(int i, Corv::u16 language);
  void SetLanguage(int begin, int end, Corv::u16 language);

  // Candidate narrowing. Both replace the candidates of position i only when
  // at least one but not every candidate stays; a single candidate is kept.
  // A candidate may also stay through a case form of it (its lower-case form
  // when that differs; its upper-case form when both forms differ) that is a
  // candidate of the position and stays itself.
  // Keeps the candidates that are texts of the record's grapheme in the
  // class map (of the model's alphabet, built for the context language).
  // Unless forced, the vertical-stroke graphemes ("| I l 1 l1 |1 ar_l") are
  // left alone and case forms count.
  void NarrowToGraphemeClass(int i, bool force, const CGridMap& classMap);
  // Drops the candidates the checker holds for in the alphabet (the model's);
  // without keepCase, case forms count.
  void NarrowToSet(int i, const ICharacterChecker& checker, bool keepCase, int alphabet);
  // The model has a dictionary of a user-defined language (whose case rules
  // are unknown). False without a model.
  bool UsesUserDefinedLanguage() const;

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  // The candidate slot of position i runs to the next position's slot.
  char16_t* MutableCandidates(int i) { return text_ + (records_[i].Candidates - text_); }
  void CopyFrom(const CContextVariant& other);
  template <class TStays> void NarrowCandidates(int i, bool caseForms, const TStays& stays);

  Corv::u32 serial_;
  CModel* model_ = nullptr;
  Corv::i32 characterScore_ = 0;
  Corv::i32 modelScore_ = 0;
  Corv::i32 comparatorScore_ = 0;
  Corv::i32 processorTotal_ = 0;
  Corv::i16 generationIndex_ = 0;
  Corv::i16 count_ = 0;
  Corv::i16 bodyBegin_ = 0;
  Corv::i16 bodyEnd_ = 0;
  Corv::i16 weightPercent_ = 0;
  Corv::i16 originalCount_ = 0;
  Corv::i16 unknownCount_ = 0;
  Corv::i32 linePitch_ = -1;
  CVariantFlags flags_;
  CContextCharacter* records_ = nullptr;
  char16_t* text_ = nullptr;
  Corv::i32 textLength_ = 0;
};

using CContextVariantList = Corv::CNodeList<CContextVariant>;
