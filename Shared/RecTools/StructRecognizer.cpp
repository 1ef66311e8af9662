/*
 * Runs one structural pattern against the current image and returns its best hypothesis with the
 * baselines found, or null. Recognize filters out runs that cannot start and handles interpreter
 * errors, Run manages the lifetime of the generator, and GenerateBest steps it and grades the
 * winner. The context is shared state: it adopts the instance, and also the generator when keep_
 * is set.
 */
#include "Shared/RecTools/StructRecognizer.h"

#include "Shared/RecTools/Calligraph/CalligraphAnalyzerContext.h"
#include "Shared/RecTools/Calligraph/CalligraphInterpreterError.h"
#include "Shared/RecTools/Calligraph/CalligraphRelationsCalculator.h"
#include "Shared/RecTools/ImageTools.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/StructCode.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/Hypothesis.h"
#include "Shared/StructAnalyzer/HypothesisGenerator.h"
#include "corvel/Setup.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "RecTools\\StructRecognizer";
constexpr Corv::i32 kFinderStepBudget = 1000;
constexpr double kGoodEnough = 0.6;

const Corv::CCacheSetup<bool> TerminateOnCheck("Debug", "TerminateOnInterpretatorCheck", false);

} // namespace

bool TerminateOnInterpretatorCheck() { return TerminateOnCheck.Get(); }

CStructRecognizer::CStructRecognizer(const CStructPattern& pattern, CCalligraphAnalyzerContextWithVector& context,
                                     bool keep)
    : pattern_(pattern), context_(context), keep_(keep) {
  if (!pattern.Description.GetRootElement()) CORV_INTERNAL_ERROR(kSource, 29);
}

std::unique_ptr<CFirstLevelStructResultEntry> CStructRecognizer::Recognize(CQuality threshold) {
  // A flagged pattern (file data) is not run.
  if (pattern_.Flag) return nullptr;
  // An image without chains gives no result, and nothing is created in the context.
  if (context_.GetImageTools().GetImagesHolder().GetVectorImage().GetChainCount() == 0) return nullptr;
  try {
    return Run(threshold);
  } catch (CInterpreterError* e) {
    // Exports and stacks of the broken run are cleared whether the error is swallowed or passed
    // on.
    context_.ClearExported();
    context_.ResetStacks();
    if (!TerminateOnInterpretatorCheck()) {
      e->Delete();
      return nullptr;
    }
    CCalligraphInterpreterError* converted = ToCalligraphInterpreterError(e);
    // The conversion may return the same object, which is about to be thrown and must not be
    // deleted.
    if (converted != e) e->Delete();
    converted->FirstId = pattern_.Id;
    converted->SecondId = pattern_.Id;
    throw converted;
  }
}

std::unique_ptr<CFirstLevelStructResultEntry> CStructRecognizer::Run(CQuality threshold) {
  CElementInstance* instance = pattern_.Description.GetRootElement()->CreateInstance(&context_, false);
  context_.AdoptInstance(instance);
  std::unique_ptr<CHypothesisGenerator> generator(instance->CreateGenerator());
  CHypothesis* best = nullptr;
  try {
    best = GenerateBest(*generator, threshold);
  } catch (...) {
    // The generator is cleaned up on failure even when the context is to keep it; the error then
    // travels on to Recognize.
    generator->CleanUp();
    if (keep_) context_.AdoptGenerator(generator.release());
    throw;
  }
  // A kept generator goes to the context without clean-up. Otherwise it is cleaned up here, and
  // best is still read below, so CleanUp must leave that hypothesis alive.
  if (keep_)
    context_.AdoptGenerator(generator.release());
  else
    generator->CleanUp();
  std::unique_ptr<CFirstLevelStructResultEntry> result;
  // Tested again because the outside quality was applied after the search had accepted the
  // hypothesis.
  if (best && best->GetQuality() > threshold) {
    result = std::make_unique<CFirstLevelStructResultEntry>();
    result->Pattern = &pattern_;
    result->Hypothesis = best;
    const CImageTools& tools = context_.GetImageTools();
    result->RangeMinimum = tools.RangeMinimum;
    result->UpperBaseline = tools.UpperBaseline;
    result->RangeMaximum = tools.RangeMaximum;
    result->LowerBaseline = tools.LowerBaseline;
  }
  return result;
}

CHypothesis* CStructRecognizer::GenerateBest(CHypothesisGenerator& generator, CQuality threshold) {
  // The budget is a shared counter, so it is refilled for each run.
  PatternSegmentsBudget = kFinderStepBudget;
  if (pattern_.Flag) CORV_INTERNAL_ERROR(kSource, 125);
  context_.SetBestFoundQuality(WORST_QUALITY);
  double t = threshold;
  CHypothesis* best = nullptr;
  for (;;) {
    // t is the quality to beat and rises with the best hypothesis. From a threshold of 0.3, a
    // hypothesis of 0.5 lifts t to 0.5, and a next quality of 0.5 or less ends the search.
    if (t >= generator.GetNextQuality()) break;
    // The driver breaks at the generator's limits, starts it once and steps it.
    CHypothesis* h = generator.GenerateNext();
    // A generator may end with the step that yields its last hypothesis;
    // that hypothesis still counts.
    if (h) {
      // On equal quality the earlier hypothesis stays.
      if (!best || h->GetQuality() > best->GetQuality()) best = h;
      t = std::max(t, static_cast<double>(best->GetQuality()));
      // A quality of 0.6 is enough to stop, even if the generator could still yield a better one.
      if (best->GetQuality() >= kGoodEnough) break;
    }
    if (generator.IsFinished()) break;
  }
  if (!best) return nullptr;
  CCalligraphRelationsCalculator calculator(context_);
  // Relations outside the pattern are evaluated for the winner alone, so they change its quality
  // but not which hypothesis was chosen.
  const double outside = CInterpreterRelationsCalculator::EvaluateExternalQuality(
      calculator, const_cast<CStructPattern&>(pattern_).Description.GetFirstProgram(), best);
  best->ApplyOutsideQuality(outside);
  best->Export();
  return best;
}
