// The training run: the samples become characters (every ValidationEvery-th
// of a grapheme kept for validation with its features holder), each family
// is trained over its own k-means prototypes for each candidate gain, written,
// read back by its loader and scored on the validation characters with the
// family's own estimate; the best candidate stays. The combine mix is fitted
// on the chosen families' validation estimates.
//
//   characters and the validation split
//   the families, each over its candidates
//   the combine mix
#include "tools/trainer/PatternTrainer.h"

#include "tools/trainer/CombineTrainer.h"
#include "tools/trainer/ContourTrainer.h"
#include "tools/trainer/RasterTrainer.h"
#include "tools/trainer/SegmentedTrainer.h"
#include "tools/trainer/VectorTrainer.h"

#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace PatternTraining {

namespace {

using EFamily = CStatisticalSets::EFamily;

void WriteFile(const std::filesystem::path& path, const std::vector<Corv::u8>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw CTrainingError("cannot write '" + path.string() + "'");
}

double Share(int correct, std::size_t total) { return total == 0 ? 0.0 : static_cast<double>(correct) / total; }

} // namespace

const std::vector<std::string>& StatisticalPatternFileNames() {
  static const std::vector<std::string> names{"Handprin.pts", "Handprin.ptc", "Handprin.rseg", "Handprin.ptv",
                                              "Handprin.pto"};
  return names;
}

CTrainingReport TrainStatisticalPatterns(const CTrainingSet& set, const std::filesystem::path& folder,
                                         const CTrainingOptions& options) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder)) throw CTrainingError("cannot make the folder '" + folder.string() + "'");

  // Characters; the n-th sample of each grapheme validates when n % every == every - 1.
  std::vector<std::unique_ptr<CTrainingCharacter>> characters;
  std::vector<const CTrainingCharacter*> training;
  std::vector<CTrainingCharacter*> validation;
  std::map<TGraphemeCode, int> seen;
  for (std::size_t i = 0; i < set.size(); ++i) {
    characters.push_back(std::make_unique<CTrainingCharacter>(set[i], static_cast<int>(i)));
    CTrainingCharacter* c = characters.back().get();
    const int n = seen[c->Code()]++;
    if (options.ValidationEvery > 1 && n % options.ValidationEvery == options.ValidationEvery - 1) {
      validation.push_back(c);
    } else {
      c->ReleaseImages();
      training.push_back(c);
    }
  }
  const CTrainingGroups groups(training);
  std::vector<TGraphemeCode> codes;
  for (const CGraphemeSamples& g : groups.Graphemes()) codes.push_back(g.Code);
  // Validation characters of graphemes without training samples say nothing.
  std::erase_if(validation, [&](const CTrainingCharacter* c) { return !std::binary_search(codes.begin(), codes.end(), c->Code()); });

  CTrainingReport report;
  report.TrainingSamples = static_cast<int>(training.size());
  report.ValidationSamples = static_cast<int>(validation.size());

  // Trains one family for each candidate, keeps the best on the validation characters.
  CStatisticalSets sets;
  double* shares[CStatisticalSets::FamilyCount] = {&report.Raster, &report.Vector, &report.Segmented, &report.Contour};
  const auto choose = [&](EFamily family, const std::vector<double>& candidates,
                          const std::function<std::vector<Corv::u8>(double)>& train) {
    const std::filesystem::path path = CStatisticalSets::FilePath(folder, family);
    std::vector<Corv::u8> best;
    int bestCorrect = -1;
    for (double candidate : candidates) {
      std::vector<Corv::u8> bytes = train(candidate);
      WriteFile(path, bytes);
      sets.Load(family, folder);
      int correct = 0;
      for (CTrainingCharacter* c : validation)
        correct += RankOf(c->Code(), codes, [&](std::size_t i) { return sets.Estimate(family, c->Holder(), codes[i]); }) == 0;
      if (correct > bestCorrect) {
        bestCorrect = correct;
        best = std::move(bytes);
      }
    }
    WriteFile(path, best);
    sets.Load(family, folder);
    *shares[family] = Share(bestCorrect, validation.size());
  };

  const std::vector<CPrototype> rasterPrototypes =
      groups.MakePrototypes(&CTrainingCharacter::Raster, options.Prototypes, options.Seed);
  choose(CStatisticalSets::Raster, {1.0},
         [&](double) { return PatternTools::WriteRasterPatternFile(TrainRasterPatterns(groups, rasterPrototypes)); });

  const std::vector<CPrototype> contourPrototypes =
      groups.MakePrototypes(&CTrainingCharacter::Contour, options.Prototypes, options.Seed);
  choose(CStatisticalSets::Contour, {0.25, 0.5, 1.0, 2.0},
         [&](double s) {
           return PatternTools::WriteContourPatternFile(TrainContourPatterns(groups, contourPrototypes, s));
         });

  const std::vector<CPrototype> segmentedPrototypes =
      groups.MakePrototypes(&CTrainingCharacter::Segmented, options.Prototypes, options.Seed);
  choose(CStatisticalSets::Segmented, {1.0, 2.0, 4.0},
         [&](double g) {
           return PatternTools::WriteSegmentedRoughPatternFile(TrainSegmentedPatterns(groups, segmentedPrototypes, g));
         });

  const std::vector<CPrototype> vectorPrototypes =
      groups.MakePrototypes(&CTrainingCharacter::Vector, options.Prototypes, options.Seed);
  choose(CStatisticalSets::Vector, {15.0, 30.0, 60.0},
         [&](double g) {
           return PatternTools::WriteVectorPatternFile(TrainVectorPatterns(groups, vectorPrototypes, g));
         });

  // The combine mix over the chosen families' estimates.
  std::vector<CValidationEstimates> estimates;
  for (CTrainingCharacter* c : validation) {
    CValidationEstimates e{c->Code(), {}};
    for (TGraphemeCode code : codes) e.Estimates.push_back(sets.Estimates(c->Holder(), code));
    estimates.push_back(std::move(e));
  }
  const CCombinePattern mix = FitCombineMix(estimates, codes);
  report.Combined = Share(CountRankedFirst(mix, estimates, codes), estimates.size());
  WriteFile(CStatisticalSets::FilePath(folder, CStatisticalSets::FamilyCount),
            PatternTools::WriteCombinePatternFile(MakeCombinePatterns(mix, codes)));
  return report;
}

} // namespace PatternTraining
