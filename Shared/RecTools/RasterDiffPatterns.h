// Raster diff patterns: linear discriminators between two raster patterns,
// a weighted sum over grid cells plus a term for the difference of the two
// raster estimates. A raster set holds them in three index arrays and one
// byte array, read from its pattern file after the geometry ranges.
#pragma once

#include "Shared/RecTools/PATLIST.h"
#include "Shared/RecTools/PatternId.h"

#include "corvel/Archive.h"
#include "corvel/Containers.h"

// The key of an ordered pair of patterns.
struct CRasterDiffKey {
  CPatternId First;
  CPatternId Second;
};

// One record as stored (12 + 2n bytes, little-endian), read in place.
struct CRasterDiffRecord {
  static constexpr int HeaderSize = 12;
  const Corv::u8* Bytes;

  CPatternId SecondId() const { return CPatternId(static_cast<TGraphemeCode>(U16(0)), U16(2)); }
  Corv::i16 Bias() const { return static_cast<Corv::i16>(U16(4)); }
  Corv::i16 Divisor() const { return static_cast<Corv::i16>(U16(6)); }
  Corv::i16 EstimateFactor() const { return static_cast<Corv::i16>(U16(8)); }
  Corv::u8 Kind() const { return Bytes[10]; }
  Corv::u8 TermCount() const { return Bytes[11]; }
  Corv::u8 TermCell(int i) const { return Bytes[HeaderSize + 2 * i]; }
  Corv::i8 TermWeight(int i) const { return static_cast<Corv::i8>(Bytes[HeaderSize + 2 * i + 1]); }

private:
  Corv::u16 U16(int offset) const { return static_cast<Corv::u16>(Bytes[offset] | (Bytes[offset + 1] << 8)); }
};

// The tables: slots of first grapheme c are A[c] .. A[c + 1]; slot A[c] holds
// the records for every variant of c, slot A[c] + 1 + v those of variant v;
// the records of slot s are C[B[s]] .. C[B[s + 1]], byte offsets into the
// record data, sorted by second id.
class CRasterDiffTables {
public:
  // Empty tables: no grapheme has slots.
  CRasterDiffTables();

  bool IsEmpty() const { return recordIndex_.IsEmpty(); }
  const Corv::CArray<Corv::i32>& FirstCodeIndex() const { return firstCodeIndex_; }
  const Corv::CArray<Corv::i32>& SlotIndex() const { return slotIndex_; }
  const Corv::CArray<Corv::i32>& RecordIndex() const { return recordIndex_; }
  const Corv::CArray<Corv::u8>& RecordData() const { return data_; }

  // The record for the key, or null: the slot for every variant of the first
  // code, then the first variant's own slot; a record of kind other than 0 or
  // 1 is not found.
  const Corv::u8* Find(const CRasterDiffKey& key) const;

  // Reads the four arrays. Every fault is "ERR_SC_PATTERNS_FILE_CORRUPTED"
  // naming the archive's file, raised before anything is allocated for it or
  // read out of bounds: a count below 1 (or below 0 for the data), counts
  // the data cannot hold, more than 3001 first-code entries, indexes that
  // decrease or leave the next array, a record past the data, a cell index at
  // or past cellCount, a divisor below 1.
  void Load(Corv::CArchive& archive, Corv::i32 cellCount);
  // Keeps only what the list admits, the arrays rebuilt in place. A kept
  // record whose second code is not a valid grapheme is an internal error
  // ("RecTools\RasterDiffPatterns" line 162).
  void Filter(const CPatternList& list);

  bool operator==(const CRasterDiffTables& other) const;

private:
  const Corv::u8* SearchSlot(Corv::i32 slot, const CPatternId& second) const;

  Corv::CArray<Corv::i32> firstCodeIndex_; // 3001 entries
  Corv::CArray<Corv::i32> slotIndex_;
  Corv::CArray<Corv::i32> recordIndex_;
  Corv::CArray<Corv::u8> data_;
};

// The relative difference of two estimates, -2048..2048.
Corv::i32 RelativeWeightDifference(Corv::i16 w1, Corv::i16 w2);
