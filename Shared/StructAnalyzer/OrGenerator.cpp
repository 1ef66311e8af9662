/*
 * Merges the hypotheses of several child generators into one stream, best first by estimate. One
 * queue holds both the generators, ranked by their next quality, and finished alternatives that
 * wait for their turn. A step pops the best entry: an alternative is returned, while a generator
 * is advanced once and queued again. Entries pushed out of the queue are noted in dropped_.
 */
#include "Shared/StructAnalyzer/OrGenerator.h"

#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/OrHypothesis.h"

namespace {
constexpr char kSource[] = "OrGenerator";
}

COrGenerator::COrGenerator(CElementInstance* instance)
    : CHypothesisGenerator(instance), queue_(WORST_QUALITY) {}

COrGenerator::~COrGenerator() = default;

bool COrGenerator::CanCreateNullHypothesis() const {
  if (CHypothesisGenerator::CanCreateNullHypothesis()) return true;
  for (const auto& generator : generators_)
    if (generator->CanCreateNullHypothesis()) return true;
  return false;
}

// Queue entries are untyped, so membership in generators_ is what tells a generator from an
// alternative. It must be asked before casting an entry.
bool COrGenerator::IsGenerator(const void* entry) const {
  for (const auto& generator : generators_)
    if (generator.get() == entry) return true;
  return false;
}

CQuality COrGenerator::GetMaxQuality() {
  if (!queue_.HasLiveEntries()) return WORST_QUALITY;
  void* top = queue_.GetTop();
  if (!top) CORV_INTERNAL_ERROR(kSource, 28);
  if (IsGenerator(top)) return static_cast<CHypothesisGenerator*>(top)->GetQualityUpperBound();
  return BEST_QUALITY;
}

void COrGenerator::QueueGenerator(CHypothesisGenerator* generator) {
  const CQuality quality = generator->GetNextQuality();
  const CQuality bound = generator->GetQualityUpperBound();
  void* evicted = nullptr;
  queue_.Add(generator, evicted, false, quality, bound);
  if (evicted) dropped_.Add(evicted);
}

void COrGenerator::StartGeneration() {
  CAnalyzerContext::CWorkingScope scope(*GetInstance()->GetContext(), this);
  for (CElementInstance* child = GetInstance()->GetFirstChild(); child; child = child->GetNextSibling()) {
    generators_.emplace_back(child->CreateGenerator());
    QueueGenerator(generators_.back().get());
  }
}

CHypothesis* COrGenerator::GenerateHypothesis() {
  if (!queue_.HasLiveEntries()) {
    CleanUp();
    return nullptr;
  }
  void* best = queue_.PopBest();
  if (!IsGenerator(best)) return static_cast<COrHypothesis*>(best);
  auto* generator = static_cast<CHypothesisGenerator*>(best);
  CHypothesis* h = generator->GenerateNext();
  // Queued again even after a null step, since null does not mean the end. Doing it before the
  // comparison below lets this generator's next estimate compete with the new alternative.
  QueueGenerator(generator);
  if (!h) return nullptr;
  COrHypothesis* alternative = CreateAlternativeHypothesis(h);
  alternative->CalculateAlternativeQuality();
  // With a top of 0.8, an alternative at 0.8 is returned at once, while one at 0.6 is queued and
  // this step gives null.
  if (alternative->GetQuality().value >= queue_.GetTopQuality().value) return alternative;
  void* evicted = nullptr;
  queue_.Add(alternative, evicted, false, alternative->GetQuality(), BEST_QUALITY);
  if (evicted) dropped_.Add(evicted);
  return nullptr;
}

void COrGenerator::DoCleanUp() {
  // Children that never started are merely marked finished, and those already finished ignore the
  // call.
  for (const auto& generator : generators_) generator->CleanUp();
}
