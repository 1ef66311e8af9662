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

#include "tools/patterns/ErrorPatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace PatternTraining {

namespace {

using EFamily = CStatisticalSets::EFamily;

double Share(int correct, std::size_t total) { return total == 0 ? 0.0 : static_cast<double>(correct) / total; }

} // namespace

void MakePatternFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder)) throw CTrainingError("cannot make the folder '" + folder.string() + "'");
}

void WritePatternFile(const std::filesystem::path& path, const std::vector<Corv::u8>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw CTrainingError("cannot write '" + path.string() + "'");
}

const std::vector<std::string>& StatisticalPatternFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int family = 0; family <= CStatisticalSets::FamilyCount; ++family)
      all.push_back(CStatisticalSets::FilePath({}, family).string());
    return all;
  }();
  return names;
}

CTrainingReport TrainStatisticalPatterns(const CTrainingSet& set, const std::filesystem::path& folder,
                                         const CTrainingOptions& options) {
  MakePatternFolder(folder);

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

  // Each family, trained for each prototype count and gain on the training
  // characters and scored on the validation characters; the first best stays.
  struct CRecipe {
    EFamily Family;
    TFamilyFeatures Features;
    std::vector<double> Gains;
    std::function<std::vector<Corv::u8>(const CTrainingGroups&, const std::vector<CPrototype>&, double)> Train;
  };
  const std::vector<CRecipe> recipes{
      {CStatisticalSets::Raster, &CTrainingCharacter::Raster, {1.0},
       [](const CTrainingGroups& g, const std::vector<CPrototype>& p, double) {
         return PatternTools::WriteRasterPatternFile(TrainRasterPatterns(g, p));
       }},
      {CStatisticalSets::Vector, &CTrainingCharacter::Vector, {15.0, 30.0, 60.0},
       [](const CTrainingGroups& g, const std::vector<CPrototype>& p, double gain) {
         return PatternTools::WriteVectorPatternFile(TrainVectorPatterns(g, p, gain));
       }},
      {CStatisticalSets::Segmented, &CTrainingCharacter::Segmented, {1.0, 2.0, 4.0},
       [](const CTrainingGroups& g, const std::vector<CPrototype>& p, double gain) {
         return PatternTools::WriteSegmentedRoughPatternFile(TrainSegmentedPatterns(g, p, gain));
       }},
      {CStatisticalSets::Contour, &CTrainingCharacter::Contour, {0.1, 0.25, 0.5, 1.0},
       [](const CTrainingGroups& g, const std::vector<CPrototype>& p, double strength) {
         return PatternTools::WriteContourPatternFile(TrainContourPatterns(g, p, strength));
       }},
  };
  CStatisticalSets sets;
  double* shares[CStatisticalSets::FamilyCount] = {&report.Raster, &report.Vector, &report.Segmented, &report.Contour};
  for (const CRecipe& r : recipes) {
    const std::filesystem::path path = CStatisticalSets::FilePath(folder, r.Family);
    std::vector<Corv::u8> best;
    int bestCorrect = -1;
    for (int k = 1; k <= options.Prototypes; k *= 2) {
      const std::vector<CPrototype> prototypes = groups.MakePrototypes(r.Features, k, options.Seed);
      for (double gain : r.Gains) {
        std::vector<Corv::u8> bytes = r.Train(groups, prototypes, gain);
        WritePatternFile(path, bytes);
        sets.Load(r.Family, folder);
        int correct = 0;
        for (CTrainingCharacter* c : validation)
          correct +=
              RankOf(c->Code(), codes, [&](std::size_t i) { return sets.Estimate(r.Family, c->Holder(), codes[i]); }) == 0;
        if (correct > bestCorrect) {
          bestCorrect = correct;
          best = std::move(bytes);
        }
      }
    }
    WritePatternFile(path, best);
    sets.Load(r.Family, folder);
    *shares[r.Family] = Share(bestCorrect, validation.size());
  }

  // The combine mix over the chosen families' validation estimates.
  std::vector<CValidationEstimates> estimates;
  for (CTrainingCharacter* c : validation) {
    CValidationEstimates e{c->Code(), {}};
    for (TGraphemeCode code : codes) e.Estimates.push_back(sets.Estimates(c->Holder(), code));
    estimates.push_back(std::move(e));
  }
  const CCombinePattern mix = FitCombineMix(estimates, codes);
  report.Combined = Share(CountRankedFirst(mix, estimates, codes), estimates.size());
  WritePatternFile(CStatisticalSets::FilePath(folder, CStatisticalSets::FamilyCount),
            PatternTools::WriteCombinePatternFile(MakeCombinePatterns(mix, codes)));

  return report;
}

} // namespace PatternTraining
