#include "Shared/RecTools/PatternsManager.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

namespace {

CPatterns* CreateNothing(const Corv::CString&, const Corv::CUnicodeString&, const CPatternList*) { return nullptr; }

TEST(PatternSetNameTest, Normalisation) {
  struct Case {
    const char* kind;
    const char* name;
    const char* result;
  } cases[] = {
      {"Raster", "Checkmark", "Checkmark"},     {"Raster", "Erasure", "Handprinted"},
      {"StructCode", "Erasure", "Erasure"},      {"Structural", "anything", "anything"},
      {"Raster", "checkmark", "Handprinted"},    {"Vector", "Handprinted", "Handprinted"},
      {"structural", "anything", "Handprinted"},
  };
  for (const Case& c : cases) {
    Corv::CString name = c.name;
    NormalizePatternSetName(c.kind, name);
    EXPECT_EQ(name, c.result) << c.kind << " " << c.name;
  }
}

TEST(PatternKindRegistryTest, FindsKindsWithoutCaseAndUnlinksAnyEntry) {
  CPatternsKindInfo raster("Raster", u"pts", CreateNothing);
  CPatternsKindInfo contour("Contour", u"ptc", CreateNothing);
  CPatternsKindInfo error("Error", u"pte", CreateNothing);
  RegisterPatternsKind(raster);
  RegisterPatternsKind(contour);
  RegisterPatternsKind(error);
  EXPECT_EQ(&FindPatternKind("rASTER"), &raster);
  EXPECT_EQ(&FindPatternKind("Contour"), &contour);
  UnregisterPatternsKind(contour);
  EXPECT_EQ(&FindPatternKind("error"), &error);
  EXPECT_EQ(&FindPatternKind("Raster"), &raster);
  EXPECT_EQ(Support::InternalErrorOf([] { FindPatternKind("Contour"); }),
            std::make_pair(std::string("RecTools\\PatternsManager"), 118));
  UnregisterPatternsKind(raster);
  UnregisterPatternsKind(error);
}

class CEmptyManager : public CPatternsManager {
public:
  Corv::CPtr<CPatternsHandle> GetPatternsHandle(const Corv::CString&, const Corv::CString&,
                                                const CPatternList*) override {
    return nullptr;
  }
  const CWritingStyleList* GetWritingStyles() override { return nullptr; }
};

TEST(PatternsManagerTest, OneManagerAtATime) {
  EXPECT_EQ(GetPatternsManager(), nullptr);
  {
    CEmptyManager first;
    EXPECT_EQ(GetPatternsManager(), &first);
    EXPECT_EQ(Support::InternalErrorOf([] { CEmptyManager second; }),
              std::make_pair(std::string("RecTools\\PatternsManager"), 56));
    EXPECT_EQ(GetPatternsManager(), &first);
  }
  EXPECT_EQ(GetPatternsManager(), nullptr);
  CEmptyManager again;
  EXPECT_EQ(GetPatternsManager(), &again);
}

} // namespace
