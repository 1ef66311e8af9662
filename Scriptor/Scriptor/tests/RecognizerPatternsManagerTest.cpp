#include "Scriptor/Scriptor/RecognizerPatternsManager.h"

#include "support/FrameworkErrorCheck.h"
#include "support/InternalErrorCheck.h"
#include "support/ContourPatternFixtures.h"
#include "support/RasterFixtures.h"
#include "support/SegmentedFixtures.h"
#include "support/VectorPatternFixtures.h"
#include "support/StandardPatternsFixtures.h"
#include "support/TempDir.h"

#include "corvel/Corvel.h"

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/VectorPatterns.h"
#include "tools/patterns/CombinePatternWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

// A pattern set read from a text file: the file must exist; it records the
// path it was read from and the graphemes its list admitted.
class CTextPatterns : public CPatterns {
public:
  CTextPatterns(const Corv::CUnicodeString& path, const CPatternList* list) : path_(path) {
    // Opening the file is the point of this line: a missing file throws here, inside the
    // constructor, which gives the failing load test its error. The contents are not read.
    Corv::CFile file(path, Corv::CFile::ModeRead);
    if (list != nullptr) list->GetGraphemes(graphemes_);
  }
  CPatterns* CreateFiltered(const CPatternList&) const override { return nullptr; }
  void GetGraphemes(CGridSet& graphemes) const override { graphemes = graphemes_; }
  const Corv::CUnicodeString& Path() const { return path_; }

private:
  Corv::CUnicodeString path_;
  CGridSet graphemes_;
};

CPatterns* CreateTextPatterns(const Corv::CString&, const Corv::CUnicodeString& path, const CPatternList* list) {
  return new CTextPatterns(path, list);
}

// The second argument is the file extension, so this kind reads Handprin.tpk and the next one
// Handprin.str.
CPatternsKindInfo testKind("TestKind", u"tpk", CreateTextPatterns);
CPatternsKindInfo structuralKind("Structural", u"str", CreateTextPatterns);

// Counts valid graphemes and not codes, as invalid codes are skipped without using up the count.
// The results are nested: the set of 2 lies within the set of 3, and that within the set of 10,
// which the filter tests depend on.
CGridSet SetOfFirst(int count) {
  CGridSet set;
  for (TGraphemeCode code = 0; count > 0; ++code) {
    if (!IsValidGrapheme(code)) continue;
    set.Include(code);
    --count;
  }
  return set;
}

class RecognizerPatternsManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterPatternsKind(testKind);
    RegisterPatternsKind(structuralKind);
    // The shared root points at the temporary folder, so the tests read their own files and not an
    // installed set.
    Corv::SetSharedFilesRoot(Corv::CUnicodeString::FromUtf8(temp.Path().string()));
    for (const char* name : {"Handprin.tpk", "Checkmark.tpk", "Handprin.str", "Style_2.str"})
      temp.Write(std::string("StandardPatterns/") + name, "patterns");
  }
  void TearDown() override {
    // Global settings are put back for each test, even though one test alone changes the settings
    // file, so that no later test sees a forced reload.
    Corv::SetSharedFilesRoot({});
    Corv::SetSettingsFile("");
    Corv::ResetSettingsCache();
    UnregisterPatternsKind(structuralKind);
    UnregisterPatternsKind(testKind);
  }
  std::string PathOf(const Corv::CPtr<CPatternsHandle>& handle) {
    // The cast is unchecked, so pass handles of the two text kinds and no others.
    return static_cast<CTextPatterns&>(handle->GetPatterns()).Path().ToUtf8();
  }
  std::string Expected(const char* name) { return (temp.Path() / "StandardPatterns" / name).string(); }

  Support::TempDir temp;
};

TEST_F(RecognizerPatternsManagerTest, SameFilterSameHandleWiderFilterNewHandle) {
  CRecognizerPatternsManager manager;
  CPatternList narrow(SetOfFirst(3));
  CPatternList narrower(SetOfFirst(2));
  CPatternList wide(SetOfFirst(10));
  Corv::CPtr<CPatternsHandle> first = manager.GetPatternsHandle("TestKind", "Handprinted", &narrow);
  // The set called Handprinted is stored under the base name Handprin.
  EXPECT_EQ(PathOf(first), Expected("Handprin.tpk"));
  // Kind names are compared without regard to case, so the other spelling finds the live handle
  // and loads nothing.
  EXPECT_TRUE(manager.GetPatternsHandle("testkind", "Handprinted", &narrow) == first);
  // A narrower filter is served by the handle that admits more.
  EXPECT_TRUE(manager.GetPatternsHandle("TestKind", "Handprinted", &narrower) == first);
  // The live handle admits 3 graphemes and 10 are asked for, so it cannot serve the request and a
  // second one is loaded beside it.
  Corv::CPtr<CPatternsHandle> second = manager.GetPatternsHandle("TestKind", "Handprinted", &wide);
  EXPECT_FALSE(second == first);
  EXPECT_EQ(manager.LiveHandleCount(), 2);
  EXPECT_GT(manager.PatternsHeap().BlocksInUse(), 0u);
  // Any other set name of an ordinary kind is the handprinted set.
  EXPECT_TRUE(manager.GetPatternsHandle("TestKind", "Other", &wide) == second);
  // The list holds the live handles only: a released one is gone.
  first = nullptr;
  EXPECT_EQ(manager.LiveHandleCount(), 1);
}

TEST_F(RecognizerPatternsManagerTest, CheckmarkHandlesLiveInTheOwnHeapAndSurviveReloads) {
  CRecognizerPatternsManager manager;
  Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("TestKind", "Checkmark", nullptr);
  EXPECT_EQ(PathOf(handle), Expected("Checkmark.tpk"));
  EXPECT_TRUE(manager.GetPatternsHandle("TESTKIND", "Checkmark", nullptr) == handle);
  // Checkmark handles are not in the list of live handles and use a separate heap, so a reload
  // neither counts nor frees them.
  EXPECT_EQ(manager.LiveHandleCount(), 0);
  EXPECT_GT(manager.OwnHeap().BlocksInUse(), 0u);
  // This changes the filter while the test still holds a handle. With an ordinary handle the
  // reload would be refused; the checkmark set stays usable.
  manager.PrepareForGraphemes(SetOfFirst(2));
  EXPECT_EQ(PathOf(handle), Expected("Checkmark.tpk"));
  // The test's own reference goes first, then the manager's, and after that the own heap must be
  // empty.
  handle = nullptr;
  manager.ReleaseCheckmarkHandles();
  EXPECT_EQ(manager.OwnHeap().BlocksInUse(), 0u);
}

TEST_F(RecognizerPatternsManagerTest, SetNamesThatWouldLeaveThePatternsFolderAreRefused) {
  CRecognizerPatternsManager manager;
  Corv::CPtr<CPatternsHandle> style = manager.GetPatternsHandle("Structural", "Style_2", nullptr);
  EXPECT_EQ(PathOf(style), Expected("Style_2.str"));
  // Covers parent folders, both kinds of slash, an absolute path, a dot, a space and the empty
  // name. Style_2 above shows that letters, digits and an underscore pass.
  for (const char* name : {"../Handprin", "..", "a/b", "a\\b", "", "Style 2", "/etc/passwd", "x.y"}) {
    try {
      manager.GetPatternsHandle("Structural", name, nullptr);
      ADD_FAILURE() << "accepted " << name;
    } catch (Corv::CException* e) {
      auto* error = dynamic_cast<Corv::CErrorException*>(e);
      EXPECT_TRUE(error != nullptr && error->ErrorId() == Corv::ERR_BAD_ARGUMENT.Id()) << name;
      e->Delete();
    }
  }
  // The one handle is the valid style from the start; the refused names added none.
  EXPECT_EQ(manager.LiveHandleCount(), 1);
}

TEST_F(RecognizerPatternsManagerTest, AFailingLoadKeepsNoHandle) {
  CRecognizerPatternsManager manager;
  // The set name is valid and just the file is missing, so the error comes from the load itself,
  // after the manager has begun to build a handle. Both the list and the heap must be back at
  // zero.
  std::filesystem::remove(temp.Path() / "StandardPatterns" / "Handprin.tpk");
  try {
    manager.GetPatternsHandle("TestKind", "Handprinted", nullptr);
    ADD_FAILURE();
  } catch (Corv::CException* e) {
    auto* error = dynamic_cast<Corv::CErrorException*>(e);
    EXPECT_TRUE(error != nullptr && error->ErrorId() == Corv::ERR_FILE_NOT_FOUND.Id());
    e->Delete();
  }
  EXPECT_EQ(manager.LiveHandleCount(), 0);
  EXPECT_EQ(manager.PatternsHeap().BlocksInUse(), 0u);
}

TEST_F(RecognizerPatternsManagerTest, ReloadRule) {
  CRecognizerPatternsManager manager;
  // Reads the filter back as a set, so the cases compare graphemes and not the way the filter is
  // written.
  auto filterGraphemes = [&] {
    CGridSet set;
    manager.CurrentFilter().GetGraphemes(set);
    return set;
  };
  // From "@All" to {A, B, C}: far too many graphemes outside.
  manager.PrepareForGraphemes(SetOfFirst(3));
  EXPECT_TRUE(filterGraphemes() == SetOfFirst(3));
  // {A, B} after {A, B, C}: one outside, two needed: kept.
  manager.PrepareForGraphemes(SetOfFirst(2));
  EXPECT_TRUE(filterGraphemes() == SetOfFirst(3));
  // A grapheme not covered: reload.
  manager.PrepareForGraphemes(SetOfFirst(10));
  EXPECT_TRUE(filterGraphemes() == SetOfFirst(10));
  // {A, B} after A to J: eight outside, two needed: reload.
  manager.PrepareForGraphemes(SetOfFirst(2));
  EXPECT_TRUE(filterGraphemes() == SetOfFirst(2));
}

TEST_F(RecognizerPatternsManagerTest, ReloadFreesThePatternsHeapAndRefusesLiveHandles) {
  CRecognizerPatternsManager manager;
  manager.PrepareForGraphemes(SetOfFirst(3));
  manager.GetStructuralPatterns();
  Corv::CPtr<CPatternsHandle> held = manager.GetPatternsHandle("TestKind", "Handprinted", nullptr);
  // The manager's own cached structural handle does not stand in the way of a reload, but the one
  // held by the test does, and the reload is refused by an internal check. Once it is released the
  // same request goes through.
  EXPECT_EQ(Support::InternalErrorOf([&] { manager.PrepareForGraphemes(SetOfFirst(10)); }),
            std::make_pair(std::string("Scriptor/RecognizerPatternsManager"), 325));
  held = nullptr;
  manager.PrepareForGraphemes(SetOfFirst(10));
  EXPECT_EQ(manager.LiveHandleCount(), 0);
  EXPECT_EQ(manager.PatternsHeap().BlocksInUse(), 0u);
}

TEST_F(RecognizerPatternsManagerTest, ForcePatternsReloadReloadsEveryTime) {
  // The file is written, named and the settings cache cleared before the manager exists, so the
  // value is in place for its first request.
  temp.Write("settings.ini", "[Scribal\\Control]\nForcePatternsReload=1\n");
  Corv::SetSettingsFile((temp.Path() / "settings.ini").string());
  Corv::ResetSettingsCache();
  CRecognizerPatternsManager manager;
  manager.PrepareForGraphemes(SetOfFirst(3));
  // The cached handle is the only live one; a reload releases it.
  manager.GetStructuralPatterns();
  EXPECT_EQ(manager.LiveHandleCount(), 1);
  // The same 3 graphemes are asked for again. Without the setting the filter would cover them and
  // the cached handle would stay; a count of 0 proves that the reload ran.
  manager.PrepareForGraphemes(SetOfFirst(3));
  EXPECT_EQ(manager.LiveHandleCount(), 0);
  EXPECT_EQ(manager.PatternsHeap().BlocksInUse(), 0u);
}

TEST_F(RecognizerPatternsManagerTest, CachedPatternsAndUnsupportedOperations) {
  CRecognizerPatternsManager manager;
  manager.PrepareForGraphemes(SetOfFirst(3));
  CPatterns& structural = manager.GetStructuralPatterns();
  // Equal addresses show that the second call returns the cached set and does not load again.
  EXPECT_EQ(&manager.GetStructuralPatterns(), &structural);
  EXPECT_EQ(static_cast<CTextPatterns&>(structural).Path().ToUtf8(), Expected("Handprin.str"));
  CGridSet admitted;
  structural.GetGraphemes(admitted);
  // GetStructuralPatterns takes no filter of its own, so the admitted graphemes come from the
  // current filter set above.
  EXPECT_TRUE(admitted == SetOfFirst(3));
  // Source names are compared letter by letter. This check reports a backslash and a shorter path
  // than the handle's checks below, so the two strings must not be merged.
  EXPECT_EQ(Support::InternalErrorOf([&] { manager.GetWritingStyles(); }),
            std::make_pair(std::string("Scriptor\\RecognizerPatternsManager"), 369));

  Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("TestKind", "Handprinted", nullptr);
  const std::string source = "Scriptor/Scriptor/RecognizerPatternsManager";
  EXPECT_EQ(Support::InternalErrorOf([&] { handle->CreateFiltered(CPatternList()); }), std::make_pair(source, 52));
  EXPECT_EQ(Support::InternalErrorOf([&] { handle->Reserved4(nullptr); }), std::make_pair(source, 54));
  EXPECT_EQ(Support::InternalErrorOf([&] { handle->Reserved5(nullptr); }), std::make_pair(source, 56));
  // The outside handle is dropped before Reset, which then gives up the cached structural one as
  // well.
  handle = nullptr;
  manager.Reset();
  EXPECT_EQ(manager.LiveHandleCount(), 0);
}

} // namespace

namespace {

// A raster file read through the manager; a damaged one fails with the
// file's name and leaves no handle.
TEST_F(RecognizerPatternsManagerTest, RasterSetsLoadFromTheirPtsFile) {
  CRasterPatterns::Register();
  // A fixed seed makes the same synthetic file on each run. The count of 6 checked below is 3
  // times 2.
  std::mt19937 rng(4);
  std::vector<Corv::u8> bytes = PatternTools::WriteRasterPatternFile(
      Support::SyntheticRasterFile(rng, 3, 2, CRasterGeometry{8, 8, 0, 0}));
  temp.Write("StandardPatterns/Handprin.pts", std::string(bytes.begin(), bytes.end()));
  {
    CRecognizerPatternsManager manager;
    Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("Raster", "Handprinted", nullptr);
    auto& raster = dynamic_cast<CRasterPatterns&>(handle->GetPatterns());
    EXPECT_EQ(raster.GetPatternCount(), 6);
  }
  // Flips one bit of the first byte and leaves the rest as it was, so the file still opens and the
  // failure comes from its contents.
  bytes[0] ^= 1;
  temp.Write("StandardPatterns/Handprin.pts", std::string(bytes.begin(), bytes.end()));
  // A new manager has no handle from the intact file, so it must read the damaged one.
  CRecognizerPatternsManager manager;
  Support::RaisedError error = Support::ErrorOf([&] { manager.GetPatternsHandle("Raster", "Handprinted", nullptr); });
  EXPECT_EQ(error.Id, "ERR_SC_PATTERNS_FILE_CORRUPTED");
  EXPECT_EQ(error.Argument.ToUtf8(), Expected("Handprin.pts"));
  EXPECT_EQ(manager.LiveHandleCount(), 0);
  CRasterPatterns::Unregister();
}

// A combine set fetches the set's four other families through the manager;
// releasing it releases them, so a reload finds no live handle.
TEST_F(RecognizerPatternsManagerTest, CombineSetsHoldTheOtherFourFamilies) {
  CRasterPatterns::Register();
  CVectorPatterns::Register();
  CContourPatterns::Register();
  CSegmentedRoughPatterns::Register();
  CCombinePatterns::Register();
  Support::WriteStatisticalPatternFiles(temp, "Handprin", true, 18);
  {
    CRecognizerPatternsManager manager;
    {
      Corv::CPtr<CPatternsHandle> handle = manager.GetPatternsHandle("Combine", "Handprinted", nullptr);
      auto& set = dynamic_cast<CCombinePatterns&>(handle->GetPatterns());
      EXPECT_EQ(set.GetPairCount(), 3);
      EXPECT_NE(dynamic_cast<CRasterPatterns*>(set.GetRaster()), nullptr);
      EXPECT_NE(dynamic_cast<CVectorPatterns*>(set.GetVector()), nullptr);
      EXPECT_NE(dynamic_cast<CContourPatterns*>(set.GetContour()), nullptr);
      EXPECT_NE(dynamic_cast<CSegmentedRoughPatterns*>(set.GetSegmented()), nullptr);
      // The combine handle and the four it fetched make five. They are listed like handles a
      // caller asked for.
      EXPECT_EQ(manager.LiveHandleCount(), 5);
      // A family fetched again is the combine set's own.
      EXPECT_EQ(&manager.GetPatternsHandle("Raster", "Handprinted", nullptr)->GetPatterns(), set.GetRaster());
    }
    // Leaving the inner block drops one handle, yet the count falls from 5 to 0, because the
    // combine set held the last references to the others.
    EXPECT_EQ(manager.LiveHandleCount(), 0);
    manager.PrepareForGraphemes(SetOfFirst(2)); // a reload with no live handle
    EXPECT_EQ(manager.LiveHandleCount(), 0);
  }
  CCombinePatterns::Unregister();
  CSegmentedRoughPatterns::Unregister();
  CContourPatterns::Unregister();
  CVectorPatterns::Unregister();
  CRasterPatterns::Unregister();
}

} // namespace
