// pattern_accuracy: trains on the first three bands of each digit of the
// sheet and reads the fourth, printing top-1 and top-3 of each family, of
// the combined estimate and of the nearest-neighbour reference; then the same
// for the synthetic letters, trained and read on glyphs of two seeds.
//
//   pattern_accuracy [SHEET]
#include "tools/trainer/SheetAccuracy.h"
#include "tools/trainer/SyntheticLetters.h"

#include <cstdio>
#include <unistd.h>

namespace {

void PrintFamilies(const PatternTraining::CSheetAccuracy& a) {
  const char* names[] = {"raster", "vector", "segmented", "contour", "combined"};
  for (int f = 0; f < 5; ++f) std::printf("%-12s %6.1f%% %6.1f%%\n", names[f], 100 * a.Top1[f], 100 * a.Top3[f]);
}

} // namespace

int main(int argc, char** argv) {
  const std::filesystem::path sheet = argc > 1 ? argv[1] : SCRIPTOR_DIGIT_SHEET;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("scriptor-accuracy-" + std::to_string(getpid()));
  try {
    const PatternTraining::CSheetAccuracy a =
        PatternTraining::MeasureSheetAccuracy(PatternTraining::ReadDigitSheet(sheet), folder, true);
    std::printf("%d digits never seen in training\n%-12s %7s %7s\n", a.Read, "", "top-1", "top-3");
    PrintFamilies(a);
    std::printf("%-12s %6.1f%% %6.1f%%\n", "1-NN", 100 * a.ReferenceTop1, 100 * a.ReferenceTop3);
    const PatternTraining::CSheetAccuracy letters =
        PatternTraining::MeasureLetterAccuracy(PatternTraining::SplitFontList(SCRIPTOR_LETTER_FONTS), folder);
    std::filesystem::remove_all(folder);
    std::printf("%d synthetic letters of an unseen seed\n", letters.Read);
    PrintFamilies(letters);
  } catch (const PatternTraining::CTrainingError& e) {
    std::filesystem::remove_all(folder);
    std::fprintf(stderr, "pattern_accuracy: %s\n", e.what());
    return 1;
  }
  return 0;
}
