// The first-level recogniser and the structural character recogniser over a
// "Handprinted" selection whose descriptions are scripted leaves: a has two
// patterns and two writing variants (English, Russian), b one pattern; the
// other graphemes have none.
#include "Shared/RecTools/StructCharRecognizer.h"

#include "tools/patterns/CombinePatternWriter.h"
#include "tools/patterns/ErrorPatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/FirstLevelStructRecognizer.h"
#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/ImageTools.h"
#include "Shared/RecTools/RelativeQualityClipper.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/StructRecognitionStackManager.h"
#include "Shared/RecTools/SUBSTIT.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/Hypothesis.h"
#include "corvel/Memory.h"

#include "support/AnalyzerDoubles.h"
#include "support/CombineFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace PatternTools;

const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(10);
// Initialised from kCodes, so these must stay below it: within one source file such constants are
// set up in order of definition.
const TGraphemeCode a = kCodes[0], b = kCodes[1], c = kCodes[2], d = kCodes[3];

Corv::u16 Language(const char* name) { return Languages::GetId(name); }

// Sets up a selection, a character image and an empty variant list for each test. Members depend
// on earlier ones: tools refers to holder, holder to character, and the structural code to
// descriptions, so the declaration order also keeps destruction in the right order.
class StructCharTest : public ::testing::Test {
protected:
  StructCharTest() {
    InitConfidenceTables();
    InstallFirstLevelResultAccessor();
    // The scripted qualities 0.7, 0.3 and 0.4 are what the tests build on: a's best is its first
    // pattern, with weight 70, and b's 0.4 lies below a bound of 0.5.
    descriptions[0].SetRootElement(Support::MakeLeaf(u"a0", {0.7}).get());
    descriptions[1].SetRootElement(Support::MakeLeaf(u"a1", {0.3}).get());
    descriptions[2].SetRootElement(Support::MakeLeaf(u"b0", {0.4}).get());
    CStructCodeFile spt;
    spt.WritingStyles = {{Language("English"), u"Print"}, {Language("Russian"), u"Cursive"}};
    spt.StyleLists = {{a, {{{Language("English")}, 1}, {{Language("Russian")}, 2}}}};
    // The order here gives the pattern numbers 0, 1 and 2 that Leaf and Runs take.
    spt.Patterns = {{CPatternId(a, 0), 0, &descriptions[0]},
                    {CPatternId(a, 1), 0, &descriptions[1]},
                    {CPatternId(b, 0), 0, &descriptions[2]}};
    manager.Handles[PATTERNS_KIND_STRUCT_CODE] = new Support::CFixedPatternsHandle(
        Support::CreatePatternsFromBytes(WriteStructCodeFile(spt), CStructCode::Create, "spt"));
    manager.AddSyntheticFamilies(25, 10, 2);
    CCombinePatternFile combine;
    for (TGraphemeCode g : kCodes) combine.Records.push_back({{static_cast<Corv::u16>(g), 10000, 0, 0}, 0});
    manager.Handles["Combine"] = new Support::CFixedPatternsHandle(
        Support::CreatePatternsFromBytes(WriteCombinePatternFile(combine), CCombinePatterns::Create, "pto"));
    // The selection is loaded once the struct code, the families and the combine set are in the
    // manager, as Load passes none of them in.
    selection = Load();
    std::mt19937 rng(25);
    character = Support::HandwrittenCharacterWithMetrics(rng, 32);
    holder = std::make_unique<CImagesAndFeaturesHolder>(character.get(), Corv::CRect{0, 0, 32, 32});
    tools = std::make_unique<CImageTools>(*holder);
    for (TGraphemeCode g : kCodes) allowed.Include(g);
  }
  ~StructCharTest() override { UninstallFirstLevelResultAccessor(); }
  static void SetUpTestSuite() { RegisterSubstitutionTables(); }
  static void TearDownTestSuite() { UnregisterSubstitutionTables(); }

  // Loads another selection over the handles now in the manager. A list restricts the admitted
  // patterns, and str supplies default patterns; without arguments nothing is filtered and the
  // file is empty.
  std::unique_ptr<CStructPatternsSelection> Load(const CPatternList* list = nullptr,
                                                 const CStructPatternFile& str = CStructPatternFile()) {
    return std::unique_ptr<CStructPatternsSelection>(static_cast<CStructPatternsSelection*>(
        Support::CreatePatternsFromBytes(WriteStructPatternFile(str), CStructPatternsSelection::Create,
                                         "str", list, PATTERNS_SET_HANDPRINTED)));
  }
  // Follows a pattern number through the structural code to the scripted leaf behind its
  // description. Each selection loaded in a test reaches the same leaves, so their call counts add
  // up across selections.
  const Support::CScriptedLeafClass& Leaf(const CStructPatternsSelection& s, int pattern) const {
    return static_cast<const Support::CScriptedLeafClass&>(
        *s.GetStructPatternSet().GetStructCode().GetPattern(pattern).Description.GetRootElement()->GetElementClass());
  }
  // Counts how often a pattern of the fixture's selection was run. The count is never set back
  // within a test, so a test with several steps compares it with an earlier reading.
  int Runs(int pattern) const { return Leaf(*selection, pattern).Calls.Generators; }

  // A recogniser over the variants with the options the tests share.
  std::unique_ptr<CStructCharRecognizer> Recognizer(const CErrorPatterns* errors = nullptr, Corv::i16 offset = 0) {
    auto r = std::make_unique<CStructCharRecognizer>(0, *selection, errors, allowed, none, none, *holder, variants,
                                                     offset, false);
    // Geometry, accent hypotheses and the pair comparison are off, so that qualities depend on the
    // structural check alone. A test that needs one of them turns it on again.
    r->Options().UseGeometryInStruct = false;
    r->Options().UseAccentHypotheses = false;
    r->Options().UseStructDiffLevel = false;
    return r;
  }
  // round(0.2 x the confidence of a grapheme without patterns + 0.8 x q).
  static Corv::i16 Unchecked(Corv::i16 q) {
    // Entry 255 stands for no structural support. With q = 10 the old quality brings 8 of the
    // result, with q = 50 it brings 40.
    return static_cast<Corv::i16>(std::lround(0.2 * QualityToConfidence[255] + 0.8 * q));
  }
  // Returns the first alternative with the code, or null if there is none. The pointer leads into
  // variants, so it is good only until that list changes.
  const CRecVariant* Find(TGraphemeCode code) const {
    for (const CRecVariant& v : variants)
      if (v.Code == code) return &v;
    return nullptr;
  }

  Support::CAnalyzerDoublesScope scope;
  Support::CFixedPatternsManager manager;
  CStructDescription descriptions[3];
  std::unique_ptr<CStructPatternsSelection> selection;
  std::unique_ptr<CImageWithMetrics> character;
  std::unique_ptr<CImagesAndFeaturesHolder> holder;
  std::unique_ptr<CImageTools> tools;
  CGridSet allowed, none;
  CRecVariants variants;
};

TEST_F(StructCharTest, FirstLevelCachesPerPatternAndTriesTheLanguagesVariants) {
  CFirstLevelStructRecognizer recognizer(*selection, *tools, 0);
  // Nothing can beat a bound of BEST_QUALITY, so null comes back without a single pattern being
  // run.
  EXPECT_EQ(recognizer.Recognize(a, BEST_QUALITY, -1), nullptr);
  EXPECT_EQ(Runs(0), 0);
  const CFirstLevelStructResultEntry* r = recognizer.Recognize(a, 0.0, -1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Pattern->Id, CPatternId(a, 0));
  // Language 0: both writing variants run; equal qualities keep the first.
  EXPECT_EQ(Runs(0), 2);
  EXPECT_EQ(Runs(1), 2);
  EXPECT_EQ(r->Style, 0);
  // The same pointer shows that the entry was kept and not computed again; the run counts below
  // stay at 2.
  EXPECT_EQ(recognizer.Recognize(a, 0.0, -1), r);
  EXPECT_EQ(recognizer.Recognize(c, 0.0, -1), nullptr);
  EXPECT_EQ(Runs(0), 2);
  // b's only pattern gives 0.4: none above 0.5, and asking again runs nothing.
  EXPECT_EQ(recognizer.Recognize(b, 0.5, -1), nullptr);
  // 0.4 would beat a bound of 0.0, yet the answer stays null: the outcome of the first request is
  // kept, including a failed one. The bound of the first request therefore matters.
  EXPECT_EQ(recognizer.Recognize(b, 0.0, -1), nullptr);
  EXPECT_EQ(Leaf(*selection, 2).Calls.Generators, 1);
}

TEST_F(StructCharTest, FirstLevelSkipsVariantsOfOtherLanguagesAndUnadmittedPatterns) {
  CFirstLevelStructRecognizer russian(*selection, *tools, Language("Russian"));
  const CFirstLevelStructResultEntry* r = russian.Recognize(a, 0.0, -1);
  ASSERT_NE(r, nullptr);
  // Only the second writing variant is Russian, so pattern 0 runs once instead of twice and the
  // style index is 1.
  EXPECT_EQ(r->Style, 1);
  EXPECT_EQ(Runs(0), 1);

  CPatternList list;
  // Only a's weaker pattern is admitted. It has to win with 0.3 although pattern 0 would give 0.7,
  // and pattern 0 must not run at all.
  list.AddIncludedId(CPatternId(a, 1));
  auto filtered = Load(&list);
  // The filtered selection shares the structural code and its leaves.
  const int before = Runs(0);
  // The second recogniser gets image tools of its own over the same holder, apart from those the
  // first one used.
  CImageTools otherTools(*holder);
  CFirstLevelStructRecognizer recognizer(*filtered, otherTools, 0);
  const CFirstLevelStructResultEntry* second = recognizer.Recognize(a, 0.0, -1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Pattern->Id, CPatternId(a, 1));
  EXPECT_EQ(Runs(0), before);

  // A pattern flagged in the file is skipped.
  const_cast<CStructCode&>(selection->GetStructPatternSet().GetStructCode()).GetPattern(2).Flag = true;
  EXPECT_EQ(recognizer.Recognize(b, 0.0, -1), nullptr);
  EXPECT_EQ(Runs(2), 0);
}

TEST_F(StructCharTest, FirstLevelLimitIsBytesInUsePlusTheBudget) {
  Corv::CStackManager stack(65536);
  {
    Corv::CMemoryManagerSwitcher switcher(&stack);
    CFirstLevelStructRecognizer recognizer(*selection, *tools, 0);
    // Makes the use of the stack clearly different from zero, so a limit that left out the bytes
    // already in use would fail the comparison.
    Corv::doAlloc(1000);
    const std::size_t inUse = stack.BytesInUse();
    recognizer.Recognize(b, 0.0, 5000);
    EXPECT_TRUE(recognizer.GetContext().HasByteLimit());
    EXPECT_EQ(recognizer.GetContext().GetByteLimit(), inUse + 5000);
    // A budget of -1 takes away the limit set by the request before; it does not carry over.
    recognizer.Recognize(a, 0.0, -1);
    EXPECT_FALSE(recognizer.GetContext().HasByteLimit());
  }
  stack.ResetWithoutDump();
}

TEST_F(StructCharTest, ChecksRescoreAndKeepTheRankLimit) {
  // The qualities 50, 10, 9 and 8 fix the ranks: a is 0, c is 1, b is 2 and d is 3. Ranks 0 to 2
  // get a check.
  variants.Add(CRecVariant(a, 50));
  variants.Add(CRecVariant(c, 10));
  variants.Add(CRecVariant(b, 9));
  variants.Add(CRecVariant(d, 8));
  auto r = Recognizer();
  // Substitutes would add alternatives and shift the ranks this test relies on.
  r->Options().UseSubstitutionsInStruct = false;
  r->RecognizeStructurally(false);
  EXPECT_DOUBLE_EQ(r->GetBestStructuralQuality(), 0.7);
  const CRecVariant* first = Find(a);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Has(CRecVariant::RVF_Struct));
  EXPECT_EQ(first->StructPattern, 0);
  // The leaf's quality of 0.7 as a percentage.
  EXPECT_EQ(first->StructWeight, 70);
  // Rank 3 is beyond the maximum rank of 3: re-scored with weight 0 only.
  const CRecVariant* last = Find(d);
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->Has(CRecVariant::RVF_Struct));
  // 0.8 x 8 = 6.4 is left of the old quality, plus the share of a grapheme without support.
  EXPECT_EQ(last->Quality, Unchecked(8));
  // A checked grapheme without patterns: cut off, weight 0, a fifth lost.
  const CRecVariant* cut = Find(c);
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(cut->Has(CRecVariant::RVF_Struct));
  EXPECT_EQ(cut->StructPattern, CRecVariant::StructCutOff);
  EXPECT_EQ(cut->GetStructBits(), 1u);
  EXPECT_EQ(cut->Quality, Unchecked(10));
}

TEST_F(StructCharTest, FastModeChecksTwo) {
  // Qualities 50 down to 47: without the fast mode three of these four would be checked.
  for (int k = 0; k < 4; ++k) variants.Add(CRecVariant(kCodes[k], static_cast<Corv::i16>(50 - k)));
  auto r = Recognizer();
  r->Options().FastMode = true;
  r->RecognizeStructurally(false);
  int checked = 0;
  for (const CRecVariant& v : variants) checked += v.Has(CRecVariant::RVF_Struct) ? 1 : 0;
  EXPECT_EQ(checked, 2);
}

TEST_F(StructCharTest, DuplicatesMergeBeforeTheLimitOfEight) {
  // Nine entries over six codes: k = 6, 7 and 8 repeat the codes of k = 0, 1 and 2 with lower
  // qualities. Merging leaves six.
  for (int k = 0; k < 9; ++k) variants.Add(CRecVariant(kCodes[4 + k % 6], static_cast<Corv::i16>(40 - k)));
  auto r = Recognizer();
  // With the check off, only the merging and the limit act on the list.
  r->Options().UseStruct = false;
  r->RecognizeStructurally(false);
  EXPECT_EQ(variants.GetSize(), 6);
  for (int k = 0; k < variants.GetSize(); ++k)
    for (int j = k + 1; j < variants.GetSize(); ++j) EXPECT_NE(variants[k].Code, variants[j].Code);

  variants.RemoveAll();
  // Ten different codes leave nothing to merge, so here it is the limit that shortens the list.
  for (int k = 0; k < 10; ++k) variants.Add(CRecVariant(kCodes[k], static_cast<Corv::i16>(40 - k)));
  auto more = Recognizer();
  more->Options().UseStruct = false;
  more->RecognizeStructurally(false);
  EXPECT_EQ(variants.GetSize(), CStructCharRecognizer::MainHypothesesMaxCount);
}

TEST_F(StructCharTest, SubstitutesNeedTheAllowedSetAndMerge) {
  const TGraphemeCode nine = GraphemeCodeByName("9");
  // The literal is split because a hex escape takes in each hex digit that follows; written as
  // one, the 1 would become part of the escape.
  const TGraphemeCode g1 = GraphemeCodeByName("\xE4" "1");
  allowed.Include(nine);
  variants.Add(CRecVariant(nine, 40));
  // The temporary recogniser works on the fixture's variants, so the result outlives it.
  Recognizer()->RecognizeStructurally(false);
  EXPECT_EQ(Find(g1), nullptr);

  allowed.Include(g1);
  variants.RemoveAll();
  variants.Add(CRecVariant(nine, 40));
  Recognizer()->RecognizeStructurally(false);
  const CRecVariant* added = Find(g1);
  ASSERT_NE(added, nullptr);
  // The substitute ranks 5 below the grapheme it was made from and carries the flag that tells it
  // from a recognised one.
  EXPECT_EQ(added->Quality, Find(nine)->Quality - 5);
  EXPECT_TRUE(added->Has(CRecVariant::RVF_ByRule));

  variants.RemoveAll();
  variants.Add(CRecVariant(nine, 40));
  // Now the substitute is in the list from the start, so the rule must merge with it and not add a
  // second entry.
  variants.Add(CRecVariant(g1, 20));
  Recognizer()->RecognizeStructurally(false);
  int count = 0;
  for (const CRecVariant& v : variants) count += v.Code == g1 ? 1 : 0;
  EXPECT_EQ(count, 1);
}

TEST_F(StructCharTest, StructuralExtentMovesByTheOffsetAndDropsUnsetValues) {
  variants.Add(CRecVariant(a, 50));
  // Moves the structural extents by 5 on the way into the alternative.
  Recognizer(nullptr, 5)->RecognizeStructurally(false);
  ASSERT_TRUE(HasStructuralResult(variants[0]));
  // The tools' undefined baselines: -32768 moves, 32767 is unset.
  EXPECT_EQ(variants[0].StructExtent[0], -32768 + 5);
  EXPECT_EQ(variants[0].StructExtent[3], CRecVariant::UndefinedExtent);
}

// The budget for a rank is the smaller of a cap for that rank and what is left of 2048000 bytes on
// the stack, and it never falls below 0. A budget of -1 means no limit and applies while the stack
// allocator option is off.
TEST_F(StructCharTest, BudgetsFollowTheStackManager) {
  Corv::CStackManager& stack = StructRecognitionStackManager();
  {
    Corv::CMemoryManagerSwitcher switcher(&stack);
    auto r = Recognizer();
    EXPECT_EQ(r->GetHypothesesBudget(0), -1);
    r->Options().UseStackAllocator = true;
    EXPECT_EQ(r->GetHypothesesBudget(0) + static_cast<Corv::i32>(stack.BytesInUse()) >= 768000, true);
    const std::size_t base = stack.BytesInUse();
    // Brings the use to at least 2048000 - 768000 + 100000 = 1380000 bytes. At most 668000 remain,
    // which is less than the 768000 cap of rank 0 but more than the 384000 cap of rank 2.
    Corv::doAlloc(2048000 - 768000 - base + 100000);
    const Corv::i32 free = 2048000 - static_cast<Corv::i32>(stack.BytesInUse());
    EXPECT_EQ(r->GetHypothesesBudget(0), free);
    EXPECT_EQ(r->GetHypothesesBudget(1), std::min(free, 640000));
    EXPECT_EQ(r->GetHypothesesBudget(2), 384000);
    Corv::doAlloc(1000000);
    // The extra million takes the use past 2048000, where the difference would be negative; the
    // budget stops at 0.
    EXPECT_EQ(r->GetHypothesesBudget(0), 0);
  }
  stack.ResetWithoutDump();

  Corv::CStackManager& run = StructRecognitionStackManager();
  {
    Corv::CMemoryManagerSwitcher switcher(&run);
    variants.Add(CRecVariant(a, 50));
    variants.Add(CRecVariant(b, 49));
    auto r = Recognizer();
    r->Options().UseStackAllocator = true;
    r->RecognizeStructurally(false);
    EXPECT_DOUBLE_EQ(r->GetBestStructuralQuality(), 0.7);
    // After a's 0.7 the ranks 0 and 1 both drop to 256000: a good structural result leaves less
    // memory for further checks.
    EXPECT_EQ(r->GetHypothesesBudget(1), 256000);
    EXPECT_EQ(r->GetHypothesesBudget(0), 256000);
    // Destroyed while its stack is still the current manager and before the reset drops the memory
    // under it.
    r.reset();
  }
  run.ResetWithoutDump();
  EXPECT_EQ(run.BytesInUse(), 0u);

  auto outside = Recognizer();
  outside->Options().UseStackAllocator = true;
  // With the option on, a budget can be asked for only while the recognition stack is current.
  Support::ExpectInternalError([&] { outside->GetHypothesesBudget(0); }, "RecTools\\StructCharRecognizer", 472);
}

TEST_F(StructCharTest, BudgetCapsFollowTheBestStructuralQuality) {
  Corv::CStackManager& stack = StructRecognitionStackManager();
  {
    Corv::CMemoryManagerSwitcher switcher(&stack);
    variants.Add(CRecVariant(b, 50));
    auto r = Recognizer();
    r->Options().UseStackAllocator = true;
    // Caps before any check: 768000 for rank 0 and 640000 for rank 1.
    EXPECT_EQ(r->GetHypothesesBudget(0), 768000);
    EXPECT_EQ(r->GetHypothesesBudget(1), 640000);
    // b's description gives 0.4: above 0.125, below 0.5.
    r->RecognizeStructurally(false);
    EXPECT_DOUBLE_EQ(r->GetBestStructuralQuality(), 0.4);
    EXPECT_EQ(r->GetHypothesesBudget(0), 768000);
    // A best quality of 0.4 lowers rank 1 from 640000 to 512000 and leaves ranks 0 and 2 at their
    // caps.
    EXPECT_EQ(r->GetHypothesesBudget(1), 512000);
    EXPECT_EQ(r->GetHypothesesBudget(2), 384000);
    r.reset();
  }
  stack.ResetWithoutDump();
  EXPECT_EQ(stack.BytesInUse(), 0u);
}

TEST_F(StructCharTest, AllGraphemesPassMakesAlternativesFromResults) {
  auto r = Recognizer();
  // The list starts empty, and true asks for a check of the allowed graphemes themselves. Only a
  // and b have patterns, so only they come back, with 0.7 ahead of 0.4.
  r->Recognize(true);
  EXPECT_TRUE(r->IsStructuralStageDone());
  ASSERT_EQ(variants.GetSize(), 2);
  EXPECT_EQ(variants[0].Code, a);
  EXPECT_EQ(variants[0].StructWeight, 70);
  EXPECT_EQ(variants[1].Code, b);
}

TEST_F(StructCharTest, AnEmptyListInErasureModeGetsDirt) {
  // The structural handle is put in before the error patterns are created; release hands the
  // loaded selection over to it.
  manager.Handles[PATTERNS_KIND_STRUCTURAL] = new Support::CFixedPatternsHandle(Load().release());
  std::unique_ptr<CErrorPatterns> errors(static_cast<CErrorPatterns*>(
      Support::CreatePatternsFromBytes(WriteErrorPatternFile(CErrorPatternFile()), CErrorPatterns::Create, "pte")));
  auto r = Recognizer(errors.get());
  r->Options().ErasureMode = true;
  r->RecognizeStructurally(false);
  // The error pattern file has no records, so the entry comes from the list being empty and not
  // from an erasure pattern.
  ASSERT_EQ(variants.GetSize(), 1);
  EXPECT_EQ(variants[0].Code, GraphemeDirt);
  EXPECT_EQ(variants[0].Quality, 0);
  EXPECT_EQ(variants[0].Flags, CRecVariant::RVF_HighlightLevels);
}

} // namespace

namespace {

TEST_F(StructCharTest, WithoutDescriptionsTheCombinedOrderStaysAndTiesSplit) {
  // The eight graphemes without descriptions. None can gain from a structural check, so the order
  // of the pattern stage has to survive.
  CGridSet unpatterned;
  for (int k = 2; k < 10; ++k) unpatterned.Include(kCodes[k]);
  allowed = unpatterned;
  CRecVariants combined;
  {
    CStructCharRecognizer patternsOnly(0, *selection, nullptr, allowed, none, none, *holder, combined, 0, false);
    // Runs the pattern stage alone into a separate list, which serves as the reference for the
    // full recognition below.
    patternsOnly.RecognizeByPatterns();
  }
  ASSERT_GE(combined.GetSize(), 2);
  auto r = Recognizer();
  r->Options().UseStructDiffLevel = true;
  r->Recognize(false);
  const int n = std::min(combined.GetSize(), CStructCharRecognizer::MainHypothesesMaxCount);
  ASSERT_EQ(variants.GetSize(), n);
  Corv::i16 previous = 0;
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(variants[k].Code, combined[k].Code);
    Corv::i16 expected = Unchecked(combined[k].Quality);
    // Two qualities can round to the same number: with a whole fixed share, 43 and 42 bring 34.4
    // and 33.6, both 34. The later one is then set to one less than its predecessor, which keeps
    // the order strict.
    if (k > 0 && expected >= previous) expected = static_cast<Corv::i16>(previous - 1);
    EXPECT_EQ(variants[k].Quality, expected);
    previous = variants[k].Quality;
  }
}

} // namespace

namespace {

TEST_F(StructCharTest, AnErasurePutsDirtInFrontOfEight) {
  CGridSet unpatterned;
  for (int k = 2; k < 10; ++k) unpatterned.Include(kCodes[k]);
  allowed = unpatterned;
  // Qualities run from 56 for k = 2 down to 42 for k = 9, so kCodes[2] leads the list.
  for (int k = 2; k < 10; ++k) variants.Add(CRecVariant(kCodes[k], static_cast<Corv::i16>(60 - 2 * k)));
  manager.Handles[PATTERNS_KIND_STRUCTURAL] = new Support::CFixedPatternsHandle(Load().release());
  CErasureDiffPattern erasure;
  // A bias this large lets the erasure pattern of the leading grapheme decide for dirt whatever
  // the features say.
  erasure.SetBias(1000000);
  CErrorPatternFile file;
  file.Records = {{kCodes[2], erasure}};
  std::unique_ptr<CErrorPatterns> errors(static_cast<CErrorPatterns*>(
      Support::CreatePatternsFromBytes(WriteErrorPatternFile(file), CErrorPatterns::Create, "pte")));
  auto r = Recognizer(errors.get());
  r->Options().ErasureMode = true;
  r->RecognizeStructurally(false);
  // Dirt comes on top of the eight alternatives; none of them is dropped to make room.
  ASSERT_EQ(variants.GetSize(), 9);
  EXPECT_EQ(variants[0].Code, GraphemeDirt);
  EXPECT_EQ(variants[1].Code, kCodes[2]);
  // Dirt goes one above the old leader but no higher than 55.
  EXPECT_EQ(variants[0].Quality, std::min(variants[1].Quality + 1, 55));
  for (int k = 0; k + 1 < variants.GetSize(); ++k) EXPECT_GT(variants[k].Quality, variants[k + 1].Quality);

  // A pattern of level 0 erases nothing.
  variants.RemoveAll();
  for (int k = 2; k < 10; ++k) variants.Add(CRecVariant(kCodes[k], static_cast<Corv::i16>(60 - 2 * k)));
  std::unique_ptr<CErrorPatterns> neutral(static_cast<CErrorPatterns*>(
      Support::CreatePatternsFromBytes(WriteErrorPatternFile(CErrorPatternFile()), CErrorPatterns::Create, "pte")));
  auto kept = Recognizer(neutral.get());
  kept->Options().ErasureMode = true;
  kept->RecognizeStructurally(false);
  ASSERT_EQ(variants.GetSize(), 8);
  EXPECT_EQ(variants[0].Code, kCodes[2]);
}

} // namespace

namespace {

TEST_F(StructCharTest, AClipValueOf1024SkipsTheCheck) {
  // After a reaches 0.7, b needs more than it can reach.
  const CClipperGraphemeEntry graphemes[] = {{std::min(a, b), 512}, {std::max(a, b), 512}, {0, 0}};
  const CClipperPairEntry pairs[] = {{a, b, 100}, {0, 0, 0}};
  const CRelativeQualityClipperTable table(graphemes, pairs, std::make_unique<CSimpleCutOffFunction>());
  // a has to be checked first, because the clipping of b rests on the quality a has reached. The
  // lead of 50 over 49 ensures that.
  variants.Add(CRecVariant(a, 50));
  variants.Add(CRecVariant(b, 49));
  auto r = Recognizer();
  r->QualityClipper().AddTable(table);
  r->RecognizeStructurally(false);
  const CRecVariant* skipped = Find(b);
  ASSERT_NE(skipped, nullptr);
  EXPECT_FALSE(skipped->Has(CRecVariant::RVF_Struct));
  EXPECT_EQ(skipped->StructWeight, 0);
  EXPECT_EQ(Runs(2), 0);
  // b does have a pattern, so its weight of 0 is normalised for b and not read as entry 255 the
  // way Unchecked does. The old quality still brings 0.8 x 49 = 39.2.
  const Corv::i32 estimate = selection->GetStructPatternSet().NormalizeWeight(0, b);
  EXPECT_EQ(skipped->Quality, static_cast<Corv::i16>(std::lround(0.2 * QualityToConfidence[estimate] + 0.8 * 49)));
}

} // namespace

namespace {

TEST_F(StructCharTest, ALanguageTheStylesLackBecomesTheirFirst) {
  CWritingStyleList styles;
  styles.Add(Language("English"), &MSG_SCB_COMMON_WRITING_STYLE_NAME);
  styles.Add(Language("Russian"), &MSG_SCB_COMMON_WRITING_STYLE_NAME);
  // The manager points at a local list here. It is set back to null further down, before the list
  // goes out of scope and the manager outlives it.
  manager.Styles = &styles;
  // Languages the styles lack read as English: a runs its English variant only.
  struct Case {
    Corv::u16 language;
    Corv::u16 style;
  };
  // German and 0 are not among the styles and fall back to the first, English. For 0 this differs
  // from a manager without styles, where both variants of a run.
  const Case cases[] = {{Language("German"), 0}, {0, 0}, {Language("Russian"), 1}, {Language("English"), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const int before = Runs(0);
    variants.RemoveAll();
    variants.Add(CRecVariant(a, 50));
    // Built directly because the Recognizer helper fixes the language at 0; the options are the
    // same ones it sets.
    CStructCharRecognizer r(c.language, *selection, nullptr, allowed, none, none, *holder, variants, 0, false);
    r.Options().UseGeometryInStruct = false;
    r.Options().UseAccentHypotheses = false;
    r.Options().UseStructDiffLevel = false;
    r.RecognizeStructurally(false);
    // One variant per language: a count of 2 would mean that the language had not been narrowed
    // down.
    EXPECT_EQ(Runs(0) - before, 1);
    ASSERT_NE(Find(a), nullptr);
    EXPECT_EQ(Find(a)->StyleIndex, c.style);
  }
  // Without styles the language is kept: German runs no variant of a.
  manager.Styles = nullptr;
  const int before = Runs(0);
  variants.RemoveAll();
  variants.Add(CRecVariant(a, 50));
  CStructCharRecognizer german(Language("German"), *selection, nullptr, allowed, none, none, *holder, variants, 0,
                               false);
  german.Options().UseGeometryInStruct = false;
  german.Options().UseAccentHypotheses = false;
  german.Options().UseStructDiffLevel = false;
  german.RecognizeStructurally(false);
  // German matches neither English nor Russian, and with no styles there is nothing to fall back
  // on.
  EXPECT_EQ(Runs(0), before);
}

TEST_F(StructCharTest, ACertainFirstSkipsTheChecks) {
  // A default pattern for (a, b) of level 0, or of level 64 for a (bias 32768).
  const auto WithDefaultPattern = [&](Corv::i32 bias) {
    CStructPatternFile str;
    CDefaultDiffPattern pattern;
    // The pair is stored with the smaller code first. The sign of the bias is turned when b is the
    // smaller one, so a positive bias speaks for a in either order.
    pattern.FirstCode = static_cast<Corv::u16>(std::min(a, b));
    pattern.SecondCode = static_cast<Corv::u16>(std::max(a, b));
    pattern.Bias = a < b ? bias : -bias;
    str.DefaultPatterns.push_back(pattern);
    selection = Load(nullptr, str);
  };
  // Makes an alternative that already counts as checked but without a matching pattern. Both
  // estimates get the same value; lower is better, so 99 beats the 100 of a.
  const auto Given = [](TGraphemeCode code, Corv::i16 quality, Corv::u16 flags, Corv::u16 estimate) {
    CRecVariant v(code, quality, static_cast<Corv::u16>(CRecVariant::RVF_Struct | flags));
    v.StructPattern = CRecVariant::StructCutOff;
    v.RasterEstimate = estimate;
    v.VectorEstimate = estimate;
    return v;
  };
  constexpr Corv::u16 both = CRecVariant::RVF_Raster | CRecVariant::RVF_Vector;
  struct Case {
    const char* what;
    bool ideal;
    Corv::i16 firstQuality;
    Corv::u16 firstFlags;
    Corv::u16 secondEstimate;
    Corv::i32 bias;
    Corv::i16 secondQuality;
    bool certain;
  };
  // The first row meets each condition and the rows after it break one at a time. The last two
  // differ only in the second quality: at 30 the pattern repeats what the qualities say, at 50 it
  // is what separates the two.
  const Case cases[] = {
      {"all hold", true, 50, both, 100, 0, 30, true},
      {"not ideal", false, 50, both, 100, 0, 30, false},
      {"first below 50", true, 49, both, 100, 0, 30, false},
      {"first without vector", true, 50, CRecVariant::RVF_Raster, 100, 0, 30, false},
      {"second estimates better", true, 50, both, 99, 0, 30, false},
      // A default pattern agreeing with the qualities decides nothing; with
      // equal qualities it speaks.
      {"pattern agrees", true, 50, both, 100, 32768, 30, false},
      {"pattern parts equals", true, 50, both, 100, 32768, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loaded before the recogniser is made, because this replaces the selection the recogniser
    // refers to.
    WithDefaultPattern(c.bias);
    variants.RemoveAll();
    variants.Add(Given(a, c.firstQuality, c.firstFlags, 100));
    variants.Add(Given(b, c.secondQuality, both, c.secondEstimate));
    auto r = Recognizer();
    r->Options().UseIdeal = c.ideal;
    r->Options().UseStructDiffLevel = true;
    r->Options().UseSubstitutionsInStruct = false;
    // The given alternatives carry their check already.
    r->Options().UseStruct = c.certain;
    r->RecognizeStructurally(false);
    EXPECT_EQ(r->IsFirstCertain(), c.certain);
    EXPECT_EQ(r->IsStructuralStageDone(), c.certain);
    // In the certain rows checks are switched on and still nothing runs, which shows that they
    // were skipped. In the other rows they are switched off, so there the count is 0 in any case.
    EXPECT_EQ(Runs(0), 0);
    ASSERT_EQ(variants.GetSize(), 2);
    EXPECT_EQ(variants[0].IsStructMarked(), c.certain);
  }

  // Unchecked alternatives are never certain.
  WithDefaultPattern(0);
  variants.RemoveAll();
  // The same estimates flags as above, but without RVF_Struct, so the shortcut may not apply.
  variants.Add(CRecVariant(a, 50, both));
  variants.Add(CRecVariant(b, 30, both));
  auto r = Recognizer();
  r->Options().UseIdeal = true;
  r->Options().UseStructDiffLevel = true;
  r->RecognizeStructurally(false);
  EXPECT_FALSE(r->IsFirstCertain());
  // Both writing variants of a ran, so the normal check took place.
  EXPECT_EQ(Runs(0), 2);
}

} // namespace
