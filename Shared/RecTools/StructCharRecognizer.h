// The structural character recogniser: the pattern families propose
// alternatives for one character image (combined classifier and pairwise
// vote), the most likely ones are checked with the structural descriptions
// through the first-level recogniser, every alternative is re-scored with its
// structural result, accent hypotheses, substitutes and an erasure
// alternative may be added, and the struct diff sorter orders the list.
//
// Map of the file pair: options and construction; RecognizeByPatterns;
// the structural stage (check selection, accents, the final merge, limit,
// diff sort, marks and extent in Finish) with its helpers SetStructResult,
// UpdateQuality, the certainty test, the byte budgets and the erasure check.
#pragma once

#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/RECRESLT.h"
#include "Shared/RecTools/StructRecognizer.h"

class CErrorPatterns;
class CFirstLevelStructRecognizer;
class CImageTools;
class CImagesAndFeaturesHolder;
class CStructPatternsSelection;
class CStructRelativeQualityClipper;

class CStructCharRecognizer {
public:
  // The fixed limit of alternatives after the final merge.
  static constexpr int MainHypothesesMaxCount = 8;

  struct COptions {
    // Handed, negated, as the first switch of the geometry penalty.
    bool GeometryPenaltySwitch = false;
    bool UseAllStructPatterns = false;
    bool UseStruct = true;
    bool UseVectorInStruct = true;
    bool UseRasterInStruct = true;
    bool UseGeometryInStruct = true;
    bool UseSubstitutionsInStruct = true;
    bool UseStructDiffLevel = true;
    bool UseIdeal = false;
    bool ErasureMode = false;
    // Byte budgets on the current stack manager apply; the first-level
    // recogniser keeps what it makes; nothing is freed one by one.
    bool UseStackAllocator = false;
    bool FastMode = false;
    bool UseAccentHypotheses = true;
  };

  // A language the patterns manager's writing styles lack becomes their
  // first language.
  CStructCharRecognizer(Corv::u16 language, const CStructPatternsSelection& patterns, const CErrorPatterns* errors,
                        const CGridSet& allowed, const CGridSet& second, const CGridSet& third,
                        CImagesAndFeaturesHolder& holder, CRecVariants& variants, Corv::i16 verticalOffset,
                        bool geometryPenaltySwitch);
  CStructCharRecognizer(const CStructCharRecognizer&) = delete;
  CStructCharRecognizer& operator=(const CStructCharRecognizer&) = delete;
  ~CStructCharRecognizer();

  COptions& Options() { return options_; }
  // The clipper whose values set the thresholds of later checks.
  CStructRelativeQualityClipper& QualityClipper() { return *clipper_; }

  // Unless given, the pattern stage first; then the structural stage.
  void Recognize(bool given);
  void RecognizeByPatterns();
  void RecognizeStructurally(bool given);

  // Bytes the check of the alternative at rank may use; -1 for no budget.
  Corv::i32 GetHypothesesBudget(int rank) const;
  bool IsFirstCertain() const { return firstCertain_; }
  bool IsStructuralStageDone() const { return structDone_; }
  double GetBestStructuralQuality() const { return bestStructQuality_; }

private:
  void RecognizeAllByStructure();
  void RunFirstLevelRecognition(int maxChecks, int maxRank);
  void SetStructResult(CRecVariant& v, const CFirstLevelStructResultEntry* result, CQuality threshold);
  void UpdateQuality(CRecVariant& v, bool averaged);
  bool TestFirstCertain();
  void Finish();
  void AddSubstitutes();
  void SortByDiffPatterns();
  void WriteFirstVariantMarks();
  void WriteStructuralExtent();
  void CheckErasure();
  bool DecideErasure(CRecVariant& first);
  Corv::u16 VariantForLanguage(TGraphemeCode code) const;
  CImageTools& Tools();
  CFirstLevelStructRecognizer& FirstLevel();

  const CStructPatternsSelection& patterns_;
  const CErrorPatterns* errors_;
  CRecVariants& variants_;
  Corv::i16 verticalOffset_;
  double bestStructQuality_ = 0.0;
  CImagesAndFeaturesHolder& holder_;
  CImageTools* tools_ = nullptr;
  CGridSet allowed_;
  CGridSet second_;
  CGridSet third_;
  Corv::u16 language_;
  CGridSet checked_;
  CStructRelativeQualityClipper* clipper_ = nullptr;
  CFirstLevelStructRecognizer* firstLevel_ = nullptr;
  COptions options_;
  bool structDone_ = false;
  bool firstCertain_ = false;
};
