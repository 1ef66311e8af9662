// The trainer end to end on synthetic digits: the five files are written,
// read back by their loaders with every digit in them, the same input gives
// the same bytes, the validation digits are read, an empty set gives valid
// empty files, and samples it cannot use are refused by index.
#include "tools/trainer/PatternTrainer.h"

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/GridSet.h"

#include "support/ContourPatternFixtures.h"
#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"
#include "support/SegmentedFixtures.h"
#include "support/TempDir.h"
#include "support/TrainingFixtures.h"
#include "support/VectorPatternFixtures.h"

#include <gtest/gtest.h>

namespace {

using PatternTraining::CTrainingError;
using PatternTraining::StatisticalPatternFileNames;
using PatternTraining::TrainStatisticalPatterns;

// The graphemes of each of the five files, read back by its loader.
std::vector<CGridSet> LoadedGraphemes(const std::filesystem::path& folder) {
  const auto bytes = [&](const char* name) { return Support::ReadFileBytes(folder / name); };
  std::vector<std::unique_ptr<CPatterns>> sets;
  sets.emplace_back(Support::LoadRasterPatterns(bytes("Handprin.pts")));
  sets.emplace_back(Support::LoadContourPatterns(bytes("Handprin.ptc")));
  sets.emplace_back(Support::LoadSegmentedRoughPatterns(bytes("Handprin.rseg")));
  sets.emplace_back(Support::LoadVectorPatterns(bytes("Handprin.ptv")));
  sets.emplace_back(Support::CreatePatternsFromBytes(bytes("Handprin.pto"), CCombinePatterns::Create, "pto"));
  std::vector<CGridSet> graphemes(sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) sets[i]->GetGraphemes(graphemes[i]);
  return graphemes;
}

struct TrainedDigits : ::testing::Test {
  static void SetUpTestSuite() {
    std::mt19937 rng(7);
    Set = new PatternTraining::CTrainingSet(Support::SyntheticDigitSet(rng, 40, 48));
    Folder = new Support::TempDir;
    Report = TrainStatisticalPatterns(*Set, Folder->Path());
  }
  static void TearDownTestSuite() {
    delete Folder;
    delete Set;
  }
  static inline PatternTraining::CTrainingSet* Set = nullptr;
  static inline Support::TempDir* Folder = nullptr;
  static inline PatternTraining::CTrainingReport Report;
};

TEST_F(TrainedDigits, EveryFileReadsBackWithEveryDigit) {
  EXPECT_EQ(Report.TrainingSamples, 128);
  EXPECT_EQ(Report.ValidationSamples, 32);
  for (const CGridSet& graphemes : LoadedGraphemes(Folder->Path()))
    for (char digit : Support::SyntheticDigits())
      EXPECT_TRUE(graphemes.Has(GraphemeCodeByName(std::string(1, digit).c_str()))) << digit;
}

TEST_F(TrainedDigits, ValidationDigitsAreRead) {
  // Far below what the families reach on these glyphs: only a fault falls under it.
  for (double share : {Report.Raster, Report.Contour, Report.Segmented, Report.Vector, Report.Combined})
    EXPECT_GE(share, 0.75);
  EXPECT_GE(Report.Combined, 0.9);
}

TEST_F(TrainedDigits, TheSameInputGivesTheSameBytes) {
  Support::TempDir again;
  TrainStatisticalPatterns(*Set, again.Path());
  for (const std::string& name : StatisticalPatternFileNames())
    EXPECT_EQ(Support::ReadFileBytes(Folder->Path() / name), Support::ReadFileBytes(again.Path() / name)) << name;
}

TEST(PatternTrainer, AnEmptySetGivesValidEmptyFiles) {
  Support::TempDir folder;
  const PatternTraining::CTrainingReport report = TrainStatisticalPatterns({}, folder.Path() / "new");
  EXPECT_EQ(report.TrainingSamples, 0);
  for (const CGridSet& graphemes : LoadedGraphemes(folder.Path() / "new")) EXPECT_TRUE(graphemes.IsEmpty());
}

TEST(PatternTrainer, RefusesSamplesItCannotUseByIndex) {
  std::mt19937 rng(3);
  PatternTraining::CTrainingSet good = Support::SyntheticDigitSet(rng, 1, 32);
  const TGraphemeCode seven = GraphemeCodeByName("7");
  const std::vector<PatternTraining::CTrainingSample> bad{
      {0, Support::SyntheticDigit(rng, '7', 32)},
      {seven, CRLEImage()},
      {seven, Support::DenseBitmap(10, 10).ToImage()},
  };
  for (const auto& sample : bad) {
    PatternTraining::CTrainingSet set = good;
    set.push_back(sample);
    Support::TempDir folder;
    try {
      TrainStatisticalPatterns(set, folder.Path());
      ADD_FAILURE() << "accepted";
    } catch (const CTrainingError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("sample " + std::to_string(good.size()) + ":", 0), 0u) << e.what();
    }
  }
}

} // namespace
