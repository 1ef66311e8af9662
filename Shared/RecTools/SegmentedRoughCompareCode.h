// The compare object of the rough segmented classifier: the list of a
// character's active segmented features, and the sum of a cluster's weights
// over them, either as generated x86-64 straight-line code or interpreted.
// Cluster weights are 192 bytes, feature f in byte f / 2 (high nibble for
// even f), each stored as weight + 7.
#pragma once

#include "Shared/RecTools/SegmentedFeatures.h"

class CSegmentedRoughCompareCode;
// Both forms: (cluster weights, compare object) -> sum. Generated code reads
// only the weights (in RDI).
using TSegmentedCompareRoutine = Corv::i32 (*)(const Corv::u8* weights, const CSegmentedRoughCompareCode* code);

class CSegmentedRoughCompareCode {
public:
  // The form by the setting "JitCodeEnabled".
  explicit CSegmentedRoughCompareCode(const CSegmentedFeatureSet& set);
  CSegmentedRoughCompareCode(const CSegmentedFeatureSet& set, bool generate);
  ~CSegmentedRoughCompareCode();
  CSegmentedRoughCompareCode(const CSegmentedRoughCompareCode&) = delete;
  CSegmentedRoughCompareCode& operator=(const CSegmentedRoughCompareCode&) = delete;

  Corv::i32 Compare(const Corv::u8* weights) const { return routine_(weights, this); }

  Corv::i32 GetFeatureCount() const { return features_.GetSize(); }
  Corv::u16 GetFeature(Corv::i32 i) const { return features_[i]; }
  bool IsGenerated() const { return code_ != nullptr; }
  const Corv::u8* GetCode() const { return code_; }
  Corv::i32 GetCodeLength() const { return codeLength_; }
  // 15 n + 19 bytes for n features.
  static Corv::i32 ReservedCodeSize(Corv::i32 n) { return 15 * n + 19; }

private:
  void Generate();

  Corv::CFastArray<Corv::u16, 192> features_;
  TSegmentedCompareRoutine routine_ = nullptr;
  const Corv::u8* code_ = nullptr;
  Corv::i32 codeLength_ = 0;
};

Corv::i32 InterpretSegmentedRoughCompare(const Corv::u8* weights, const CSegmentedRoughCompareCode* code);
