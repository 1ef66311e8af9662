// scriptor-train: trains the statistical pattern sets from labelled images.
//
//   scriptor-train --out DIR [--list FILE]... [--digit-sheet FILE [--bands N]] [--seed N]
//
// --list names a file of "image-path<TAB>grapheme-name" lines; --digit-sheet
// the 2000 x 800 digit sheet, of which the first N row bands of each digit
// are used (all four by default). Without input it writes empty sets.
#include "tools/trainer/PatternTrainer.h"
#include "tools/trainer/TrainingSources.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage(const char* why) {
  std::fprintf(stderr,
               "scriptor-train: %s\n"
               "usage: scriptor-train --out DIR [--list FILE]... [--digit-sheet FILE [--bands N]] [--seed N]\n",
               why);
  return 2;
}

bool ParseCount(const std::string& text, int low, int high, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  std::filesystem::path out, sheet;
  std::vector<std::filesystem::path> lists;
  int bands = PatternTraining::SHEET_BANDS;
  PatternTraining::CTrainingOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage(("'" + arg + "' needs a value or is unknown").c_str());
    const std::string value = argv[++i];
    int number = 0;
    if (arg == "--out") out = value;
    else if (arg == "--list") lists.push_back(value);
    else if (arg == "--digit-sheet") sheet = value;
    else if (arg == "--bands" && ParseCount(value, 1, PatternTraining::SHEET_BANDS, bands)) continue;
    else if (arg == "--seed" && ParseCount(value, 0, 1 << 30, number)) options.Seed = static_cast<Corv::u32>(number);
    else return Usage(("bad option '" + arg + " " + value + "'").c_str());
  }
  if (out.empty()) return Usage("--out is required");
  try {
    PatternTraining::CTrainingSet set;
    if (!sheet.empty())
      for (const PatternTraining::CSheetCell& cell : PatternTraining::ReadDigitSheet(sheet))
        if (cell.Band < bands) set.push_back(PatternTraining::SheetCellSample(cell));
    for (const auto& list : lists) {
      PatternTraining::CTrainingSet more = PatternTraining::ReadListFile(list);
      set.insert(set.end(), more.begin(), more.end());
    }
    const PatternTraining::CTrainingReport r = PatternTraining::TrainStatisticalPatterns(set, out, options);
    PatternTraining::WriteStructuralCompanionSets(out);
    std::printf("trained %d samples (%d validate): raster %.1f%%, contour %.1f%%, segmented %.1f%%, vector %.1f%%, "
                "combined %.1f%% on validation\n",
                r.TrainingSamples, r.ValidationSamples, 100 * r.Raster, 100 * r.Contour, 100 * r.Segmented,
                100 * r.Vector, 100 * r.Combined);
  } catch (const PatternTraining::CTrainingError& e) {
    std::fprintf(stderr, "scriptor-train: %s\n", e.what());
    return 1;
  } catch (...) {
    // A written set its loader refuses: a fault of the trainer itself.
    std::fprintf(stderr, "scriptor-train: internal error while checking the written sets\n");
    return 1;
  }
  return 0;
}
