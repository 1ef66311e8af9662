// One match the morphology engine reported for a request word: the variant,
// the matched word with the variant's line breaks put back, the score
// weighted by the dictionary, and the engine's kind, flag, category and
// marked stretches.
#pragma once

#include "Scriptor/Context/DictionaryRequest.h"

#include "corvel/String.h"

class CDictionaryResult {
public:
  static constexpr const char* kSource = "Context\\DictionaryResult";

  // From an engine result scored with a weight (0 or more); see the .cpp for
  // the internal errors.
  CDictionaryResult(const CDictionaryRequest& request, const Morphology::CRecognitionResult& result,
                    Corv::i32 weight);

  // quality × weight / 100, halves away from zero.
  static Corv::i32 Score(Corv::i32 quality, Corv::i32 weight);

  CContextVariant* Variant() const { return variant_; }
  const Corv::CUnicodeString& Text() const { return text_; }
  Corv::u32 Kind() const { return kind_; }
  Corv::i32 GetScore() const { return score_; }
  Corv::u8 Flag() const { return flag_; }
  Corv::u8 Category() const { return category_; }
  const Corv::CFastArray<Morphology::CResultSpan, 2>& Spans() const { return spans_; }

private:
  // Shifts the spans for a line break put back at position k.
  void ShiftSpans(int k);

  CContextVariant* variant_ = nullptr;
  Corv::CUnicodeString text_;
  Corv::u32 kind_ = 0;
  Corv::i32 score_ = 0;
  Corv::u8 flag_ = 0;
  Corv::u8 category_ = 0;
  Corv::CFastArray<Morphology::CResultSpan, 2> spans_;
};

using CDictionaryResultArray = Corv::CArray<CDictionaryResult>;
