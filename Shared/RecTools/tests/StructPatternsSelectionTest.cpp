// The "Structural" selection over a manager double, and the error patterns
// with the "Erasure" selection they fetch.
#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/StructPatternsSelection.h"

#include "tools/patterns/ErrorPatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include "Shared/RecTools/ConfidenceTables.h"

#include "support/CombineFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace PatternTools;

const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(3);

class StructuralSets : public ::testing::Test {
protected:
  // Fills the manager with what a selection fetches while it loads. The derived fixture's
  // constructor runs after this one and replaces the struct code.
  StructuralSets() {
    // The confidence test compares against QualityToConfidence, so the tables have to be filled
    // first.
    InitConfidenceTables();
    manager.AddSyntheticFamilies(133, 3, 2);
    // Touches the handles present at this point; the struct code handle is added afterwards and
    // keeps its own setting. The cast relies on the manager holding nothing but
    // CFixedPatternsHandle objects.
    for (auto& [kind, handle] : manager.Handles) static_cast<Support::CFixedPatternsHandle&>(*handle).GivesFilteredCopies = true;
    CStructCodeFile spt;
    spt.WritingStyles = {{Languages::GetId("English"), u"Print"}};
    manager.Handles[PATTERNS_KIND_STRUCT_CODE] = new Support::CFixedPatternsHandle(
        Support::CreatePatternsFromBytes(WriteStructCodeFile(spt), CStructCode::Create, "spt"));
  }

  // A "Checkmark" selection: raster, vector and contour only.
  std::unique_ptr<CStructPatternsSelection> LoadSelection(const std::vector<Corv::u8>& bytes,
                                                         const CPatternList* list = nullptr) {
    // Create yields the base type, hence the cast. The caller owns the selection, and the struct
    // code has to be in the manager before this is called.
    return std::unique_ptr<CStructPatternsSelection>(static_cast<CStructPatternsSelection*>(
        Support::CreatePatternsFromBytes(bytes, CStructPatternsSelection::Create, "str", list, PATTERNS_SET_CHECKMARK)));
  }

  Support::CFixedPatternsManager manager;
};

TEST_F(StructuralSets, ASelectionOwnsItsSetAndFilteredCopiesShareIt) {
  auto selection = LoadSelection(WriteStructPatternFile(CStructPatternFile()));
  EXPECT_TRUE(selection->OwnsSet());
  EXPECT_NE(selection->GetAdditionalPatterns().GetRasterPatterns(), nullptr);
  // The fixture wrote one writing style and the holder counts two, so one entry is there without
  // being written.
  EXPECT_EQ(selection->GetStructPatternSet().GetStructCode().GetStyles().GetWritingStyles().GetCount(), 2);
  CGridSet graphemes;
  graphemes.Include(kCodes[0]);
  const CPatternList list(graphemes);
  std::unique_ptr<CPatterns> filtered(selection->CreateFiltered(list));
  // Casting to a reference throws if the copy is of another type, so the lines below cannot run on
  // a null pointer.
  auto& copy = dynamic_cast<CStructPatternsSelection&>(*filtered);
  EXPECT_FALSE(copy.OwnsSet());
  EXPECT_EQ(&copy.GetStructPatternSet(), &selection->GetStructPatternSet());
  EXPECT_TRUE(copy.GetPatternList() == list);
  // The shared set outlives the selection that read it.
  const CStructPatternSet* set = &copy.GetStructPatternSet();
  // Comparing addresses would also succeed for a set that is already destroyed, so the test goes
  // on to call NormalizeWeight, which works on the set itself.
  selection.reset();
  EXPECT_EQ(&copy.GetStructPatternSet(), set);
  EXPECT_EQ(set->NormalizeWeight(0, kCodes[0]), 255);
}

TEST_F(StructuralSets, WeightsAndConfidences) {
  auto selection = LoadSelection(WriteStructPatternFile(CStructPatternFile()));
  // The quality is scaled to 0..100 and rounded: 0.805 becomes 80.5 and then 81.
  EXPECT_EQ(selection->QualityToWeight(0.805), 81);
  EXPECT_EQ(selection->QualityToWeight(1.0), 100);
  // A quality above 1 breaks the precondition. The error carries the name of the set's source,
  // which shows that the selection passes the call on to its set.
  Support::ExpectInternalError([&] { selection->QualityToWeight(1.5); }, "RecTools\\StructPatternSet", 141);
  // The default curve: weight 100 is its entry 0, the best estimate.
  EXPECT_EQ(selection->WeightToConfidence(100, kCodes[0]), QualityToConfidence[0]);
}

TEST_F(StructuralSets, FileErrorsNameTheFile) {
  std::vector<Corv::u8> bytes = WriteStructPatternFile(CStructPatternFile());
  // Overwrites the version with one the reader does not accept. The magic in front of it stays
  // valid, so the error is incompatibility and not corruption.
  Support::PatchBytes<Corv::u16>(bytes, 4, 31);
  const auto loaded = Support::TryLoadPatterns<CStructPatternsSelection>([&] { return LoadSelection(bytes); }, "str");
  EXPECT_EQ(loaded.Error.Id, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE");
  // An error has to carry the name of the file besides its id, so that the user can tell which
  // file was refused.
  EXPECT_TRUE(loaded.Named);
}

TEST_F(StructuralSets, SeededCorruptionEndsInASetOrANamedError) {
  // No grapheme has a style list in this holder, so the planes are laid out for the default
  // variants. There are two per pair, as the check-mark set expects.
  const CGraphemeStylesHolder styles;
  CSeparatingPlaneRecord plane;
  plane.Weights = {3, -4};
  plane.NeutralValues = std::vector<double>{0.25, -1.0};
  CStructPatternFile str;
  // The fixture's code defines no diff programs, so these records take the reader through the path
  // that skips unknown pairs.
  for (int k = 0; k < 2; ++k)
    str.DiffPatterns.push_back({CPatternId(kCodes[k], 0), CPatternId(kCodes[2], CPatternId::AllVariants),
                                PlanesFromPairs(styles, kCodes[k], kCodes[2], 2, plane)});
  CDefaultDiffPattern p;
  p.FirstCode = static_cast<Corv::u16>(kCodes[0]);
  p.SecondCode = static_cast<Corv::u16>(kCodes[1]);
  p.Bias = 9;
  str.DefaultPatterns = {p};
  std::mt19937 rng(5133);
  const int sets = Support::LoadSeededCorruptions(
      rng, WriteStructPatternFile(str), 300,
      [&](const std::vector<Corv::u8>& bytes) {
        return Support::TryLoadPatterns<CStructPatternsSelection>([&] { return LoadSelection(bytes); }, "str");
      },
      [](const CStructPatternsSelection& selection) {
        // The source file has one default pattern. Damage may remove it, but must not make the
        // reader produce more than were written.
        EXPECT_LE(selection.GetStructPatternSet().GetDefaultDiffPatterns().size(), 1u);
      });
  // Some damaged files have to load all the same, otherwise the check on the loaded selection
  // would never have run.
  EXPECT_GT(sets, 0);
}

// Error patterns over an "Erasure" selection that the double hands out.
class ErrorPatternsTest : public StructuralSets {
protected:
  ErrorPatternsTest() {
    // An empty structural code takes the place of the base fixture's one.
    CStructCodeFile spt;
    CPatterns* code = Support::CreatePatternsFromBytes(WriteStructCodeFile(spt), CStructCode::Create, "spt");
    manager.Handles[PATTERNS_KIND_STRUCT_CODE] = new Support::CFixedPatternsHandle(code);
    // Comes after the new struct code is in place, because loading the selection uses it.
    // release() hands the selection over to the handle.
    manager.Handles[PATTERNS_KIND_STRUCTURAL] = new Support::CFixedPatternsHandle(
        LoadSelection(WriteStructPatternFile(CStructPatternFile())).release());
  }

  // Returns either the loaded set or the error and whether it named the file, so tests can check
  // both outcomes without catching anything.
  Support::LoadedPatterns<CErrorPatterns> Load(const CErrorPatternFile& file) {
    const std::vector<Corv::u8> bytes = WriteErrorPatternFile(file);
    return Support::TryLoadPatterns<CErrorPatterns>(
        [&] {
          return std::unique_ptr<CErrorPatterns>(
              static_cast<CErrorPatterns*>(Support::CreatePatternsFromBytes(bytes, CErrorPatterns::Create, "pte")));
        },
        "pte");
  }

  // Derives three fields from one number, so that equality fails if records are mixed up:
  // Pattern(3) has bias 3, weight 21 at index 2 and threshold 43.
  static CErasureDiffPattern Pattern(int bias) {
    CErasureDiffPattern p;
    p.SetBias(bias);
    p.SetWeight(2, 7 * bias);
    p.SetThreshold(40 + bias);
    return p;
  }
};

TEST_F(ErrorPatternsTest, LoadsRecordsAndAnswersOnlyUnknown) {
  CErrorPatternFile file;
  // The records are deliberately not in the order of their codes; each must still be found under
  // its own.
  file.Records = {{kCodes[1], Pattern(3)}, {kCodes[0], Pattern(5)}};
  const auto loaded = Load(file);
  ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
  EXPECT_TRUE(loaded.Set->GetErasurePattern(kCodes[0]) == Pattern(5));
  // A grapheme without a record gets a default pattern and no error.
  EXPECT_TRUE(loaded.Set->GetErasurePattern(kCodes[2]) == CErasureDiffPattern());
  CGridSet graphemes;
  loaded.Set->GetGraphemes(graphemes);
  CGridSet unknown;
  unknown.Include(GraphemeUnknown);
  // The records do not show up as graphemes of the set: it reports the unknown grapheme alone.
  EXPECT_TRUE(graphemes == unknown);
  // An ordinary grapheme without a structural pattern gives null, while asking for dirt is an
  // internal error.
  EXPECT_EQ(loaded.Set->GetStructuralErasurePattern(kCodes[0]), nullptr);
  Support::ExpectInternalError([&] { loaded.Set->GetStructuralErasurePattern(GraphemeDirt); }, "ErrorPatterns", 169);
  std::unique_ptr<CPatterns> copy(loaded.Set->CreateFiltered(CPatternList()));
  // Filtering with a default list keeps the erasure records in the copy.
  EXPECT_TRUE(static_cast<CErrorPatterns&>(*copy).GetErasurePattern(kCodes[1]) == Pattern(3));
}

TEST_F(ErrorPatternsTest, FileChecks) {
  CErrorPatternFile empty;
  EXPECT_TRUE(Load(empty).Set);
  const CGridSet& handprint = SharedGraphemeSets().HandprintGraphemes;
  TGraphemeCode checkmark = 0;
  // Searches for a grapheme that check marks have and handprint lacks, instead of relying on a
  // certain code. Zero stands for not found, and the assertion stops the test before such a code
  // could enter the table.
  for (TGraphemeCode c = 1; c < GraphemeCodesCount; ++c)
    if (IsValidGrapheme(c) && !handprint.Has(c) && SharedGraphemeSets().CheckmarkGraphemes.Has(c)) {
      checkmark = c;
      break;
    }
  ASSERT_NE(checkmark, 0);
  struct Case {
    const char* name;
    std::function<void(CErrorPatternFile&)> edit;
    const char* error;
  } cases[] = {
      {"magic", [](CErrorPatternFile& f) { f.Magic = 0x46524551; }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"magic before version",
       [](CErrorPatternFile& f) {
         f.Magic = 1;
         f.Version = 7;
       },
       "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"version", [](CErrorPatternFile& f) { f.Version = 7; }, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"checksum mode", [](CErrorPatternFile& f) { f.ChecksumMode = 1; }, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"3001 records", [](CErrorPatternFile& f) { f.Count = 3001; }, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"a check-mark grapheme", [&](CErrorPatternFile& f) { f.Records = {{checkmark, Pattern(1)}}; },
       "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"a negative count", [](CErrorPatternFile& f) { f.Count = -5; }, ""},
      {"swapped records",
       [](CErrorPatternFile& f) {
         f.Records = {{kCodes[0], Pattern(1)}, {kCodes[1], Pattern(2)}};
         // The checksum is taken over the same two patterns in reverse order. The mismatch shows
         // that it depends on order, so patterns attached to each other's graphemes are noticed.
         std::vector<CErasureDiffPattern> swapped = {Pattern(2), Pattern(1)};
         f.Checksum = ErrorPatternsChecksum(swapped);
       },
       "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
  };
  for (const Case& c : cases) {
    CErrorPatternFile file;
    c.edit(file);
    const auto loaded = Load(file);
    EXPECT_EQ(loaded.Error.Id, c.error) << c.name;
    // Either the set is there or the error names its file; an error without a name fails even when
    // its id is right.
    EXPECT_TRUE(loaded.Set || loaded.Named) << c.name;
  }
}

TEST_F(ErrorPatternsTest, OnlyTheHandprintedSet) {
  const std::vector<Corv::u8> bytes = WriteErrorPatternFile(CErrorPatternFile());
  Support::ExpectInternalError(
      [&] { delete Support::CreatePatternsFromBytes(bytes, CErrorPatterns::Create, "pte", nullptr, "Checkmark"); },
      "ErrorPatterns", 31);
}

TEST_F(ErrorPatternsTest, SeededCorruptionEndsInASetOrAnError) {
  CErrorPatternFile file;
  file.Records = {{kCodes[1], Pattern(3)}, {kCodes[0], Pattern(5)}};
  std::mt19937 rng(108);
  // The number of sets that load is ignored and the visitor is empty: it is enough that loading
  // and destroying them ends in one of the allowed ways.
  Support::LoadSeededCorruptions(
      rng, WriteErrorPatternFile(file), 200,
      [&](const std::vector<Corv::u8>& bytes) {
        return Support::TryLoadPatterns<CErrorPatterns>(
            [&] {
              return std::unique_ptr<CErrorPatterns>(static_cast<CErrorPatterns*>(
                  Support::CreatePatternsFromBytes(bytes, CErrorPatterns::Create, "pte")));
            },
            "pte");
      },
      [](const CErrorPatterns&) {});
}

} // namespace
