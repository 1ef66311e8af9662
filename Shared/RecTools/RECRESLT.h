// Recognition alternatives of a character image and their containers.
#pragma once

#include "corvel/Corvel.h"

// One alternative: a grapheme with its overall quality (0..55, higher is
// better) and the estimates (0..255, lower is better) of each classifier.
struct CRecVariant {
  // The flags word: which parts of the record are valid.
  enum : Corv::u16 {
    RVF_HighlightLevels = 1, // the highlight levels of the mark word were assigned
    RVF_ByRule = 2,          // added by a rule, not by a classifier
    RVF_Composed = 4,        // read over two neighbouring pieces joined
    RVF_Raster = 16,
    RVF_Vector = 32,
    RVF_Struct = 64,
    RVF_GeometryPenalty = 128, // the geometry penalty is already in the quality
    RVF_Contour = 256,
    RVF_Combined = 512,
    RVF_Accented = 1024,
    RVF_Segmented = 2048,
  };
  // The structural pattern of an alternative whose structural check was cut off.
  static constexpr Corv::u16 StructCutOff = 0xFFFF;
  static constexpr Corv::i16 UndefinedExtent = -32768;

  Corv::u16 Flags = 0;
  Corv::i16 Code = 0;
  Corv::i16 Quality = 0;
  Corv::u16 CombinedEstimate = 0;
  Corv::u16 ContourEstimate = 0;
  Corv::u16 ContourVariant = 0;
  Corv::u16 RasterEstimate = 0;
  // Bits 0..15 raster variant, 16..17 bar mark, 18..19 structural bits,
  // 20..23 second highlight level, 24..27 first highlight level,
  // 28..29 structural mark, 30..31 zero.
  Corv::u32 Mark = 0;
  Corv::u16 VectorEstimate = 0;
  Corv::u16 VectorVariant = 0;
  Corv::i16 StructWeight = 0;
  Corv::u16 StructPattern = 0;
  Corv::u16 SegmentedEstimate = 0;
  Corv::u16 SegmentedVariant = 0;
  Corv::u16 AccentQuality = 0;
  Corv::u16 BodyQuality = 0;
  // With a cut-off structural check: the cut-off quality, fixed point with
  // 10 fractional bits. Otherwise: the structural recognition result, owned
  // by the structural recogniser.
  Corv::i32 StructCutOffQuality = 0;
  const void* StructResult = nullptr;
  // Range minimum, upper baseline, range maximum, lower baseline (image rows).
  Corv::i16 StructExtent[4] = {};
  Corv::u16 StyleIndex = 0;
  // Scratch word of the container that holds the record.
  Corv::i32 Votes = 0;

  CRecVariant() = default;
  // A new alternative: every field zero except flags, code and quality.
  CRecVariant(Corv::i16 code, Corv::i16 quality, Corv::u16 flags = 0)
      : Flags(flags), Code(code), Quality(quality) {}

  bool Has(Corv::u16 flag) const { return (Flags & flag) != 0; }

  Corv::u16 GetRasterVariant() const { return static_cast<Corv::u16>(Mark & 0xFFFFu); }
  void SetRasterVariant(Corv::u16 v) { SetMarkBits(0, 16, v); }
  unsigned GetBarMark() const { return GetMarkBits(16, 2); }
  void SetBarMark(unsigned v) { SetMarkBits(16, 2, v); }
  unsigned GetStructBits() const { return GetMarkBits(18, 2); }
  void SetStructBits(unsigned v) { SetMarkBits(18, 2, v); }
  unsigned GetSecondHighlightLevel() const { return GetMarkBits(20, 4); }
  void SetSecondHighlightLevel(unsigned v) { SetMarkBits(20, 4, v); }
  unsigned GetFirstHighlightLevel() const { return GetMarkBits(24, 4); }
  void SetFirstHighlightLevel(unsigned v) { SetMarkBits(24, 4, v); }
  unsigned GetStructMark() const { return GetMarkBits(28, 2); }
  void SetStructMark(unsigned v) { SetMarkBits(28, 2, v); }
  // Either bit of the structural mark is set.
  bool IsStructMarked() const { return (Mark & 0x30000000u) != 0; }

  // Takes over from other (same grapheme, not better) the estimates this
  // record lacks.
  void MergeEstimates(const CRecVariant& other);

private:
  unsigned GetMarkBits(int shift, int width) const { return (Mark >> shift) & ((1u << width) - 1); }
  void SetMarkBits(int shift, int width, unsigned v) {
    const Corv::u32 mask = ((1u << width) - 1) << shift;
    Mark = (Mark & ~mask) | ((static_cast<Corv::u32>(v) << shift) & mask);
  }
};

// The working array of alternatives while an image is recognised.
class CRecVariants : public Corv::CFastArray<CRecVariant, 30> {
public:
  // Stable: quality first, then the first estimate kind both records carry.
  void Sort();
  // Sorts, merges alternatives of one grapheme into the best of them, and
  // keeps the unmerged records met before the first one below threshold.
  void MergeDuplicates(Corv::i32 threshold);
};

// The result of one image piece: at most 13 alternatives, best first.
struct CRecResult {
  static constexpr int MaxVariants = 13;

  Corv::i32 Count = 0;
  CRecVariant Variants[MaxVariants];

  int GetCount() const { return Count; }
  CRecVariant& operator[](int i) { return Variants[i]; }
  const CRecVariant& operator[](int i) const { return Variants[i]; }

  // Inserts after every alternative of higher or equal quality; null when
  // all 13 places hold better or equal ones.
  CRecVariant* InsertVariant(const CRecVariant& v);
  // Keeps one alternative per grapheme, the better one, enriched.
  void AddVariant(const CRecVariant& v);
  CRecVariant* FindVariant(Corv::i16 code);
  const CRecVariant* FindVariant(Corv::i16 code) const;
  void CopyFrom(const CRecVariants& a);
};
