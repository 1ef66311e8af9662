// The weight-normalisation table of a classifier family: curves that turn the
// family's raw scores into estimates 0..255 (0 best), one per pattern or per
// grapheme (variant 0xFFFF), and a default curve for the rest. Every curve of
// a table has the table's length n; the default curve starts linear.
#pragma once

#include "Shared/RecTools/PatternId.h"
#include "Shared/RecTools/WeightNormalizationCurve.h"

#include "corvel/Archive.h"
#include "corvel/Containers.h"

#include <map>

class CWeightNormalizationTable {
public:
  // n >= 0: the default curve i * 255 / n, no keyed curves.
  explicit CWeightNormalizationTable(Corv::i32 n);

  Corv::i32 GetLength() const { return length_; }
  const CWeightNormalizationCurve& GetDefaultCurve() const { return default_; }
  Corv::i32 GetCurveCount() const { return static_cast<Corv::i32>(curves_.size()); }

  // The curve under the key; for a real variant without one, the curve of
  // (code, 0xFFFF); else null.
  const CWeightNormalizationCurve* Find(const CPatternId& key) const;
  // The estimate of raw score r >= 0 under the key: the key's curve (as Find
  // gives it), else the default; 255 at or past the curve's end.
  Corv::u8 Normalize(Corv::i32 r, const CPatternId& key) const;

  // Stores a copy under the key, replacing one stored before. The curve must
  // be valid with n entries (internal error "RecTools\WeightNormalizationTable"
  // line 257).
  void Add(const CPatternId& key, const CWeightNormalizationCurve& curve);
  // The contour family's form: exactly 500 bytes, for a table of length 500
  // (internal error "RecTools\WeightNormalizationTable.h" line 136).
  void Add(const CPatternId& key, const Corv::u8 (&curve)[500]);
  // Replaces the other table's length and curves with copies of these.
  void CopyTo(CWeightNormalizationTable& other) const;

  // Archive form: i32 n; the default curve (i32 count, bytes); i32 k; k
  // entries {u16 code, u16 variant, i32 length, i32 count, bytes}, stored in
  // ascending key order. Loading raises the framework's bad-archive error
  // naming the archive's file for a negative count, a count the data cannot
  // hold, a curve whose count is not its length, a decreasing curve or a
  // keyed curve whose length is not n; an invalid key is
  // "ERR_SC_PATTERNS_FILE_CORRUPTED". Storing an invalid curve is internal
  // error line 138; another direction, line 144.
  void Serialize(Corv::CArchive& archive);

  bool operator==(const CWeightNormalizationTable& other) const;

private:
  static Corv::u32 KeyOf(const CPatternId& id) {
    return (static_cast<Corv::u32>(static_cast<Corv::u16>(id.Code)) << 16) | id.Variant;
  }
  void Load(Corv::CArchive& archive);
  void Store(Corv::CArchive& archive) const;

  Corv::i32 length_;
  CWeightNormalizationCurve default_;
  std::map<Corv::u32, CWeightNormalizationCurve> curves_;
};
