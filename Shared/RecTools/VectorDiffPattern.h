// Vector difference patterns: for a pair of competing alternatives (first
// grapheme and variant, second grapheme and variant) a small linear rule over
// the character's binary vector features that says which of the two is more
// likely. The table is read from the vector pattern file, may be restricted to
// a pattern list, and finds the record of a pair through two index levels:
// codes to groups (any variant first, then variant 0, 1 ...), groups to the
// records, sorted by second key.
#pragma once

#include "Shared/RecTools/PATLIST.h"

#include "corvel/Archive.h"
#include "corvel/Containers.h"

// A record in the blob, little-endian: second code, second variant (i16 each,
// together the key), scale, bias, estimate weight (i16 each), flags, term
// count n (u8 each), then n terms {feature u8, weight i8}.
struct CVectorDiffRecord {
  static constexpr int HeaderSize = 12;
  // The key of code 0 with any variant matches every pair.
  static constexpr Corv::u32 AnyKey = 0xFFFF0000u;

  Corv::i16 SecondCode;
  Corv::i16 SecondVariant; // -1: any variant
  Corv::i16 Scale;
  Corv::i16 Bias;
  Corv::i16 Weight;
  Corv::u8 Flags; // bit 0 or 1: disabled
  Corv::u8 TermCount;
  const Corv::u8* Terms; // TermCount pairs {feature, signed weight}

  bool IsDisabled() const { return (Flags & 3) != 0; }
  // Decodes the record at bytes (at least HeaderSize + 2n bytes).
  static CVectorDiffRecord Decode(const Corv::u8* bytes);
};

// The 32-bit key of a second alternative: variant in the high half.
constexpr Corv::u32 VectorDiffKey(Corv::i16 code, Corv::i16 variant) {
  return static_cast<Corv::u32>(static_cast<Corv::u16>(variant)) << 16 | static_cast<Corv::u16>(code);
}

class CVectorDiffPatternTable {
public:
  static constexpr int CodeCount = GraphemeCodesCount + 1;

  // Empty: no records, a first index of zeros, one closing group entry.
  CVectorDiffPatternTable();
  // A copy, restricted to what the list admits when one is given.
  CVectorDiffPatternTable(const CVectorDiffPatternTable& other, const CPatternList* list = nullptr);
  CVectorDiffPatternTable& operator=(const CVectorDiffPatternTable&) = delete;

  // Reads the four blocks (first index, groups, offsets, record bytes), then
  // restricts the table to the list when one is given. A short first index
  // repeats its last value. A table that contradicts itself (counts below
  // their minimum, indexes that decrease or leave the next array, records
  // outside the blob, groups out of key order, second codes that name no
  // grapheme) raises "ERR_SC_PATTERNS_FILE_CORRUPTED" with the archive's file
  // name; a stream that ends early raises the archive's error. A failed read
  // leaves the table as it was.
  void Read(Corv::CArchive& archive, const CPatternList* list = nullptr);

  // The record for (first code, first variant, second key): searched in the
  // code's any-variant group, then in its group of that variant. Null when
  // there is none or the record found is disabled.
  const Corv::u8* FindRecord(TGraphemeCode firstCode, Corv::i16 firstVariant, Corv::u32 secondKey) const;
  // The same search without the disabled test: the record's index, or -1.
  int FindRecordIndex(TGraphemeCode firstCode, Corv::i16 firstVariant, Corv::u32 secondKey) const;
  const Corv::u8* GetRecordBytes(int index) const { return records_.GetData() + offsets_[index]; }
  int GetRecordCount() const { return offsets_.GetSize(); }

  bool operator==(const CVectorDiffPatternTable& other) const;

private:
  int SearchGroup(int group, Corv::u32 key) const;
  void Filter(const CPatternList& list);
  [[noreturn]] static void Corrupted(const Corv::CArchive& archive);
  bool IsConsistent() const;

  Corv::CArray<Corv::u8> records_;
  Corv::CArray<Corv::i32> groups_;
  Corv::CArray<Corv::i32> offsets_;
  Corv::i32 codeCount_ = CodeCount;
  Corv::CArray<Corv::i32> first_;
};
