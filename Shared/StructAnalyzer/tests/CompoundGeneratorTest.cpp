/*
 * Runs a compound generator over small scripted descriptions and checks the sequences it yields
 * together with the search tree, queue and dropped nodes behind them. An element description is
 * unfolded into an instance tree, the root instance makes the generator, and draining it returns
 * hypotheses that hold one sub-hypothesis for each child element. Qualities multiply along a
 * sequence, so the expected values are plain products of leaf draws and calculator factors. The
 * last tests need no generator: they build compound hypotheses by hand to check how clones share
 * steps and when steps are released.
 */
#include "Shared/StructAnalyzer/CompoundGenerator.h"
#include "support/AnalyzerDoubles.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Support;
using Corv::CPtr;

namespace {

// The root instance of a description and its generator; the generator goes
// before the instance tree.
struct Analysis {
  // Pass only a root whose class makes a compound generator, as the static_cast does not check it.
  // The instance has to exist before the generator, which it creates.
  explicit Analysis(CPtr<CElement> rootElement) : root(std::move(rootElement)) {
    instance.reset(root->CreateInstance(&context, false));
    generator.reset(static_cast<CCompoundGenerator*>(instance->CreateGenerator()));
  }
  // Spelled out so that the order does not hang on the declarations below. The root element and
  // the context go afterwards, as members, and so outlive both.
  ~Analysis() {
    generator.reset();
    instance.reset();
  }
  // Counts from 0 and does not check the range: with three children, Child(2) is the last,
  // Child(3) is null and Child(4) would step through a null pointer.
  CElementInstance* Child(int index) const {
    CElementInstance* child = instance->GetFirstChild();
    while (index-- > 0) child = child->GetNextSibling();
    return child;
  }

  // Declared first, so it is destroyed last; the instance tree is created with its address.
  CTestAnalyzerContext context;
  CPtr<CElement> root;
  std::unique_ptr<CElementInstance> instance;
  std::unique_ptr<CCompoundGenerator> generator;
};

// Counts direct children only, closed ones included, which the fan-out test relies on.
int ChildCount(const CSearchTreeNode* node) {
  int count = 0;
  for (const CSearchTreeNode* c = node->GetFirstChild(); c; c = c->GetNextSibling()) ++count;
  return count;
}

// The calculator belongs to the element, so a setting changed through one instance holds for all
// instances of that element.
CFixedCalculator& CalculatorOf(CElementInstance* instance) {
  return static_cast<CFixedCalculator&>(instance->GetElement()->RequireRelationsCalculator());
}

// A sequence whose empty sequence is already worth nothing.
class CWorthlessRoot : public CTestCompoundHypothesis {
public:
  explicit CWorthlessRoot(CElementInstance* instance) : CTestCompoundHypothesis(instance) { MultiplyQuality(0.0); }
};
// Replaces just the root hypothesis and inherits the rest of the search, so the test sees how the
// ordinary generator treats a start of quality 0.
class CWorthlessRootGenerator : public CTestCompoundGenerator {
public:
  using CTestCompoundGenerator::CTestCompoundGenerator;
  CHypothesis* CreateRootHypothesis() override { return new CWorthlessRoot(GetInstance()); }
};
class CWorthlessRootClass : public CTestListClass {
public:
  CHypothesisGenerator* CreateGenerator(CElementInstance* instance) override {
    return new CWorthlessRootGenerator(instance);
  }
};

} // namespace

TEST(CompoundGenerator, SequenceWithOptionalElementYieldsEveryCombinationBestFirst) {
  Analysis a(MakeSequence(u"root", {MakeLeaf(u"a", {0.9, 0.5}, 0.9), MakeLeaf(u"b", {0.8}, 0.8, true),
                                    MakeLeaf(u"c", {0.7}, 0.95)}));
  std::vector<CHypothesis*> found = DrainGenerator(*a.generator);
  ASSERT_EQ(found.size(), 4u);
  // Each element gives its draw times its calculator's factor, and a skipped b still pays its
  // factor of 0.8. The best sequence is 0.9 * 0.9 * 1.0 * 0.8 * 0.7 * 0.95 = 0.43092, followed by
  // 0.344736, 0.2394 and 0.19152.
  std::vector<double> expected;
  for (double qa : {0.9, 0.5})
    for (double qb : {0.8, 1.0}) // drawn, or skipped at its null hypothesis' BEST_QUALITY
      expected.push_back(qa * 0.9 * qb * 0.8 * 0.7 * 0.95);
  // Sorting through reverse iterators leaves the largest product first, the order in which the
  // generator has to yield.
  std::sort(expected.rbegin(), expected.rend());
  int skipped = 0;
  for (std::size_t i = 0; i < found.size(); ++i) {
    auto* h = dynamic_cast<CCompoundHypothesis*>(found[i]);
    ASSERT_NE(h, nullptr);
    // A tolerance is needed because the generator may multiply the same factors in another order
    // and round differently.
    EXPECT_NEAR(h->GetQuality(), expected[i], 1e-12) << i;
    // A skipped element keeps its place as an undefined sub-hypothesis, so positions match child
    // indexes in every sequence.
    ASSERT_EQ(h->GetSubHypothesisCount(), 3);
    EXPECT_EQ(h->GetSubHypothesis(0)->GetInstance(), a.Child(0));
    EXPECT_EQ(h->GetSubHypothesis(2)->GetInstance(), a.Child(2));
    if (!h->GetSubHypothesis(1)->IsDefined()) {
      ++skipped;
      EXPECT_EQ(h->GetSubHypothesis(1)->GetInstance(), a.Child(1));
    }
  }
  // One skip for each of the two draws of a.
  EXPECT_EQ(skipped, 2);
  EXPECT_TRUE(a.generator->IsFinished());
  // Equal leaf matches drawn under different nodes are one object.
  EXPECT_EQ(a.Child(2)->GetRegisteredCount(), 1);
}

TEST(CompoundGenerator, InstanceWithoutChildrenYieldsTheEmptySequenceOnce) {
  Analysis a(MakeSequence(u"root", {}));
  CHypothesis* first = a.generator->GenerateNext();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetQuality(), BEST_QUALITY);
  EXPECT_EQ(static_cast<CCompoundHypothesis*>(first)->GetSubHypothesisCount(), 0);
  // Yielding the last sequence does not finish the generator; the following call, which finds
  // nothing, does.
  EXPECT_FALSE(a.generator->IsFinished());
  EXPECT_EQ(a.generator->GenerateNext(), nullptr);
  EXPECT_TRUE(a.generator->IsFinished());
}

// With no draws for b, the null hypothesis is the one way on, and it must be tried once, not once
// for each failed draw.
TEST(CompoundGenerator, ExhaustedOptionalElementGetsOneSkipChild) {
  Analysis a(MakeSequence(u"root", {MakeLeaf(u"a", {0.9}), MakeLeaf(u"b", {}, 1.0, true)}));
  std::vector<CHypothesis*> found = DrainGenerator(*a.generator);
  ASSERT_EQ(found.size(), 1u);
  auto* h = static_cast<CCompoundHypothesis*>(found[0]);
  EXPECT_FALSE(h->GetSubHypothesis(1)->IsDefined());
  const CSearchTreeNode* afterA = a.generator->GetRoot()->GetFirstChild();
  ASSERT_NE(afterA, nullptr);
  EXPECT_EQ(ChildCount(afterA), 1);
  // The yielded sequence is the very object held by the skip node, not a copy.
  EXPECT_EQ(afterA->GetFirstChild()->GetPartialHypothesis(), h);
}

// The counterpart of the optional case: b may not be skipped, so the node reached through a can
// never be completed.
TEST(CompoundGenerator, ExhaustedRequiredElementClosesTheNode) {
  Analysis a(MakeSequence(u"root", {MakeLeaf(u"a", {0.9}), MakeLeaf(u"b", {})}));
  EXPECT_TRUE(DrainGenerator(*a.generator).empty());
  const CSearchTreeNode* afterA = a.generator->GetRoot()->GetFirstChild();
  ASSERT_NE(afterA, nullptr);
  EXPECT_TRUE(afterA->IsClosed());
  EXPECT_EQ(ChildCount(afterA), 0);
}

TEST(CompoundGenerator, WorthlessRootIsDroppedAtStart) {
  auto* list = new CWorthlessRootClass;
  // The temporary pointer dies at the end of this statement; the leaf lives on through the
  // reference the list takes.
  list->AddElement(MakeLeaf(u"a", {0.9}).get());
  Analysis a(MakeElement(u"root", list, new CFixedCalculator));
  EXPECT_EQ(a.generator->GenerateNext(), nullptr);
  EXPECT_TRUE(a.generator->GetRoot()->IsClosed());
  ASSERT_EQ(a.generator->GetDroppedNodes().GetSize(), 1);
  EXPECT_EQ(a.generator->GetDroppedNodes()[0], a.generator->GetRoot());
  // Asking again after the drop must not bring the root back.
  EXPECT_EQ(a.generator->GenerateNext(), nullptr);
  EXPECT_TRUE(a.generator->IsFinished());
}

TEST(CompoundGenerator, NodeWithZeroBoundIsStillQueued) {
  CPtr<CElement> b = MakeLeaf(u"b", {0.5});
  // Sets the stored maximum of b to 0, which is an estimate and not a rated quality. A root whose
  // own quality is 0 is dropped, whereas one with a zero estimate stays in the queue.
  b->SetQualityBounds(0.0, 1.0);
  Analysis a(MakeSequence(u"root", {MakeLeaf(u"a", {0.9}), b}));
  // Started directly, so the queue is seen with its first entry before any step takes it out.
  a.generator->StartGeneration();
  EXPECT_EQ(a.generator->GetQueue().GetCount(), 1);
  EXPECT_EQ(a.generator->GetQueue().GetEntry(0).key, 0.0);
  EXPECT_TRUE(a.generator->GetQueue().HasLiveEntries());
}

TEST(CompoundGenerator, MaxChildrenBoundsTheFanOutOfANode) {
  // Children are worth half their draw, so a node's estimate stays above its
  // worst kept child while a later child falls below it.
  CPtr<CElement> first = MakeLeaf(u"a", {0.5, 0.6, 0.9, 0.5, 0.3}, 0.5);
  // Set before any generator for this leaf exists, because the calculator's setup runs while a
  // generator is created.
  static_cast<CFixedCalculator&>(first->RequireRelationsCalculator()).OnSetup = [](CHypothesisGenerator* g) {
    g->SetMaxChildrenCount(2);
  };
  Analysis a(MakeSequence(u"root", {first, MakeLeaf(u"b", {1.0})}));
  CSearchTreeNode* root = a.generator->GetRoot();
  CHypothesis* lastStep = nullptr;
  // The cap of 100 steps turns a tree that stops growing into a failed assertion instead of an
  // endless loop.
  for (int step = 0; step < 100 && ChildCount(root) < 4; ++step) lastStep = a.generator->GenerateNext();
  ASSERT_EQ(ChildCount(root), 4);
  // The step that made the fourth child closed it and yields nothing.
  EXPECT_EQ(lastStep, nullptr);
  // The children are worth 0.25, 0.3, 0.45 and 0.25 in order of creation. With room for two, 0.45
  // pushes out the first, 0.3 becomes the worst one kept, and the fourth at 0.25 cannot beat it.
  CSearchTreeNode* c1 = root->GetFirstChild();
  CSearchTreeNode* c2 = c1->GetNextSibling();
  CSearchTreeNode* c3 = c2->GetNextSibling();
  CSearchTreeNode* c4 = c3->GetNextSibling();
  EXPECT_TRUE(c1->IsClosed());  // displaced by the better third child
  EXPECT_EQ(root->GetWorstChild(), c2);
  EXPECT_TRUE(c4->IsClosed());  // not better than the worst kept child
  EXPECT_FALSE(root->IsClosed());
  // The worse child never reaches the queue.
  for (int i = 0; i < a.generator->GetQueue().GetCount(); ++i)
    EXPECT_NE(a.generator->GetQueue().GetEntry(i).object, c4);
}

TEST(CompoundGenerator, CandidatesTheCalculatorDropsNeverJoinASequence) {
  Analysis a(MakeSequence(u"root", {MakeLeaf(u"a", {0.9, 0.8})}));
  CalculatorOf(a.Child(0)).CheckAnswer = 1;
  EXPECT_TRUE(DrainGenerator(*a.generator).empty());
  // One check for each draw: a dropped candidate is not offered to the calculator again.
  EXPECT_EQ(CalculatorOf(a.Child(0)).CheckCalls, 2);
}

TEST(CompoundGenerator, WaitingCandidatesStayPendingAndAreTriedAgain) {
  Analysis a(MakeSequence(u"root", {MakeLeaf(u"a", {0.9})}));
  CFixedCalculator& calculator = CalculatorOf(a.Child(0));
  // Answer 2 makes a candidate wait on the node without becoming a child; 0, set further down,
  // accepts it.
  calculator.CheckAnswer = 2;
  a.generator->GenerateNext();
  CSearchTreeNode* root = a.generator->GetRoot();
  EXPECT_EQ(root->GetPendingCandidates().GetSize(), 1);
  EXPECT_EQ(ChildCount(root), 0);
  calculator.CheckAnswer = 0;
  std::vector<CHypothesis*> found = DrainGenerator(*a.generator);
  // The script holds a single draw, so this sequence can only come from the pending candidate.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_DOUBLE_EQ(found[0]->GetQuality(), 0.9);
}

TEST(CompoundHypothesis, ClonesShareTheOlderSequence) {
  CTestAnalyzerContext context;
  CPtr<CElement> root = MakeSequence(u"root", {MakeLeaf(u"a", {}, 0.5), MakeLeaf(u"b", {})});
  std::unique_ptr<CElementInstance> instance(root->CreateInstance(&context, false));
  CElementInstance* ia = instance->GetFirstChild();
  CElementInstance* ib = ia->GetNextSibling();
  // Declared before the sequences that point at them, so they outlive every step; ParentReleases
  // counts how often a sequence lets go of one.
  CScriptedHypothesis a(ia, 1, 0.8), b1(ib, 2, 0.5), b2(ib, 3, 0.25);
  CTestCompoundHypothesis base(instance.get());
  base.AddSubHypothesis(&a);
  EXPECT_DOUBLE_EQ(base.GetQuality(), 0.8 * 0.5);
  std::unique_ptr<CCompoundHypothesis> one(base.Clone()), two(base.Clone());
  one->AddSubHypothesis(&b1);
  two->AddSubHypothesis(&b2);
  // The newest step is the head of the list, so the clones differ in their heads and share the
  // node for a behind them. Indexes still run from the oldest step.
  EXPECT_EQ(one->GetSubHypotheses().GetHead()->next, two->GetSubHypotheses().GetHead()->next);
  EXPECT_EQ(one->GetSubHypothesis(0), &a);
  EXPECT_EQ(one->GetLastSubHypothesis(), &b1);
  one.reset();
  // Destroying a clone frees just the step it owns alone; the step for a is still held by base and
  // the other clone.
  EXPECT_EQ(b1.ParentReleases, 1);
  EXPECT_EQ(a.ParentReleases, 0);
  ASSERT_EQ(two->GetSubHypothesisCount(), 2);
  EXPECT_EQ(two->GetSubHypothesis(0), &a);
  EXPECT_EQ(two->GetSubHypothesis(1), &b2);
  EXPECT_DOUBLE_EQ(two->GetQuality(), 0.8 * 0.5 * 0.25);
  two.reset();
  EXPECT_EQ(a.ParentReleases, 0);
  Support::ExpectInternalError([&] { base.GetSubHypothesis(1); }, "CompoundHypothesis", 70);
}

TEST(CompoundHypothesis, LongSequenceIsReleasedWithoutRecursion) {
  CTestAnalyzerContext context;
  CPtr<CElement> leaf = MakeLeaf(u"a", {});
  std::unique_ptr<CElementInstance> instance(leaf->CreateInstance(&context, false));
  CScriptedHypothesis sub(instance.get(), 1, 1.0);
  {
    CTestCompoundHypothesis sequence(instance.get());
    // Releasing linked steps by recursion would nest 500000 calls deep and could exhaust the
    // stack. All steps point at one hypothesis, so its counter shows whether each was released.
    for (int i = 0; i < 500000; ++i) sequence.AddSubHypothesis(&sub);
  }
  EXPECT_EQ(sub.ParentReleases, 500000);
  std::unique_ptr<CTestCompoundHypothesis> skipped(CTestCompoundHypothesis::MakeNull(instance.get()));
  Support::ExpectInternalError([&] { skipped->AddSubHypothesis(&sub); }, "CompoundHypothesis", 62);
}

TEST(CompoundHypothesis, SharedNullHypothesisHasNoInstance) {
  CCompoundHypothesis* null = CCompoundHypothesis::GetNullHypothesis();
  EXPECT_EQ(null, CCompoundHypothesis::GetNullHypothesis());
  EXPECT_FALSE(null->IsDefined());
  // It counts as rated although its quality is QUALITY_NOT_SET; with no instance there is no
  // calculator to rate it.
  EXPECT_TRUE(null->IsQualityCalculated());
  EXPECT_EQ(null->GetInstance(), nullptr);
  EXPECT_EQ(null->GetQuality(), QUALITY_NOT_SET);
}
