#include "support/DiffFeaturesDoubles.h"

#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

namespace Support {

CStructuralHypothesis CFixedStructuralHypotheses::GetHypothesis(const CRecVariant& v) const {
  const auto found = Answers.find(v.Code);
  return found == Answers.end() ? CStructuralHypothesis{} : found->second;
}

const CHypothesis* CFixedStructuralHypotheses::Token(int k) {
  static char tokens[16];
  return reinterpret_cast<const CHypothesis*>(&tokens[k & 15]);
}

CFixedNumber CHolderImageMeasures::ImageFullness() {
  const CContourImage& image = holder_.GetContourImage();
  const CCrackRect& box = image.GetBox();
  const double area = static_cast<double>(box.Width()) * box.Height();
  return area > 0 ? static_cast<Corv::i32>(image.GetTotalArea() / area * 1024.0) : 0;
}

IImageToolsMeasures::CBiggestContour CHolderImageMeasures::GetBiggestContourInRasterFrame() {
  const CContourImage& image = holder_.GetContourImage();
  const CCrackRect& frame = image.GetBox();
  const CContour* best = nullptr;
  Corv::i32 bestSize = -1;
  bool tie = false;
  for (const CContour* c = image.GetFirstContour(); c != nullptr; c = c->GetNext()) {
    const CCrackRect& box = c->GetBox();
    if (box.left < frame.left || box.top < frame.top || box.right > frame.right || box.bottom > frame.bottom) continue;
    const Corv::i32 size = box.Width() * box.Width() + box.Height() * box.Height();
    if (size > bestSize) {
      best = c;
      bestSize = size;
      tie = false;
    } else if (size == bestSize) {
      tie = true;
    }
  }
  if (best == nullptr || tie) return {};
  return {true, ContourWithoutData ? nullptr : best};
}

Corv::i32 CHolderImageMeasures::RemainingBlackTotalLength(const CHypothesis& hypothesis, TDistance d1, TDistance,
                                                          TDistance) {
  AskedHypothesis = &hypothesis;
  AskedTolerance = d1;
  return RemainingBlack;
}

Corv::i32 CHolderImageMeasures::LockedLength(const CHypothesis& hypothesis) {
  AskedHypothesis = &hypothesis;
  return Locked;
}

} // namespace Support
