// Single-character recognition through the session, over the trained digit
// sets (CharRecognizerFixture).
#include "Scriptor/Scriptor/CharRecognizer.h"
#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"
#include "Scriptor/Scriptor/RecognizerSession.h"
#include "Scriptor/Scriptor/tests/CharRecognizerFixture.h"

#include "host/HostCharacterImage.h"
#include "tools/trainer/TrainingSources.h"

#include "Image/Libraries/Rle/RLEDenseForms.h"
#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/StructRecognitionStackManager.h"
#include "corvel/Setup.h"

#include "support/HostDoubles.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using ScriptorHost::CHostCharacterImage;

const fs::path kTrainedSets = SCRIPTOR_STANDARD_PATTERNS;

// Expands the runs to one byte per pixel with rows packed end to end, so the copied range is
// exactly width times height. The bytes are copied into a vector because the raster is gone when
// the function returns.
Corv::CPtr<CHostCharacterImage> HostImage(const CRLEImage& image) {
  CByteRaster raster(image);
  std::vector<Corv::u8> black(raster.GetData(),
                              raster.GetData() + static_cast<std::size_t>(raster.GetWidth()) * raster.GetHeight());
  return Corv::CPtr<CHostCharacterImage>(new CHostCharacterImage(raster.GetWidth(), raster.GetHeight(), black));
}

// The registries and the patterns folder are made once for the suite, since the patterns manager
// keeps the first folder it finds. The session, its parameters and the digit set are made anew for
// each test.
class CharRecognizerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    statics = new CharRecognizerFixture::CModuleStatics;
    folder = new CharRecognizerFixture::CPatternsFolder(kTrainedSets);
  }
  static void TearDownTestSuite() {
    // Undone in the reverse order of the setup: the folder goes while the module's registries are
    // still in place.
    delete folder;
    delete statics;
  }

  void SetUp() override {
    // The doubles are registered before the session is created and outlast it, as TearDown drops
    // the session first.
    Support::RegisterHostDoubles();
    session = Corv::CreateObject<IRecognizerSession>(RECOGNIZER_SESSION_CLASS);
    Corv::CPtr<Support::CTestRecognizerParams> params(new Support::CTestRecognizerParams);
    params->SetTextType(4);
    id = session->AddParams(params.get());
    // The field's language processors fill these sets; none exists yet.
    CContext& context = CHandPrintedRecognizerSession::Get()->Pool().GetContext(id);
    // Each digit becomes a one-character string, whose grapheme code is looked up by name. The
    // same ten codes then serve as allowed and as recognizable graphemes, which is why a result
    // may hold nothing but digits.
    for (char d = '0'; d <= '9'; ++d) {
      const char name[2] = {d, 0};
      digits.Include(GraphemeCodeByName(name));
    }
    context.AllowedGraphemes(0) = digits;
    context.RecognizableGraphemes(0) = digits;
  }
  void TearDown() override {
    session = nullptr;
    Support::UnregisterHostDoubles();
  }

  Corv::CArray<CCharacterVariantItem> Recognize(Image::IImage* image, Corv::i32 baseLine, Corv::i32 letterHeight) {
    Corv::CArray<CCharacterVariantItem> result;
    session->RecognizeCharacter(image, baseLine, letterHeight, id, 0, result);
    return result;
  }

  static inline CharRecognizerFixture::CModuleStatics* statics = nullptr;
  static inline CharRecognizerFixture::CPatternsFolder* folder = nullptr;
  Corv::CPtr<IRecognizerSession> session;
  Corv::i32 id = 0;
  CGridSet digits;
};

TEST_F(CharRecognizerTest, DigitsOfTheUnseenBandComeFirst) {
  const std::vector<PatternTraining::CSheetCell> cells = PatternTraining::ReadDigitSheet(SCRIPTOR_DIGIT_SHEET);
  int read = 0, first = 0;
  for (const PatternTraining::CSheetCell& cell : cells) {
    if (cell.Band != PatternTraining::SHEET_BANDS - 1) continue;
    // The first ten cells of each digit's last band.
    static int taken[PatternTraining::SHEET_DIGITS] = {};
    // The old count is compared, so counts 0 to 9 pass and the eleventh cell of a digit is
    // skipped. Ten cells for each of ten digits give the 100 expected below.
    if (taken[cell.Digit]++ >= 10) continue;
    const PatternTraining::CTrainingSample sample = PatternTraining::SheetCellSample(cell);
    const Corv::i32 h = sample.Image.GetHeight();
    // A negative baseline or a letter height that is not positive marks a sample without that
    // measure. The image height stands in for it, as if the digit stood on the bottom edge and
    // filled the image.
    auto result = Recognize(HostImage(sample.Image).get(), sample.BaseLine >= 0 ? sample.BaseLine : h,
                            sample.LetterHeight > 0 ? sample.LetterHeight : h);
    // Fatal, because result[0] is read further down and an empty array has no such element.
    ASSERT_GT(result.GetSize(), 0);
    ASSERT_LE(result.GetSize(), CRecResult::MaxVariants);
    for (const CCharacterVariantItem& item : result) {
      EXPECT_TRUE(digits.Has(static_cast<TGraphemeCode>(item.Code)));
      EXPECT_EQ(item.Reserved, 0);
    }
    ++read;
    if (result[0].Code == sample.Code) ++first;
  }
  EXPECT_EQ(read, 100);
  // A floor only a fault breaks: the sets read about 97 of 100 unseen digits.
  EXPECT_GE(first, 90);
}

TEST_F(CharRecognizerTest, AnImageWithoutBlackGivesNoAlternative) {
  Corv::CPtr<CHostCharacterImage> white(new CHostCharacterImage(20, 30, std::vector<Corv::u8>(600, 0)));
  Corv::CArray<CCharacterVariantItem> result;
  // Three stale items are put in first, so a size of 0 afterwards shows that the call empties the
  // caller's array and does not merely add nothing to it.
  result.SetSize(3);
  session->RecognizeCharacter(white.get(), 30, 30, id, 0, result);
  EXPECT_EQ(result.GetSize(), 0);
  EXPECT_EQ(StructRecognitionStackManager().BytesInUse(), 0u);
}

TEST_F(CharRecognizerTest, BadImagesAndMissingPatternsAreErrorsAndTheSessionGoesOn) {
  // A solid upright bar, 4 columns by 24 rows, with white on all sides: enough black for a normal
  // answer once the arguments are right.
  std::vector<Corv::u8> bar(20 * 30, 0);
  for (int y = 3; y < 27; ++y)
    for (int x = 8; x < 12; ++x) bar[static_cast<std::size_t>(y) * 20 + x] = 1;
  Corv::CPtr<CHostCharacterImage> gray(new CHostCharacterImage(20, 30, bar, 1));
  // The two refusals are told apart by the number of the failed check: 56 for the gray image, 55
  // for a null one. Both numbers are part of the expectation.
  Support::ExpectInternalError([&] { Recognize(gray.get(), 30, 30); }, "Scriptor/CharRecognizer", 56);
  Support::ExpectInternalError([&] { Recognize(nullptr, 30, 30); }, "Scriptor/CharRecognizer", 55);
  Corv::CPtr<CHostCharacterImage> image(new CHostCharacterImage(20, 30, bar));
  // A letter height of 0 is reported as a bad argument, not as an internal error. The normal call
  // after it shows that the session survives all three failures.
  EXPECT_EQ(Support::ErrorIdOf([&] { Recognize(image.get(), 30, 0); }), Corv::ERR_BAD_ARGUMENT.Id());
  EXPECT_GT(Recognize(image.get(), 30, 30).GetSize(), 0);

  // A missing file fails the fetch with its name; put back, it loads again.
  const fs::path pte = folder->Root() / "StandardPatterns" / "Handprin.pte";
  fs::rename(pte, folder->Root() / "kept.pte");
  // The recognition above has already loaded the patterns, so the missing file is noticed only if
  // a reload is forced. The settings cache is reset so that the new value is read.
  Corv::SetSetting("Scribal\\Control", "ForcePatternsReload", "1");
  Corv::ResetSettingsCache();
  EXPECT_EQ(Support::ErrorIdOf([&] { Recognize(image.get(), 30, 30); }), Corv::ERR_FILE_NOT_FOUND.Id());
  EXPECT_EQ(StructRecognitionStackManager().BytesInUse(), 0u);
  fs::rename(folder->Root() / "kept.pte", pte);
  EXPECT_GT(Recognize(image.get(), 30, 30).GetSize(), 0);
  // The setting outlives this test, so it is put back for the tests that run after it in the same
  // process.
  Corv::SetSetting("Scribal\\Control", "ForcePatternsReload", "0");
  Corv::ResetSettingsCache();
}

// A recogniser double: 20 alternatives, checked to run on the stack manager.
bool ranOnStack = false;
// Codes rise from 20 to 39 while weights fall from 50 to 31, so the variants are already in order
// of weight and the thirteen to be kept are known: codes 20 to 32.
void TwentyAlternatives(CImagesAndFeaturesHolder&, int, CRecVariants& variants) {
  ranOnStack = Corv::CurrentManager() == &StructRecognitionStackManager();
  for (int i = 0; i < 20; ++i) variants.Add(CRecVariant(static_cast<TGraphemeCode>(20 + i), 50 - i));
}

TEST_F(CharRecognizerTest, TwentyAlternativesGiveTheFirstThirteen) {
  std::vector<Corv::u8> bar(20 * 30, 0);
  for (int y = 3; y < 27; ++y)
    for (int x = 8; x < 12; ++x) bar[static_cast<std::size_t>(y) * 20 + x] = 1;
  Corv::CPtr<CHostCharacterImage> image(new CHostCharacterImage(20, 30, bar));
  // Bit 24 of the last argument is what gives alphabet 1 here.
  const CCharacterImage character(image.get(), 30, 30, 1u << 24);
  EXPECT_EQ(character.GetAlphabet(), 1);
  Corv::CArray<CCharacterVariantItem> result;
  // The recogniser runs on the stack manager, while the result is given the manager that was
  // current before the call. The stack manager is empty afterwards and the result can still be
  // read, so nothing in it may depend on the stack manager's memory.
  RecognizeSingleCharacter(character, result, Corv::CurrentManager(), TwentyAlternatives);
  EXPECT_TRUE(ranOnStack);
  EXPECT_EQ(StructRecognitionStackManager().BytesInUse(), 0u);
  ASSERT_EQ(result.GetSize(), 13);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(result[i].Code, 20 + i);
    EXPECT_EQ(result[i].Weight, 50 - i);
  }
}

TEST_F(CharRecognizerTest, TheBodyHoldsTheLargestRowsOfItsWidth) {
  // 5 x 3: three rows of at most three runs and the end word each.
  Corv::CPtr<CHostCharacterImage> image(new CHostCharacterImage(5, 3, {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1}));
  const CRLEImage rle = CharacterImage(image.get());
  EXPECT_EQ(rle.GetWidth(), 5);
  EXPECT_EQ(rle.GetHeight(), 3);
  // A row of 5 pixels has at most three separate runs, and with the end word that makes 4 words,
  // or 12 for three rows. The image itself needs only 8: 3, 0 and 2 runs and three end words. The
  // capacity thus follows from the size and not from the content.
  EXPECT_EQ(rle.GetBody()->Capacity, 12);
}

} // namespace
