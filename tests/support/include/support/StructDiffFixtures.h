// A "Handprinted" structural set over a manager double for the tests of diff
// programs and diff sorting: graphemes a (patterns 0 and 1, writing variants
// English and Russian) and b (pattern 0), one diff code for every variant of
// both bound to a test compiled-functions table, its planes, the other
// families with a combine set, and the tools of one handwritten character.
#pragma once

#include "Shared/Interpreter/CompiledExpression.h"
#include "Shared/RecTools/AdditionalPatternsContainer.h"
#include "Shared/RecTools/ImageTools.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/StructPatternSet.h"

#include "support/AnalyzerDoubles.h"
#include "support/CombineFixtures.h"

#include <memory>
#include <random>

namespace PatternTools {
struct CCombinePatternFile;
}

namespace Support {

class CStructDiffSetup {
public:
  // table: the compiled functions registered under key; the diff program
  // calls its first function.
  CStructDiffSetup(TGraphemeCode a, TGraphemeCode b, const TInstructionHandler* table, Corv::u32 key,
                   unsigned seed);
  ~CStructDiffSetup();
  CStructDiffSetup(const CStructDiffSetup&) = delete;
  CStructDiffSetup& operator=(const CStructDiffSetup&) = delete;

  CAnalyzerDoublesScope scope;
  CCompiledFunctionsTableNode node;
  CFixedPatternsManager manager;
  CStructDescription descriptions[3];
  CCompiledProgram program;
  CStructCode* structCode = nullptr;
  std::unique_ptr<CStructPatternSet> set;
  std::unique_ptr<CImageWithMetrics> character;
  std::unique_ptr<CImagesAndFeaturesHolder> holder;
  std::unique_ptr<CImageTools> tools;
  CAdditionalPatternsContainer container;
};

// A combine file of the codes (thresholds 8000) with a random pattern for
// every pair.
PatternTools::CCombinePatternFile RandomCombineFile(const std::vector<TGraphemeCode>& codes, std::mt19937& rng);

} // namespace Support
