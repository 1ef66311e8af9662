// The synthetic letters: every Latin and Cyrillic letter has its grapheme,
// rendering is fixed by the seed, and a set trained on them reads the
// letters of another seed through the test patterns manager.
#include "tools/trainer/SyntheticLetters.h"
#include "tools/trainer/TrainingCharacter.h"

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/GridSet.h"

#include "support/DigitGlyphFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using PatternTraining::SyntheticLetterSet;

std::vector<std::filesystem::path> LetterFonts() { return PatternTraining::SplitFontList(SCRIPTOR_LETTER_FONTS); }

// Linear search for the code point. The result 0 means the letter is not in the trained list.
TGraphemeCode LetterCode(char32_t c) {
  for (const PatternTraining::CLetter& l : PatternTraining::TrainedLetters())
    if (l.Unicode == c) return l.Code;
  return 0;
}

TEST(SyntheticLetters, EveryLetterHasItsGrapheme) {
  // Counts letters, not graphemes: 52 Latin and 66 Cyrillic entries make 118, with upper and lower
  // case apart. Letters that share a shape still have an entry each, as the two checks against "A"
  // show.
  EXPECT_EQ(PatternTraining::TrainedLetters().size(), 26u * 2 + 33 * 2);
  EXPECT_EQ(LetterCode(U'A'), GraphemeCodeByName("A"));
  EXPECT_EQ(LetterCode(U'\u0410'), GraphemeCodeByName("A")); // Cyrillic А has the Latin shape
  EXPECT_EQ(LetterCode(U'\u0411'), GraphemeCodeByName("\xC1"));
  EXPECT_EQ(LetterCode(U'\u0451'), GraphemeCodeByName("e:"));
  EXPECT_EQ(LetterCode(U'b'), GraphemeCodeByName("b"));
}

TEST(SyntheticLetters, TheSeedFixesTheImages) {
  const auto fonts = LetterFonts();
  // Only the last argument differs between the sets, so any change in c comes from the seed.
  const auto a = SyntheticLetterSet(fonts, 1, 5), b = SyntheticLetterSet(fonts, 1, 5), c = SyntheticLetterSet(fonts, 1, 6);
  // These stop the test on a mismatch because the loop indexes b and c with positions of a.
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(a.size(), c.size());
  int differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Code, b[i].Code);
    EXPECT_TRUE(a[i].Image == b[i].Image) << i;
    differ += !(a[i].Image == c[i].Image);
  }
  // A majority is enough, since two seeds may still draw the same image for some letters.
  EXPECT_GT(differ, static_cast<int>(a.size()) / 2);
}

TEST(SyntheticLetters, AFontThatCannotBeReadIsNamed) {
  Support::TempDir dir;
  const auto bad = dir.Path() / "broken.ttf";
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the font is opened.
  std::ofstream(bad) << "not a font";
  try {
    SyntheticLetterSet({bad}, 1, 1);
    ADD_FAILURE() << "accepted";
  } catch (const PatternTraining::CTrainingError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.ttf"), std::string::npos) << e.what();
  }
}

TEST(SyntheticLetters, LettersOfAnotherSeedAreReadByTheCombinedSet) {
  InitConfidenceTables();
  // Declared before the patterns so that it is destroyed after them: the folder outlives the set
  // opened from it.
  Support::TempDir dir;
  PatternTraining::TrainStatisticalPatterns(SyntheticLetterSet(LetterFonts(), 8, 1), dir.Path());
  Support::CHandprintedTestSet patterns(dir.Path());
  // The cast is unchecked and relies on the "Combine" entry holding a CCombinePatterns. The
  // reference is valid only while patterns lives.
  auto& combine = static_cast<CCombinePatterns&>(patterns.Handles.at("Combine")->GetPatterns());
  CGridSet candidates;
  // Recognition is given just the trained letter graphemes as candidates.
  for (TGraphemeCode code : PatternTraining::TrainedLetterGraphemes()) candidates.Include(code);

  const PatternTraining::CTrainingSet unseen = SyntheticLetterSet(LetterFonts(), 1, 2);
  int first = 0, top3 = 0;
  for (std::size_t i = 0; i < unseen.size(); ++i) {
    PatternTraining::CTrainingCharacter c(unseen[i], static_cast<int>(i));
    CRecVariants out;
    combine.Recognize(c.Holder(), out, candidates);
    // The list may hold fewer than three variants, or none, which counts as a miss.
    for (int k = 0; k < std::min(3, out.GetSize()); ++k)
      if (out[k].Code == unseen[i].Code) {
        first += k == 0;
        ++top3;
      }
  }
  // Far below what the set reaches: only a fault falls under it.
  EXPECT_GE(top3, static_cast<int>(unseen.size()) * 9 / 10);
  // The product is taken before the integer division, so 100 samples would need 75 first places.
  EXPECT_GE(first, static_cast<int>(unseen.size()) * 3 / 4);
}

} // namespace
