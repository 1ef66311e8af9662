// Labelled images from list files and the digit sheet: what is read, and the
// faults refused with the line or file named.
#include "tools/trainer/SheetAccuracy.h"
#include "tools/trainer/TrainingSources.h"

#include "support/RleFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using PatternTraining::CTrainingError;

// A binary PGM of the size with the pixels set to value where paint says.
std::string Pgm(int width, int height, Corv::u8 background, Corv::u8 ink, bool (*paint)(int, int)) {
  // The header gives the size and the largest value, 255. One byte per pixel follows, row by row
  // from the top, with no separators.
  std::string bytes = "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bytes += static_cast<char>(paint(x, y) ? ink : background);
  return bytes;
}

// Columns 3, 4 and 5 over the full height, so an image 12 pixels high has 36 inked pixels.
bool Bar(int x, int) { return x >= 3 && x < 6; }

// Returns the message of a training error, or an empty string if f finishes. A search for text in
// that empty string fails, so a fault that is wrongly accepted fails the test too. Other
// exceptions pass through.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CTrainingError& e) {
    return e.what();
  }
  return "";
}

TEST(TrainingSources, ListLinesBecomeSamplesOfTheirGraphemes) {
  Support::TempDir dir;
  dir.Write("img/one.pgm", Pgm(10, 12, 255, 0, Bar));
  // Covers a comment, an empty line and both line endings: the carriage return must not become
  // part of the grapheme name. The image path is relative to the folder of the list.
  const auto list = dir.Write("list.txt", "# digits\n\nimg/one.pgm\t1\r\nimg/one.pgm\tA\n");
  const PatternTraining::CTrainingSet set = PatternTraining::ReadListFile(list);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0].Code, GraphemeCodeByName("1"));
  EXPECT_EQ(set[1].Code, GraphemeCodeByName("A"));
  const Support::DenseBitmap bitmap = Support::DenseBitmap::FromImage(set[0].Image);
  EXPECT_EQ(bitmap.Width(), 10);
  EXPECT_EQ(bitmap.BlackCount(), 3 * 12);
  EXPECT_TRUE(bitmap.Get(4, 0));
}

TEST(TrainingSources, ListFaultsNameTheLine) {
  Support::TempDir dir;
  dir.Write("one.pgm", Pgm(10, 12, 255, 0, Bar));
  // Ink and background are both 255, so the bar vanishes and the image is readable but all white.
  dir.Write("blank.pgm", Pgm(10, 12, 255, 255, Bar));
  dir.Write("bad.pgm", "P5 not an image");
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"missing.pgm\t1", "cannot open image"},
      {"one.pgm\tNoSuchGrapheme", "unknown grapheme 'NoSuchGrapheme'"},
      {"one.pgm 1", "separated by a tab"},
      {"\t1", "separated by a tab"},
      {"bad.pgm\t1", "cannot read image"},
      {"blank.pgm\t1", "no black pixel"},
      {".\t1", "is not a file"},
  };
  for (const auto& c : cases) {
    // Each case overwrites the same list. The fault follows a good line and a comment, so the
    // expected number 3 also proves that comment lines are counted.
    const auto list = dir.Write("list.txt", std::string("one.pgm\t1\n# comment\n") + c.line + "\n");
    const std::string error = ErrorOf([&] { PatternTraining::ReadListFile(list); });
    EXPECT_NE(error.find("list.txt line 3: "), std::string::npos) << c.line << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
  }
  // A list that cannot be opened has no line to name, so only the message is checked.
  EXPECT_NE(ErrorOf([&] { PatternTraining::ReadListFile(dir.Path() / "none.txt"); }).find("cannot open the list"),
            std::string::npos);
}

TEST(TrainingSources, TheSheetIsCutIntoDigitsAndBands) {
  Support::TempDir dir;
  // Cell 0 of row 5 (digit 1, band 1) is lit: light ink on black.
  const auto sheet = dir.Write("sheet.pgm", Pgm(2000, 800, 0, 255, [](int x, int y) {
    // Cells are 20 x 20 pixels, so row 5 covers y from 100 to 119. The lit stripe is 5 pixels wide
    // and as high as the cell.
    return y >= 100 && y < 120 && x >= 5 && x < 10;
  }));
  const std::vector<PatternTraining::CSheetCell> cells = PatternTraining::ReadDigitSheet(sheet);
  // 2000 / 20 columns times 800 / 20 rows. The cells run row by row, so row 5 starts at index 5 *
  // 100 = 500. Each digit takes four rows, one per band: row 5 = 1 * 4 + 1 is digit 1, band 1, and
  // the last row, 39 = 9 * 4 + 3, is digit 9, band 3.
  ASSERT_EQ(cells.size(), 4000u);
  const PatternTraining::CSheetCell& lit = cells[500];
  EXPECT_EQ(lit.Digit, 1);
  EXPECT_EQ(lit.Band, 1);
  EXPECT_EQ(cells[3999].Digit, 9);
  EXPECT_EQ(cells[3999].Band, 3);
  const PatternTraining::CTrainingSample sample = PatternTraining::SheetCellSample(lit);
  EXPECT_EQ(sample.Code, GraphemeCodeByName("1"));
  const Support::DenseBitmap bitmap = Support::DenseBitmap::FromImage(sample.Image);
  // The sample is three times the cell size, so the stripe of 5 x 20 pixels becomes 15 x 60 black
  // ones. Light ink on the sheet turns black in the sample.
  EXPECT_EQ(bitmap.Width(), 60);
  EXPECT_EQ(bitmap.Height(), 60);
  EXPECT_EQ(bitmap.BlackCount(), 15 * 60);
  // An unlit cell is all dark on the sheet and must come out without black, which confirms the
  // inversion.
  EXPECT_FALSE(PatternTraining::SheetCellSample(cells[0]).Image.HasBlack());

  // A well-formed image of the wrong size, so the refusal comes from the size check and not from
  // reading the file.
  const auto small = dir.Write("small.pgm", Pgm(200, 80, 0, 255, Bar));
  EXPECT_NE(ErrorOf([&] { PatternTraining::ReadDigitSheet(small); }).find("is not 2000 x 800"), std::string::npos);
}

// Well below what the trained sets reach (see pattern_accuracy): only a
// fault falls under it.
TEST(TrainingSources, TheShippedSheetTrainsSetsThatReadUnseenDigits) {
  Support::TempDir dir;
  const PatternTraining::CSheetAccuracy a = PatternTraining::MeasureSheetAccuracy(
      PatternTraining::ReadDigitSheet(SCRIPTOR_DIGIT_SHEET), dir.Path(), false);
  // 1000 of the 4000 cells is as many as one band holds: 10 digits with 100 cells each.
  EXPECT_EQ(a.Read, 1000);
  // FamilyCount is itself used as an index here, so both arrays need at least FamilyCount + 1
  // entries.
  EXPECT_GE(a.Top1[PatternTraining::CStatisticalSets::FamilyCount], 0.9);
  EXPECT_GE(a.Top3[PatternTraining::CStatisticalSets::FamilyCount], 0.97);
}

} // namespace
