// A context fragment: one candidate word of a line's word graph, the stretch
// between two word splitters that the context stage turns into word
// variants. This record keeps the fragment's indices, scores and flag bytes
// and the line values the language models read (the dictionary and bullet
// fields, the reference size, the height unit, the line height and the
// line's style word and alphabet); the variant lists and the recognition
// steps come with the word graph.
#pragma once

#include "corvel/Memory.h"
#include "corvel/Types.h"

#include <climits>

// The values a fragment copies from its line when it is made.
struct CContextFragmentLine {
  Corv::i32 ReferenceSize = 0; // must be positive
  Corv::i32 HeightUnit = 0;
  Corv::i32 LineHeight = 0;
  Corv::u32 StyleWord = 0;
  Corv::i32 Alphabet = 0;
};

class CContextFragment {
public:
  // Style-word flag that relaxes the models' hyphenation checks.
  static constexpr Corv::u32 STYLE_RELAXED_HYPHENATION = 0x1000;

  // A reference size that is not positive is the internal error
  // "FragmRec\CONTFRAG" line 189.
  CContextFragment(Corv::i32 startIndex, Corv::i32 endIndex, const CContextFragmentLine& line);

  Corv::i32 StartIndex() const { return startIndex_; }
  Corv::i32 EndIndex() const { return endIndex_; }

  // Two bits: 0 allows dictionary checks of the fragment's variants.
  Corv::u32 DictionaryField() const { return dictionaryField_; }
  void SetDictionaryField(Corv::u32 value) { dictionaryField_ = static_cast<Corv::u8>(value & 3u); }
  // Two bits: nonzero lets a lone bullet stand as punctuation and keeps
  // leading bullets.
  Corv::u32 BulletField() const { return bulletField_; }
  void SetBulletField(Corv::u32 value) { bulletField_ = static_cast<Corv::u8>(value & 3u); }

  Corv::i32 ReferenceSize() const { return line_.ReferenceSize; }
  Corv::i32 HeightUnit() const { return line_.HeightUnit; }
  Corv::i32 LineHeight() const { return line_.LineHeight; }
  Corv::u32 StyleWord() const { return line_.StyleWord; }
  Corv::i32 LineAlphabet() const { return line_.Alphabet; }
  bool HasRelaxedHyphenation() const { return (line_.StyleWord & STYLE_RELAXED_HYPHENATION) != 0; }

  bool IsRead() const { return read_; }
  Corv::i32 Score() const { return score_; }
  void SetScore(Corv::i32 score) { score_ = score; }
  Corv::i32 GenerationCount() const { return generationCount_; }
  void SetGenerationCount(Corv::i32 count) { generationCount_ = count; }
  Corv::i32 ConfidenceWeight() const { return confidenceWeight_; }
  Corv::i32 WeightedConfidence() const { return weightedConfidence_; }
  Corv::i32 MinimumConfidence() const { return minimumConfidence_; }
  void SetConfidences(Corv::i32 weight, Corv::i32 weighted, Corv::i32 minimum) {
    confidenceWeight_ = weight;
    weightedConfidence_ = weighted;
    minimumConfidence_ = minimum;
  }

  // The three flag bytes (gap start and boundary mode; line start and
  // accepted mark; binding to the right neighbour).
  Corv::u8 FlagByte(int i) const { return flagBytes_[i]; }
  void SetFlagByte(int i, Corv::u8 value) { flagBytes_[i] = value; }

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  Corv::i32 startIndex_;
  Corv::i32 endIndex_;
  CContextFragmentLine line_;
  bool read_ = false;
  Corv::i32 score_ = INT_MIN;
  Corv::i32 generationCount_ = 0;
  Corv::i32 confidenceWeight_ = 0;
  Corv::i32 weightedConfidence_ = 0;
  Corv::i32 minimumConfidence_ = 0;
  Corv::u8 flagBytes_[3] = {};
  Corv::u8 dictionaryField_ = 0;
  Corv::u8 bulletField_ = 0;
};
