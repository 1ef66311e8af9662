/*
 * Turns a run-length image into chains of a vector image. The source is filtered and thinned, the
 * thin lines are traced into the target, and then bare ends are prolonged, chains approximated and
 * defects corrected. The stages share the pen width and the processed image set by the first one,
 * so they run in a fixed order, and stageCount_ can end the sequence early. Temporary data of
 * small images lives in one shared work stack, which is reset on success and on failure.
 */
#include "Shared/RecTools/Vectorizer.h"

#include "Shared/RecTools/APPROXIM.h"
#include "Shared/RecTools/BareEndProlonger.h"
#include "Shared/RecTools/ContourToRLEImageConvertor.h"
#include "Shared/RecTools/DefectsCorrector.h"
#include "Shared/RecTools/ImageThiner.h"
#include "Shared/RecTools/RasterImage.h"
#include "Shared/RecTools/ThinnedImageTracer.h"
#include "Shared/RecTools/WhiteBubbleFilter.h"

#include <memory>
#include <new>
#include <optional>

using Corv::i32;

namespace {
constexpr const char* kSource = "Shared/RecTools/Vectorizer";

// Static storage lets the exception be raised without allocating when memory has run out. There is
// one object, built anew by each Raise.
alignas(CNotEnoughMemoryWhileVectorizingException) unsigned char
    g_exceptionStorage[sizeof(CNotEnoughMemoryWhileVectorizingException)];
} // namespace

bool ConvertVectorizingMemoryFailures = false;

Corv::CStackManager& VectorizerWorkStack() {
  static Corv::CStackManager stack(CVectorizer::WORK_STACK_SIZE);
  return stack;
}

// ---------------------------------------------------------------- exception

CNotEnoughMemoryWhileVectorizingException* CNotEnoughMemoryWhileVectorizingException::Instance() {
  return reinterpret_cast<CNotEnoughMemoryWhileVectorizingException*>(g_exceptionStorage);
}

void CNotEnoughMemoryWhileVectorizingException::Raise() {
  throw ::new (static_cast<void*>(g_exceptionStorage)) CNotEnoughMemoryWhileVectorizingException();
}

Corv::CUnicodeString CNotEnoughMemoryWhileVectorizingException::GetErrorText() const {
  CORV_INTERNAL_ERROR(kSource, 37);
}

bool CNotEnoughMemoryWhileVectorizingException::Warning() const { CORV_INTERNAL_ERROR(kSource, 43); }

// ---------------------------------------------------------------- vectoriser

CVectorizer::CVectorizer(const CRLEImage& source, i32 lineHeight, CVectorImage* target, bool freeze)
    : source_(source), lineHeight_(lineHeight), freeze_(freeze), target_(target) {
  if (!source_) CORV_INTERNAL_ERROR("Object.h", 624);
  width_ = source_.GetWidth();
  height_ = source_.GetHeight();
  large_ = std::max(width_, height_) > 128;
}

CVectorizer::~CVectorizer() { ReleaseWork(); }

void CVectorizer::ReleaseWork() {
  // The images go first, because their data may lie in the stack that is reset afterwards.
  thinned_ = CRLEImage();
  processed_ = CRLEImage();
  VectorizerWorkStack().ResetWithoutDump();
}

void CVectorizer::Vectorize(CRLEImage* out) {
  try {
    if (stageCount_ >= 1) PrepareAndThin();
    if (stageCount_ >= 2) Trace();
    if (stageCount_ >= 3) ProlongBareEnds();
    if (stageCount_ >= 4) Approximate();
    if (stageCount_ >= 5) CorrectDefects();
    if (out) {
      // The caller gets its own copy, made with its memory manager.
      *out = processed_;
      if (*out) out->CopyOnWrite();
    }
    // This clean-up also runs when the stages stop early. Normalising can change the chains, so
    // defects are corrected once more before deleted ones are purged and the box and order are
    // computed.
    if (stageCount_ > 0) {
      target_->Normalize();
      CorrectDefects();
      target_->PurgeDeleted();
      target_->CalculateBoundingBox();
      target_->Sort();
    }
    if (freeze_) target_->EndEdit();
    ReleaseWork();
  } catch (Corv::CMemoryException* e) {
    // Work memory is given back before the exception leaves, whether it is converted or passed on.
    ReleaseWork();
    if (ConvertVectorizingMemoryFailures) {
      e->Delete();
      CNotEnoughMemoryWhileVectorizingException::Raise();
    }
    throw;
  } catch (Corv::CException*) {
    ReleaseWork();
    throw;
  }
}

void CVectorizer::PrepareAndThin() {
  processed_ = source_;
  // Made before the switch to the work stack: ReleaseWork does not drop this member, so it must
  // not lie there.
  contourImage_ = Corv::CPtr<CContourImage>(new CContourImage(processed_, false));
  CWhiteBubbleFilter filter(*contourImage_, lineHeight_);
  filter.ProcessImage();
  penWidth_ = filter.GetStrokeWidth();

  // Small images keep their temporary data in the work stack.
  std::optional<Corv::CMemoryManagerSwitcher> work;
  // The switch ends with this method, so chains traced later do not come from the work stack.
  if (!large_) work.emplace(&VectorizerWorkStack());
  {
    CContourToRLEImageConvertor convertor(width_, height_);
    CRLEImage converted;
    convertor.Convert(converted, *contourImage_);
    if (filter.GetCutCount() == 0)
      processed_ = converted;
    else
      processed_ = converted & filter.PaintCuts(width_, height_).Invert();
  }
  CImageThiner thiner(lineHeight_, penWidth_);
  // The pen width has 10 fractional bits. A fifth of it is rounded to whole pixels, at least 1: a
  // width of 10240, ten pixels, gives (2048 + 512) >> 10 = 2.
  thiner.Prepare(processed_, std::max(1, (penWidth_ / 5 + 512) >> 10));
  // Thinning works on a copy, since ProlongBareEnds still needs the full strokes.
  thinned_ = processed_;
  thiner.Thin(thinned_);
}

void CVectorizer::Trace() {
  // A large image more than twice as high as wide is traced on its side, and the resulting chains
  // are turned back.
  if (large_ && height_ > 2 * width_) {
    const CRLEImage transposed = thinned_.Transpose();
    CThinnedImageTracer(*target_, transposed.GetHeight()).Trace(transposed);
    TransposeVectorImage(*target_);
  } else {
    CThinnedImageTracer(*target_, height_).Trace(thinned_);
  }
}

void CVectorizer::ProlongBareEnds() {
  const CRasterImage raster(processed_);
  CBareEndProlonger prolonger(*target_, raster, lineHeight_, penWidth_);
  // Processing bare ends can bring free ends close together, so joining is repeated after each
  // pass that reports a change.
  do {
    while (prolonger.JoinCloseFreeEnds()) {
    }
  } while (prolonger.ProcessBareEnds());
  target_->MergeChainsAtPassVertices();
}

void CVectorizer::Approximate() {
  for (i32 i = 0; i < target_->GetChainCount(); ++i) {
    CChain* c = target_->GetChain(i);
    if (!c->Deleted) ApproximateChain(*c, lineHeight_, penWidth_);
  }
}

void CVectorizer::CorrectDefects() {
  CDefectsCorrector corrector(*target_, CImageRect(0, 0, width_ - 1, height_ - 1));
  // Both results are stored before the test, so duplicates are removed even when spikes were
  // split.
  const bool spikes = corrector.SplitClosedSpikes();
  const bool duplicates = corrector.RemoveDuplicateChains();
  if (spikes || duplicates) target_->MergeChainsAtPassVertices();
  corrector.ExtendDots();
}
