// One candidate match of one element instance with its quality. Every object
// made for an instance, clones included, counts against the instance's
// hypotheses limit. Hypotheses are owned by their instance.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"
#include "Shared/StructAnalyzer/HypothesisDebugInfo.h"

#include <memory>

class CElementInstance;
class CHypothesisExtension;

class CHypothesis {
public:
  // A null hypothesis of instance, at BEST_QUALITY; counts for the instance.
  explicit CHypothesis(CElementInstance* instance);
  // Copies flags, instance and quality, not the debug info; counts for the instance.
  CHypothesis(const CHypothesis& other);
  CHypothesis& operator=(const CHypothesis&) = delete;

  virtual ~CHypothesis();
  // An object that holds this hypothesis as a part is being destroyed.
  virtual void OnParentReleased() {}
  // Multiplies the element's own quality in, once; a quality of exactly
  // WORST_QUALITY is left alone. The element must have a calculator.
  virtual void CalculateQuality();
  virtual CHypothesisExtension* GetExtension() const { return nullptr; }
  // Terminal hypotheses are finished leaf matches, kept once per instance.
  virtual bool IsTerminal() const { return false; }
  // Same null flag, same hash key, and equal extensions (both must exist).
  virtual bool IsEqual(const CHypothesis& other) const;
  // Equal hypotheses have equal keys.
  virtual Corv::u32 GetHashKey() const { return 0; }
  // Publishes the hypothesis to the analysis when its element asks for export.
  virtual void Export();

  bool IsDefined() const { return !null_; }
  bool IsQualityCalculated() const { return qualityCalculated_; }
  CQuality GetQuality() const { return quality_; }
  // Rates the finished hypothesis from outside: its quality times factor,
  // kept within WORST_QUALITY..BEST_QUALITY (the factor is a program's value).
  void ApplyOutsideQuality(double factor) {
    const double q = quality_.value * factor;
    quality_ = !(q >= WORST_QUALITY) ? WORST_QUALITY : (q > BEST_QUALITY ? BEST_QUALITY : q);
  }
  CElementInstance* GetInstance() const { return instance_; }
  // Reading unset debug info and setting it twice are internal errors.
  const CHypothesisDebugInfo& GetDebugInfo() const;
  void SetDebugInfo(std::unique_ptr<CHypothesisDebugInfo> info);

protected:
  // The shared null compound hypothesis: null, rated, no instance, quality -1.0.
  struct SharedNullTag {};
  explicit CHypothesis(SharedNullTag);

  void SetNull(bool null) { null_ = null; }
  void MultiplyQuality(double factor) { quality_ = quality_.value * factor; }

private:
  bool null_ = true;
  bool qualityCalculated_ = false;
  CElementInstance* instance_ = nullptr;
  CQuality quality_{BEST_QUALITY};
  std::unique_ptr<CHypothesisDebugInfo> debugInfo_;
};
