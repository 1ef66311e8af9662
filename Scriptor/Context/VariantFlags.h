// The marks of a word variant: four flag bytes and a 16-bit flag word, with
// the named fields the processors, models, comparators and post-correctors
// set; and the penalty one recognition alternative costs a variant's
// character score.
#pragma once

#include "corvel/Types.h"

// One field: byte 0..3 of the flag bytes, or 4 for the flag word; its shift
// and width in bits.
struct CVariantFlagField {
  int Byte;
  int Shift;
  int Width;
};

namespace VariantFlags {
inline constexpr int Word = 4;
// First byte.
inline constexpr CVariantFlagField MachineMade{0, 0, 1};
inline constexpr CVariantFlagField BestAlternativesOnly{0, 2, 2};
inline constexpr CVariantFlagField BadLeadingPunctuation{0, 4, 2};
inline constexpr CVariantFlagField BadTrailingPunctuation{0, 6, 2};
// Second byte.
inline constexpr CVariantFlagField DictionaryMark{1, 0, 2};
inline constexpr CVariantFlagField DictionaryCategory{1, 2, 2};
inline constexpr CVariantFlagField DictionaryResultMarks{1, 4, 2};
inline constexpr CVariantFlagField CutCorrectionMark{1, 6, 2};
// Third byte. A variant that cannot win is sometimes said to carry a
// confirmation mark.
inline constexpr CVariantFlagField SpelledMark{2, 0, 2};
inline constexpr CVariantFlagField BarLigature{2, 2, 2};
inline constexpr CVariantFlagField CannotWin{2, 4, 2};
inline constexpr CVariantFlagField DictionaryState{2, 6, 2};
// Fourth byte. The damaged mark is sometimes called the doubt mark.
inline constexpr CVariantFlagField ProhibitedMark{3, 0, 2};
inline constexpr CVariantFlagField DamagedMark{3, 2, 2};
inline constexpr CVariantFlagField SpanMark{3, 4, 2};
inline constexpr CVariantFlagField AbbreviationMark{3, 6, 2};
// Flag word. The section mark is sometimes called the short-i mark.
inline constexpr CVariantFlagField DoubtfulSegmentation{Word, 0, 2};
inline constexpr CVariantFlagField ComparatorScored{Word, 2, 2};
inline constexpr CVariantFlagField SectionMark{Word, 4, 2};
inline constexpr CVariantFlagField PunctuationMark{Word, 6, 2};
inline constexpr CVariantFlagField TrailingCommaMark{Word, 8, 2};
inline constexpr CVariantFlagField LinePitchKnown{Word, 10, 1};

inline constexpr CVariantFlagField All[] = {
    MachineMade,      BestAlternativesOnly, BadLeadingPunctuation, BadTrailingPunctuation, DictionaryMark,
    DictionaryCategory, DictionaryResultMarks, CutCorrectionMark, SpelledMark, BarLigature,
    CannotWin,        DictionaryState,      ProhibitedMark,       DamagedMark,           SpanMark,
    AbbreviationMark, DoubtfulSegmentation, ComparatorScored,     SectionMark,           PunctuationMark,
    TrailingCommaMark, LinePitchKnown,
};
} // namespace VariantFlags

// The flag bytes and the flag word of a variant.
struct CVariantFlags {
  Corv::u8 Bytes[4] = {};
  Corv::u16 Word = 0;

  Corv::u32 Get(const CVariantFlagField& field) const {
    const Corv::u32 bits = field.Byte == VariantFlags::Word ? Word : Bytes[field.Byte];
    return (bits >> field.Shift) & ((1u << field.Width) - 1);
  }
  void Set(const CVariantFlagField& field, Corv::u32 value) {
    const Corv::u32 mask = ((1u << field.Width) - 1) << field.Shift;
    if (field.Byte == VariantFlags::Word)
      Word = static_cast<Corv::u16>((Word & ~mask) | ((value << field.Shift) & mask));
    else
      Bytes[field.Byte] = static_cast<Corv::u8>((Bytes[field.Byte] & ~mask) | ((value << field.Shift) & mask));
  }
};

// The penalty of an alternative of confidence 0..55 on an arc of the given
// factor: (55 - confidence) x factor / 256, halves away from zero. A
// variant's character score is minus the sum over its alternatives.
Corv::i32 AlternativePenalty(Corv::i32 confidence, Corv::i32 arcFactor);
