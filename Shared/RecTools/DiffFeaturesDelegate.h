// The pair operations of a diff-features object that a delegate may answer
// in its place: the check-mark recognition tools judge a check-mark class
// against the empty-box or dirt record instead of two character alternatives.
#pragma once

#include "Shared/RecTools/GeometryTypes.h"

class IDiffFeaturesDelegate {
public:
  virtual ~IDiffFeaturesDelegate() = default;

  virtual Corv::i32 DiffRasterWeights() = 0;
  virtual Corv::i32 DiffVectorWeights() = 0;
  virtual CFixedNumber DiffContourWeights() = 0;
  virtual CFixedNumber DiffStructWeights() = 0;
  virtual Corv::i32 RasterRecognizerDiffLevel() = 0;
  virtual Corv::i32 VectorRecognizerDiffLevel() = 0;
  virtual bool CanCalculateRasterRecognizerDiffLevel() = 0;
  virtual bool CanCalculateVectorRecognizerDiffLevel() = 0;
};
