// Relative-quality clippers: after some graphemes of a character were checked
// with the qualities they reached, the clip value of a further candidate is
// 1024 when the candidate need not be checked, else the quality (in 1/1024)
// that its hypothesis must exceed. The values come from tables of grapheme
// and pair thresholds shaped by a cut-off function.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"
#include "Shared/RecTools/Graphemes.h"

#include "corvel/Containers.h"
#include "corvel/String.h"

#include <memory>

// Qualities in 1/1024: 0.0 and 1.0 exactly map to 0 and 1024, others truncate.
Corv::i32 QualityToClipUnits(CQuality q);
CQuality ClipUnitsToQuality(Corv::i32 v);

class CCutOffFunction {
public:
  virtual ~CCutOffFunction() = default;
  // Clip weight 0..1024 of an earlier quality q against a threshold t.
  virtual Corv::i32 GetWeight(Corv::i32 q, Corv::i32 t) const = 0;
  // The part of q that counts above t.
  virtual Corv::i32 GetExcess(Corv::i32 q, Corv::i32 t) const = 0;
  virtual Corv::CString GetName() const = 0;
};

// 1024 when q > t, else 0.
class CSimpleCutOffFunction : public CCutOffFunction {
public:
  Corv::i32 GetWeight(Corv::i32 q, Corv::i32 t) const override;
  Corv::i32 GetExcess(Corv::i32 q, Corv::i32 t) const override;
  Corv::CString GetName() const override;
};

// 0 when q < t, else (q + 1024) / 2 - t.
class CLinearCutOffFunction : public CCutOffFunction {
public:
  Corv::i32 GetWeight(Corv::i32 q, Corv::i32 t) const override;
  Corv::i32 GetExcess(Corv::i32 q, Corv::i32 t) const override;
  Corv::CString GetName() const override;
};

struct CClipperGraphemeEntry {
  Corv::i16 Code;
  Corv::i32 Threshold;
};
struct CClipperPairEntry {
  Corv::i16 Earlier;
  Corv::i16 Candidate;
  Corv::i32 Threshold;
};

// One immutable pair of threshold tables. Both tables are sorted ascending
// by their (signed) keys, keys unique, and end with an entry of code 0.
class CRelativeQualityClipperTable {
public:
  // Both tables must be given (internal errors "RecTools\RelativeQualityClipper"
  // lines 22 and 23) and sorted (line 24).
  CRelativeQualityClipperTable(const CClipperGraphemeEntry* graphemes, const CClipperPairEntry* pairs,
                               std::unique_ptr<CCutOffFunction> function);

  Corv::i32 GetGraphemeCount() const { return graphemeCount_; }
  Corv::i32 GetPairCount() const { return pairCount_; }
  const CCutOffFunction& GetFunction() const { return *function_; }
  // 0 unless both graphemes are in the grapheme table; otherwise the
  // function's weight of q against the pair's threshold, or the earlier
  // grapheme's threshold when the pair is not listed.
  Corv::i32 GetWeight(TGraphemeCode earlier, Corv::i32 q, TGraphemeCode candidate) const;

private:
  const CClipperGraphemeEntry* FindGrapheme(TGraphemeCode code) const;

  const CClipperGraphemeEntry* graphemes_;
  const CClipperPairEntry* pairs_;
  Corv::i32 graphemeCount_ = 0;
  Corv::i32 pairCount_ = 0;
  std::unique_ptr<CCutOffFunction> function_;
};

class CRelativeQualityClipper {
public:
  CRelativeQualityClipper() = default;
  CRelativeQualityClipper(const CRelativeQualityClipper&) = delete;
  CRelativeQualityClipper& operator=(const CRelativeQualityClipper&) = delete;
  virtual ~CRelativeQualityClipper() = default;

  void AddTable(const CRelativeQualityClipperTable& table) { tables_.Add(&table); }
  // Records a checked grapheme with the quality it reached.
  void AddQuality(TGraphemeCode code, CQuality quality);
  // 0 without checked graphemes; else the largest weight of any checked
  // grapheme in any table for the candidate (1024 or more: skip it).
  Corv::i32 GetClipValue(TGraphemeCode candidate) const;
  CQuality GetClipQuality(TGraphemeCode candidate) const { return ClipUnitsToQuality(GetClipValue(candidate)); }

private:
  struct CChecked {
    Corv::u16 Code;
    Corv::i32 Quality;
  };
  Corv::CFastArray<const CRelativeQualityClipperTable*, 4> tables_;
  Corv::CFastArray<CChecked, 8> checked_;
};

// The structural recogniser's clipper: the simple table, then the linear one.
class CStructRelativeQualityClipper : public CRelativeQualityClipper {
public:
  CStructRelativeQualityClipper();
};

// The process-wide tables of the structural recogniser.
const CRelativeQualityClipperTable& StructSimpleClipperTable();
const CRelativeQualityClipperTable& StructLinearClipperTable();
