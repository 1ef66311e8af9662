// Turns the run-length image of a character, a fragment or a line into a
// vector image: cleaning and thinning, tracing, bare-end prolongation,
// polygonal approximation and defect correction. Measures the pen width.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/VectorImage.h"

// Raised in place of a memory failure while the conversion flag is set.
// One instance serves every raise; it is never reported to the host.
class CNotEnoughMemoryWhileVectorizingException : public Corv::CException {
public:
  // Re-initialises the single instance and throws it as a pointer.
  [[noreturn]] static void Raise();
  static CNotEnoughMemoryWhileVectorizingException* Instance();

  ~CNotEnoughMemoryWhileVectorizingException() override = default;
  Corv::CUnicodeString GetErrorText() const override;
  bool Warning() const override;
  // The single instance lives in static storage: deleting it frees nothing.
  static void operator delete(void*) noexcept {}

private:
  CNotEnoughMemoryWhileVectorizingException() = default;
};

// On while a caller recovers from memory failures of the vectoriser. Set it
// only through CVectorizingMemoryFailuresScope.
extern bool ConvertVectorizingMemoryFailures;

// Sets ConvertVectorizingMemoryFailures for a scope and gives it back the
// value it had on every exit, exceptions included, so scopes nest.
class CVectorizingMemoryFailuresScope {
public:
  explicit CVectorizingMemoryFailuresScope(bool convert) : previous_(ConvertVectorizingMemoryFailures) {
    ConvertVectorizingMemoryFailures = convert;
  }
  ~CVectorizingMemoryFailuresScope() { ConvertVectorizingMemoryFailures = previous_; }
  CVectorizingMemoryFailuresScope(const CVectorizingMemoryFailuresScope&) = delete;
  CVectorizingMemoryFailuresScope& operator=(const CVectorizingMemoryFailuresScope&) = delete;

private:
  bool previous_;
};

// The module-wide scratch memory of small vectorisations (64 KB blocks).
Corv::CStackManager& VectorizerWorkStack();

class CVectorizer {
public:
  static constexpr Corv::i32 WORK_STACK_SIZE = 65536;

  // target must be editable; lineHeight in pixels.
  CVectorizer(const CRLEImage& source, Corv::i32 lineHeight, CVectorImage* target, bool freeze);
  ~CVectorizer();
  CVectorizer(const CVectorizer&) = delete;
  CVectorizer& operator=(const CVectorizer&) = delete;

  // Runs the stages; out, when given, receives a copy of the processed image.
  void Vectorize(CRLEImage* out = nullptr);

  TDistance GetPenWidth() const { return penWidth_; }
  bool IsLarge() const { return large_; }
  Corv::i32 GetStageCount() const { return stageCount_; }
  void SetStageCount(Corv::i32 count) { stageCount_ = count; }

private:
  void PrepareAndThin();
  void Trace();
  void ProlongBareEnds();
  void Approximate();
  void CorrectDefects();
  void ReleaseWork();

  CRLEImage source_;
  CRLEImage thinned_;
  CRLEImage processed_;
  Corv::i32 lineHeight_;
  TDistance penWidth_ = 0;
  bool large_;
  bool freeze_;
  Corv::CPtr<CContourImage> contourImage_;
  CVectorImage* target_;
  Corv::i32 stageCount_ = 5;
  Corv::i32 width_;
  Corv::i32 height_;
};
