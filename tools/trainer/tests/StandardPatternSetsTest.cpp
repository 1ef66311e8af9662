// The StandardPatterns folder the build trains, loaded set by set through the
// recogniser's patterns manager as the module fetches it: "Structural" with
// its code and the five trained families, "Error" over "Erasure", and
// "Checkmark" with its check-mark vector kind. The fixed sets are written
// again byte for byte.
#include "tools/trainer/FixedPatternSets.h"

#include "Scriptor/Scriptor/RecognizerPatternsManager.h"
#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/VectorFeaturesData.h"
#include "Shared/RecTools/VectorPatterns.h"

#include "support/StandardPatternsFixtures.h"
#include "support/TempDir.h"
#include "support/TrainingFixtures.h"

#include "corvel/Module.h"

#include <gtest/gtest.h>

namespace {

// The build supplies this folder as a macro. The fixture makes it the shared files root, and the
// byte comparison reads its StandardPatterns subfolder directly.
const std::filesystem::path kModuleDir = SCRIPTOR_MODULE_DIR;

// Pattern kinds and the shared files root are set outside the test object, so the fixture sets
// them before each test and undoes them afterwards in reverse order. A manager can then find its
// sets by name alone.
class StandardPatternSets : public ::testing::Test {
protected:
  void SetUp() override {
    Support::RegisterStandardPatternKinds();
    Corv::SetSharedFilesRoot(Corv::CUnicodeString::FromUtf8(kModuleDir.string()));
  }
  // GoogleTest runs this after a failed ASSERT too, so a test that stops early leaves no root or
  // registered kinds to the next one.
  void TearDown() override {
    Corv::SetSharedFilesRoot({});
    Support::UnregisterStandardPatternKinds();
  }
};

TEST_F(StandardPatternSets, StructuralHoldsTheTrainedDigits) {
  CRecognizerPatternsManager manager;
  {
    // The inner block releases the handle, and ends the use of all references taken from its
    // patterns, before Deinitialize is called on the manager.
    Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("Structural", "Handprinted", nullptr);
    // A cast to a reference throws std::bad_cast on a wrong type, so the test fails here instead
    // of reading another kind of object.
    auto& selection = dynamic_cast<CStructPatternsSelection&>(handle->GetPatterns());
    const CAdditionalPatternsContainer& families = selection.GetAdditionalPatterns();
    ASSERT_NE(families.GetCombinePatterns(), nullptr);
    ASSERT_NE(families.GetSegmentedPatterns(), nullptr);
    const CPatterns* trained[] = {families.GetRasterPatterns(), families.GetVectorPatterns(),
                                  families.GetContourPatterns(), families.GetSegmentedPatterns(),
                                  families.GetCombinePatterns()};
    // The families are checked one by one, so a digit lacking in a single family fails even if the
    // other four hold it. The null check has to stop the test, as the set is dereferenced next.
    for (const CPatterns* set : trained) {
      ASSERT_NE(set, nullptr);
      CGridSet graphemes;
      set->GetGraphemes(graphemes);
      for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_TRUE(graphemes.Has(GraphemeCodeByName(std::string(1, digit).c_str()))) << digit;
    }
  }
  // Only the common writing style.
  const CWritingStyleList* styles = manager.GetWritingStyles();
  ASSERT_NE(styles, nullptr);
  EXPECT_EQ(styles->GetCount(), 1);
  manager.Deinitialize();
}

// Checks how the sets are linked and typed: the names reached from the error patterns, then the
// vector kind and the planes per pair of the check-mark selection.
TEST_F(StandardPatternSets, ErrorAndCheckmarkLoadEmpty) {
  CRecognizerPatternsManager manager;
  {
    Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("Error", "Handprinted", nullptr);
    auto& errors = dynamic_cast<CErrorPatterns&>(handle->GetPatterns());
    const CStructPatternSet& erasure = errors.GetErasureStructure().GetStructPatternSet();
    EXPECT_EQ(erasure.GetSetName(), "Erasure");
    // Follows the erasure set's code down to its base code, which has to be the one named in the
    // request.
    EXPECT_EQ(erasure.GetStructCode().GetBaseStructCode().GetSetName(), "Handprinted");
  }
  Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("Structural", "Checkmark", nullptr);
  auto& selection = dynamic_cast<CStructPatternsSelection&>(handle->GetPatterns());
  const CAdditionalPatternsContainer& families = selection.GetAdditionalPatterns();
  // This has to be an ASSERT because the next line dereferences the pointer; the raster and
  // contour sets are only tested for presence, so EXPECT is enough there.
  ASSERT_NE(families.GetVectorPatterns(), nullptr);
  EXPECT_EQ(families.GetVectorPatterns()->GetKind(), CVectorFeaturesData::CHECKMARK_FEATURES);
  EXPECT_NE(families.GetRasterPatterns(), nullptr);
  EXPECT_NE(families.GetContourPatterns(), nullptr);
  EXPECT_EQ(selection.GetStructPatternSet().GetPlanesPerPair(), 2);
}

// Needs no fixture, since it compares files and loads nothing through a manager. The names come
// from the trainer's own list, so a file added to that list is compared without a change here.
TEST(FixedPatternSets, AreWrittenAgainByteForByte) {
  Support::TempDir again;
  PatternTraining::WriteFixedPatternSets(again.Path() / "new");
  for (const std::string& name : PatternTraining::FixedPatternFileNames())
    EXPECT_EQ(Support::ReadFileBytes(again.Path() / "new" / name),
              Support::ReadFileBytes(kModuleDir / "StandardPatterns" / name))
        << name;
}

} // namespace
