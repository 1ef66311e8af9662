// The lazy generator of one element instance's hypotheses and its common
// driver: start once, step, stop at a limit, clean up once. Hypotheses are
// pulled only through GenerateNext.
//
// States: not started -> started (first step not stopped by a limit) ->
// finished (nothing left, CleanUp, or a limit break); finished is final.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"
#include "Shared/StructAnalyzer/HypothesisDebugInfo.h"

#include <climits>
#include <memory>

class CElementInstance;
class CHypothesis;

class CHypothesisGenerator {
public:
  explicit CHypothesisGenerator(CElementInstance* instance);
  CHypothesisGenerator(const CHypothesisGenerator&) = delete;
  CHypothesisGenerator& operator=(const CHypothesisGenerator&) = delete;

  virtual ~CHypothesisGenerator();
  // Whether the element may be skipped (an optional element).
  virtual bool CanCreateNullHypothesis() const { return (flags_ & kCanCreateNullMask) != 0; }
  // True: the null hypothesis is the instance's one cached object.
  virtual bool UsesSharedNullHypothesis() const { return false; }
  // A new null hypothesis of the instance; the caller registers it.
  virtual CHypothesis* CreateNullHypothesis() = 0;
  // Called once after creation by the element: runs the generator set-up.
  virtual void Initialize();
  virtual int GetMaxChildrenCount() const { return maxChildrenCount_; }
  // The quality of the next hypothesis (an estimate); only while started.
  virtual CQuality GetNextHypothesisQuality() = 0;
  // Upper bound of every hypothesis still to come; only while started.
  virtual CQuality GetMaxQuality() = 0;
  // One step: the next hypothesis (owned by the instance) or null. Null does
  // not mean the end; a generator with nothing left marks itself finished.
  virtual CHypothesis* GenerateHypothesis() = 0;
  virtual void StartGeneration() {}
  // Releases what generation holds; at most once, when a started generator ends.
  virtual void DoCleanUp() {}

  // One step of the driver; null once finished or stopped by a limit.
  CHypothesis* GenerateNext();
  // The instance's hypotheses limit is reached, or the analysis says stop.
  bool IsBreakRequired() const;
  // WORST_QUALITY when finished, the next quality when started, BEST_QUALITY before.
  CQuality GetNextQuality();
  // WORST_QUALITY when finished, GetMaxQuality when started, the element's
  // stored maximal quality before.
  CQuality GetQualityUpperBound();
  // Ends the generator (DoCleanUp when started); again does nothing.
  void CleanUp();
  void SetCanCreateNullHypothesis(bool can);
  void SetMaxChildrenCount(int count) { maxChildrenCount_ = count; }
  int GetGeneratedCount() const { return generatedCount_; }
  bool IsStarted() const { return (flags_ & kStarted) != 0; }
  bool IsFinished() const { return (flags_ & kEndMask) != 0; }
  // The worth of skipping an optional element when a parent estimates a node.
  CQuality GetNullHypothesisQuality() const { return nullHypothesisQuality_; }
  CElementInstance* GetInstance() const { return instance_; }
  // Reading unset debug info and setting it twice are internal errors.
  const CHypothesisGeneratorDebugInfo& GetDebugInfo() const;
  void SetDebugInfo(std::unique_ptr<CHypothesisGeneratorDebugInfo> info);

protected:
  void SetNullHypothesisQuality(CQuality quality) { nullHypothesisQuality_ = quality; }
  void MarkFinished() { flags_ |= kFinished; }

private:
  static constexpr Corv::u8 kCanCreateNullMask = 0x03;
  static constexpr Corv::u8 kStarted = 0x04;
  static constexpr Corv::u8 kFinished = 0x10;
  // Both end-state bits count as the end.
  static constexpr Corv::u8 kEndMask = 0x30;

  CElementInstance* instance_;
  std::unique_ptr<CHypothesisGeneratorDebugInfo> debugInfo_;
  Corv::u8 flags_ = 0;
  Corv::i32 generatedCount_ = 0;
  Corv::i32 maxChildrenCount_ = INT_MAX;
  CQuality nullHypothesisQuality_{BEST_QUALITY};
};
