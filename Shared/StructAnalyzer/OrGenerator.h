// The generator of an alternative (Or) element: it searches all alternatives
// at once, best first. One queue holds the alternatives' generators and the
// alternative hypotheses made but not yet returned, side by side; each step
// serves the best entry.
#pragma once

#include "Shared/StructAnalyzer/HypothesisGenerator.h"
#include "Shared/StructAnalyzer/TopQualityList.h"
#include "corvel/Containers.h"

#include <memory>
#include <vector>

class COrHypothesis;

class COrGenerator : public CHypothesisGenerator {
public:
  explicit COrGenerator(CElementInstance* instance);
  // Deletes the alternatives' generators.
  ~COrGenerator() override;
  // Its own bits, or any alternative generator that may be skipped.
  bool CanCreateNullHypothesis() const override;
  CQuality GetNextHypothesisQuality() override { return queue_.GetBestQuality(); }
  CQuality GetMaxQuality() override;
  // One step: a queued alternative hypothesis, or one more hypothesis drawn
  // from the best alternative generator (returned when it beats the queue,
  // queued otherwise), or null.
  CHypothesis* GenerateHypothesis() override;
  // Makes and queues one generator per child instance.
  void StartGeneration() override;
  void DoCleanUp() override;

  // The alternative hypothesis wrapping a hypothesis of one alternative,
  // registered with the instance.
  virtual COrHypothesis* CreateAlternativeHypothesis(CHypothesis* alternative) = 0;

  const CTopQualityList& GetQueue() const { return queue_; }
  int GetAlternativeGeneratorCount() const { return static_cast<int>(generators_.size()); }
  const Corv::CArray<void*>& GetDroppedEntries() const { return dropped_; }

private:
  void QueueGenerator(CHypothesisGenerator* generator);
  bool IsGenerator(const void* entry) const;

  std::vector<std::unique_ptr<CHypothesisGenerator>> generators_;
  CTopQualityList queue_;
  // The entries the queue refused.
  Corv::CArray<void*> dropped_;
};
