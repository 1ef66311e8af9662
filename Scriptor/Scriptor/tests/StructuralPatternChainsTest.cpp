// The structural pattern sets as the recogniser's patterns manager loads
// them from a "StandardPatterns" folder: "Structural" with its structural
// code and the five statistical families, "Error" with the "Erasure" sets,
// "Checkmark" with its three families; a missing file is named and leaves
// no handle behind.
#include "Scriptor/Scriptor/RecognizerPatternsManager.h"

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/VectorPatterns.h"

#include "tools/patterns/ErrorPatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include "support/FrameworkErrorCheck.h"
#include "support/StandardPatternsFixtures.h"

#include "corvel/Corvel.h"

#include <gtest/gtest.h>

namespace {

using namespace PatternTools;

class StructuralPatternChains : public ::testing::Test {
protected:
  // Order matters here: the pattern kinds are registered and the shared root is pointed at the
  // temporary folder before a test creates its manager, so each request resolves to the files
  // written below.
  void SetUp() override {
    Support::RegisterStandardPatternKinds();
    Corv::SetSharedFilesRoot(Corv::CUnicodeString::FromUtf8(temp.Path().string()));
    Support::WriteStatisticalPatternFiles(temp, "Handprin", true, 24);
    Support::WriteStatisticalPatternFiles(temp, "Checkmark", false, 25);
    CStructCodeFile spt;
    spt.WritingStyles = {{Languages::GetId("English"), u"Print"}};
    // One code file with a single writing style, English "Print", serves all three sets, so a test
    // tells the codes apart by set name and not by content.
    for (const char* name : {"Handprin.spt", "Erasure.spt", "Checkmark.spt"})
      Support::WriteStandardPatternFile(temp, name, WriteStructCodeFile(spt));
    // The .str files are likewise written from one default record; only Handprin gets a .pte,
    // which is what the "Error" request for "Handprinted" reads.
    for (const char* name : {"Handprin.str", "Erasure.str", "Checkmark.str"})
      Support::WriteStandardPatternFile(temp, name, WriteStructPatternFile(CStructPatternFile()));
    Support::WriteStandardPatternFile(temp, "Handprin.pte", WriteErrorPatternFile(CErrorPatternFile()));
  }
  // The root is cleared while temp still exists, because the fixture's members are destroyed only
  // after TearDown; no later test sees a root that names this folder.
  void TearDown() override {
    Corv::SetSharedFilesRoot({});
    Support::UnregisterStandardPatternKinds();
  }
  // Builds the full path that a file error is expected to carry as its argument.
  std::string PathOf(const char* name) const { return (temp.Path() / "StandardPatterns" / name).string(); }

  Support::TempDir temp;
};

// The inner block ends the life of the handle, so the count can be checked both while it is held
// and after its release. Seven is the structural set, its code and the five families.
TEST_F(StructuralPatternChains, StructuralLoadsItsCodeAndTheFiveFamilies) {
  CRecognizerPatternsManager manager;
  {
    Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("Structural", "Handprinted", nullptr);
    // A cast to a reference throws std::bad_cast when the handle holds another type, so a wrong
    // kind fails the test here instead of giving a null pointer.
    auto& selection = dynamic_cast<CStructPatternsSelection&>(handle->GetPatterns());
    EXPECT_NE(selection.GetAdditionalPatterns().GetCombinePatterns(), nullptr);
    EXPECT_NE(selection.GetAdditionalPatterns().GetSegmentedPatterns(), nullptr);
    EXPECT_EQ(selection.GetStructPatternSet().GetStructCode().GetSetName(), "Handprinted");
    EXPECT_EQ(manager.LiveHandleCount(), 7);
  }
  EXPECT_EQ(manager.LiveHandleCount(), 0);
  const CWritingStyleList* styles = manager.GetWritingStyles();
  ASSERT_NE(styles, nullptr);
  // The code file names one style, yet two are expected: "Print" stands at index 1, after an entry
  // that the file does not supply.
  ASSERT_EQ(styles->GetCount(), 2);
  EXPECT_EQ((*styles)[1].Name->Text(), Corv::CUnicodeString(u"Print"));
  manager.Deinitialize();
  EXPECT_EQ(manager.LiveHandleCount(), 0);
}

TEST_F(StructuralPatternChains, ErrorLoadsTheErasureSetsOverTheHandprintedCode) {
  CRecognizerPatternsManager manager;
  Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("Error", "Handprinted", nullptr);
  auto& errors = dynamic_cast<CErrorPatterns&>(handle->GetPatterns());
  const CStructPatternsSelection& erasure = errors.GetErasureStructure();
  EXPECT_EQ(erasure.GetStructPatternSet().GetSetName(), "Erasure");
  EXPECT_EQ(erasure.GetAdditionalPatterns().GetCombinePatterns(), nullptr);
  const CStructCode& code = erasure.GetStructPatternSet().GetStructCode();
  EXPECT_EQ(code.GetSetName(), "Erasure");
  EXPECT_EQ(code.GetBaseStructCode().GetSetName(), "Handprinted");
  // pte, Erasure.str, Erasure.spt, Handprin.spt and the three families.
  EXPECT_EQ(manager.LiveHandleCount(), 7);
  // Dropping the only outer handle must release the whole chain under it, down to the base code,
  // while the manager is still alive.
  handle = nullptr;
  EXPECT_EQ(manager.LiveHandleCount(), 0);
}

TEST_F(StructuralPatternChains, AMissingFileIsNamedAndNoHandleIsKept) {
  // The file goes after SetUp has written it and before the manager exists, so the rest of the
  // chain is present and only this link fails.
  std::filesystem::remove(temp.Path() / "StandardPatterns" / "Erasure.spt");
  CRecognizerPatternsManager manager;
  const Support::RaisedError error =
      Support::ErrorOf([&] { manager.GetPatternsHandle("Error", "Handprinted", nullptr); });
  EXPECT_EQ(error.Id, "ERR_FILE_NOT_FOUND");
  EXPECT_EQ(error.Argument.ToUtf8(), PathOf("Erasure.spt"));
  EXPECT_EQ(manager.LiveHandleCount(), 0);
  // The next request goes on.
  EXPECT_TRUE(manager.GetPatternsHandle("Structural", "Handprinted", nullptr));
}

TEST_F(StructuralPatternChains, CheckmarkHoldsThreeFamiliesAndTwoPlanesPerPair) {
  CRecognizerPatternsManager manager;
  // Declared after the manager, so the handle is released first when the test ends.
  Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("Structural", "Checkmark", nullptr);
  auto& selection = dynamic_cast<CStructPatternsSelection&>(handle->GetPatterns());
  EXPECT_NE(selection.GetAdditionalPatterns().GetRasterPatterns(), nullptr);
  EXPECT_EQ(selection.GetAdditionalPatterns().GetCombinePatterns(), nullptr);
  EXPECT_EQ(selection.GetStructPatternSet().GetPlanesPerPair(), 2);
  EXPECT_EQ(selection.GetStructPatternSet().GetStructCode().GetSetName(), "Checkmark");
}

} // namespace
