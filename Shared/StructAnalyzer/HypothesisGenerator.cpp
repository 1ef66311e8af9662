/*
 * Drives a generator through its life while derived classes supply the steps. GenerateNext checks
 * the limits, starts generation when needed and then asks for one hypothesis. The state sits in
 * flag bits, which the quality queries read to choose between a fixed value, the element's stored
 * maximum and the derived estimate.
 */
#include "Shared/StructAnalyzer/HypothesisGenerator.h"

#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"

namespace {
const char* const kSource = "HypothesisGenerator";
}

CHypothesisGenerator::CHypothesisGenerator(CElementInstance* instance) : instance_(instance) {}

CHypothesisGenerator::~CHypothesisGenerator() = default;

void CHypothesisGenerator::Initialize() {
  instance_->GetElement()->RequireRelationsCalculator().SetupGenerator(this);
}

CHypothesis* CHypothesisGenerator::GenerateNext() {
  // Tested before starting, so a generator stopped at its first step never runs StartGeneration,
  // and CleanUp then skips DoCleanUp.
  if (IsBreakRequired()) {
    CleanUp();
    return nullptr;
  }
  if (!IsStarted()) {
    StartGeneration();
    flags_ |= kStarted;
  }
  if (IsFinished()) return nullptr;
  CHypothesis* h = GenerateHypothesis();
  // The count stops at INT_MAX instead of overflowing; steps that gave null are not counted.
  if (h && generatedCount_ < INT_MAX) ++generatedCount_;
  return h;
}

bool CHypothesisGenerator::IsBreakRequired() const {
  if (instance_->GetHypothesesCounter() >= instance_->GetHypothesesLimit()) {
    // The reason goes to the trace only; reaching a limit is no error.
    Corv::Trace("Hypotheses generation: breaking, hypotheses limit exceeded for %s\r\n",
                instance_->GetFullName().ToUtf8().c_str());
    return true;
  }
  return instance_->GetContext()->IsLimitExceeded();
}

CQuality CHypothesisGenerator::GetNextQuality() {
  // The started bit stays set after the end, so the finished test has to come first.
  if (IsFinished()) return WORST_QUALITY;
  if (IsStarted()) return GetNextHypothesisQuality();
  return BEST_QUALITY;
}

CQuality CHypothesisGenerator::GetQualityUpperBound() {
  if (IsFinished()) return WORST_QUALITY;
  if (IsStarted()) return GetMaxQuality();
  return instance_->GetElement()->GetMaxQuality();
}

void CHypothesisGenerator::CleanUp() {
  if (IsFinished()) return;
  if (IsStarted()) DoCleanUp();
  MarkFinished();
}

void CHypothesisGenerator::SetCanCreateNullHypothesis(bool can) {
  // Both low bits are cleared before bit 0 is set, leaving the state bits alone: 0x06 becomes 0x05
  // for true and 0x04 for false.
  flags_ = static_cast<Corv::u8>(can ? (flags_ & ~kCanCreateNullMask) | 1 : flags_ & ~kCanCreateNullMask);
}

const CHypothesisGeneratorDebugInfo& CHypothesisGenerator::GetDebugInfo() const {
  if (!debugInfo_) CORV_INTERNAL_ERROR(kSource, 102);
  return *debugInfo_;
}

void CHypothesisGenerator::SetDebugInfo(std::unique_ptr<CHypothesisGeneratorDebugInfo> info) {
  if (debugInfo_) CORV_INTERNAL_ERROR(kSource, 96);
  debugInfo_ = std::move(info);
}
