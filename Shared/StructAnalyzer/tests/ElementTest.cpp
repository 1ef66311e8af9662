/*
 * Checks how element descriptions unfold into instance trees, how instances register hypotheses,
 * and how descriptions survive storing and loading. Most tests build elements in memory and look
 * at the instances made from them; the archive tests send them through Store and Load, or write
 * the bytes by hand to produce files that must be refused. Sharing is the common thread: an
 * element or class used in several places is one object, in memory and after loading, while each
 * use unfolds into an instance of its own. Load turns exceptions into an error id, so a refusal
 * can be compared like any other value.
 */
#include "Shared/StructAnalyzer/StructDescription.h"
#include "support/AnalyzerDoubles.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Support;
using Corv::CArchive;
using Corv::CMemoryFile;
using Corv::CPtr;

namespace {

// Google Test builds a new fixture for each test, so neither member carries state over. The
// doubles are set up before the context and torn down after it.
class ElementTest : public ::testing::Test {
protected:
  CAnalyzerDoublesScope doubles;
  CTestAnalyzerContext context;
};

// Changes the element passed in and hands the same one back, so a limit can be set inside a nested
// MakeSequence call.
CPtr<CElement> WithLimit(CPtr<CElement> element, int limit) {
  element->SetHypothesesLimit(limit);
  return element;
}

// Stores description inside a shared-objects session.
void Store(CMemoryFile& file, CStructDescription& description) {
  CArchive ar(file, CArchive::Store);
  // Declared after the archive, so the session ends while the archive is still open.
  CSharedObjectsSession session(ar);
  description.Serialize(ar);
}

// Loads file into description inside a session; the error id raised, or "".
std::string Load(CMemoryFile& file, CStructDescription& description) {
  // Storing leaves the position at the end, so the file is rewound before reading.
  file.SeekToBegin();
  try {
    CArchive ar(file, CArchive::Load);
    CSharedObjectsSession session(ar);
    description.Serialize(ar);
  } catch (Corv::CException* e) {
    // An exception of another type yields "other", so it can be mistaken neither for success nor
    // for a refused archive.
    auto* error = dynamic_cast<Corv::CErrorException*>(e);
    std::string id = "other";
    // Copied out before the exception is deleted, because error points at the same object as e.
    if (error) id = error->ErrorId();
    // Framework exceptions are thrown as pointers, and whoever catches one has to delete it.
    e->Delete();
    return id;
  }
  return "";
}

// The stored form of an element up to its class record, by hand.
void WriteElementHead(CArchive& ar, const char16_t* calculatorName = u"") {
  // Writes fields in the order the loader reads them, so it has to change together with the stored
  // form of an element. The caller adds the class record next.
  ar.WriteValue<Corv::i32>(3);
  ar.WriteValue<Corv::i32>(0);
  ar.WriteUnicodeString(u"e");
  ar.WriteUnicodeString(calculatorName);
  // With an empty name no calculator record follows, and the remaining element fields come at
  // once.
  if (*calculatorName) {
    ar.WriteValue<double>(1.0);
    ar.WriteValue<double>(1.0);
    ar.WriteValue<Corv::i32>(0);
  }
  ar.WriteValue<double>(1.0);
  ar.WriteValue<double>(1.0);
  ar.WriteValue<Corv::i32>(100);
  ar.WriteValue<Corv::u8>(0);
}

} // namespace

TEST_F(ElementTest, ChildInstancesTakeTheirElementsLimitsExceptBelowRepeatable) {
  CPtr<CElement> root = MakeSequence(u"root", {WithLimit(MakeLeaf(u"a", {}), 100), WithLimit(MakeLeaf(u"b", {}), 50)});
  std::unique_ptr<CElementInstance> instance(root->CreateInstance(&context, false));
  // The instance created directly from the root has no limit; the children below it take 100 and
  // 50 from their elements.
  EXPECT_EQ(instance->GetHypothesesLimit(), INT_MAX);
  ASSERT_NE(instance->GetFirstChild(), nullptr);
  EXPECT_EQ(instance->GetFirstChild()->GetHypothesesLimit(), 100);
  EXPECT_EQ(instance->GetFirstChild()->GetNextSibling()->GetHypothesesLimit(), 50);
  EXPECT_EQ(instance->GetFirstChild()->GetNextSibling()->GetNextSibling(), nullptr);

  // Kept as a plain pointer for the last check of this test; top keeps the class alive until then.
  auto* repeatable = new CTestListClass(CListElementClass::Repeatable);
  repeatable->AddElement(WithLimit(MakeSequence(u"s", {WithLimit(MakeLeaf(u"c", {}), 7)}), 9).get());
  CPtr<CElement> top = MakeElement(u"top", repeatable, new CFixedCalculator);
  std::unique_ptr<CElementInstance> unlimited(top->CreateInstance(&context, false));
  // The limits 9 and 7 are both ignored: being below a repeatable list lifts them at every depth,
  // not just for its direct children.
  EXPECT_EQ(unlimited->GetFirstChild()->GetHypothesesLimit(), INT_MAX);
  EXPECT_EQ(unlimited->GetFirstChild()->GetFirstChild()->GetHypothesesLimit(), INT_MAX);
  Support::ExpectInternalError([&] { repeatable->AddElement(nullptr); }, "ListElementClass", 11);
}

TEST_F(ElementTest, FullNamesJoinTheCodeReferencesFromTheRoot) {
  CPtr<CElement> root = MakeSequence(u"root", {MakeLeaf(u"a", {}), MakeSequence(u"s", {MakeLeaf(u"b", {})})});
  std::unique_ptr<CElementInstance> instance(root->CreateInstance(&context, false));
  EXPECT_EQ(instance->GetFullName(), u"root");
  EXPECT_EQ(instance->GetFirstChild()->GetFullName(), u"root.a");
  EXPECT_EQ(instance->GetFirstChild()->GetNextSibling()->GetFirstChild()->GetFullName(), u"root.s.b");
}

TEST_F(ElementTest, EqualTerminalHypothesesAreKeptOnce) {
  CPtr<CElement> leaf = MakeLeaf(u"a", {});
  std::unique_ptr<CElementInstance> instance(leaf->CreateInstance(&context, false));
  // The keys arrive as 5, 9, 1, out of order, so finding the duplicate must not depend on the
  // order of registration.
  CHypothesis* first = instance->RegisterHypothesis(new CScriptedHypothesis(instance.get(), 5, 0.5));
  instance->RegisterHypothesis(new CScriptedHypothesis(instance.get(), 9, 0.5));
  instance->RegisterHypothesis(new CScriptedHypothesis(instance.get(), 1, 0.5));
  // The key alone decides: quality 0.7 differs from the first 0.5, yet the earlier object comes
  // back. Callers must go on with the returned pointer, not the one they passed.
  EXPECT_EQ(instance->RegisterHypothesis(new CScriptedHypothesis(instance.get(), 5, 0.7)), first);
  EXPECT_EQ(instance->GetRegisteredCount(), 3);
  // Non-terminal hypotheses are always kept.
  auto* plain = new CTestCompoundHypothesis(instance.get());
  EXPECT_EQ(instance->RegisterHypothesis(plain), plain);
  auto* plainAgain = new CTestCompoundHypothesis(instance.get());
  EXPECT_EQ(instance->RegisterHypothesis(plainAgain), plainAgain);
  EXPECT_EQ(instance->GetRegisteredCount(), 5);
  // The counter includes the duplicate that was not kept: four scripted and two compound
  // hypotheses were made, but five are registered.
  EXPECT_EQ(instance->GetHypothesesCounter(), 6);
}

TEST_F(ElementTest, NullHypothesisIsSharedOrMadeByTheGenerator) {
  CPtr<CElement> leaf = MakeLeaf(u"a", {});
  std::unique_ptr<CElementInstance> instance(leaf->CreateInstance(&context, false));
  std::unique_ptr<CHypothesisGenerator> generator(instance->CreateGenerator());
  CHypothesis* made = instance->MakeNullHypothesis(generator.get());
  EXPECT_FALSE(made->IsDefined());
  EXPECT_EQ(instance->GetNullHypothesis(), instance->GetNullHypothesis());
  // The flag sits on the element class and is read at each call, so it takes effect for a
  // generator that already exists.
  static_cast<CScriptedLeafClass*>(leaf->GetElementClass())->SharedNull = true;
  EXPECT_EQ(instance->MakeNullHypothesis(generator.get()), instance->GetNullHypothesis());
}

TEST_F(ElementTest, DescriptionRoundTripsAndKeepsSharedObjectsShared) {
  CPtr<CElementClass> sharedLeaf(new CScriptedLeafClass({0.5, 0.25}));
  auto* calculator = new CFixedCalculator(0.5, 0.75);
  CPtr<CElement> a = MakeElement(u"a", sharedLeaf.get(), calculator);
  a->SetHypothesesLimit(100);
  a->SetNeedToExportHypothesis(true);
  a->SetQualityBounds(0.9, 0.8);
  CPtr<CElement> b = MakeElement(u"b", sharedLeaf.get(), nullptr);
  // Element a is listed twice, and a and b use one leaf class, which gives the archive both a
  // shared element and a shared class to restore.
  CPtr<CElement> root = MakeSequence(u"root", {a, b, a});
  CStructDescription stored;
  stored.SetRootElement(root.get());
  stored.GetFirstProgram().AppendWord(7);
  CMemoryFile file;
  Store(file, stored);

  CStructDescription loaded;
  ASSERT_EQ(Load(file, loaded), "");
  // Nothing may be left over: a loader that reads too little would otherwise go unnoticed.
  EXPECT_EQ(file.Remaining(), 0);
  auto* list = dynamic_cast<CTestListClass*>(loaded.GetRootElement()->GetElementClass());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetSubElementCount(), 3);
  CElement* la = list->GetSubElement(0);
  // Compares addresses, as two equal copies would mean the sharing was lost.
  EXPECT_EQ(la, list->GetSubElement(2));
  EXPECT_EQ(la->GetElementClass(), list->GetSubElement(1)->GetElementClass());
  EXPECT_EQ(la->GetCodeReference(), u"a");
  EXPECT_EQ(la->GetHypothesesLimit(), 100);
  EXPECT_TRUE(la->NeedsExport());
  EXPECT_DOUBLE_EQ(la->GetMaxQuality(), 0.9);
  EXPECT_DOUBLE_EQ(la->GetMaxRelationQuality(), 0.8);
  auto* lc = dynamic_cast<CFixedCalculator*>(la->GetRelationsCalculator());
  ASSERT_NE(lc, nullptr);
  EXPECT_EQ(lc->Relations, 0.75);
  // Element b was stored without a calculator and must come back without one, not with a default.
  EXPECT_EQ(list->GetSubElement(1)->GetRelationsCalculator(), nullptr);
  EXPECT_EQ(static_cast<CScriptedLeafClass*>(la->GetElementClass())->Script, (std::vector<double>{0.5, 0.25}));
  EXPECT_EQ(loaded.GetFirstProgram().GetCodeLength(), 4);
  // The element listed twice unfolds into two instances.
  std::unique_ptr<CElementInstance> instance(loaded.GetRootElement()->CreateInstance(&context, false));
  EXPECT_NE(instance->GetFirstChild()->GetNextSibling()->GetNextSibling(), nullptr);
}

TEST_F(ElementTest, BadStructuralFilesAreRefused) {
  // The name is known but creates a leaf class, so looking it up succeeds and the refusal has to
  // come from checking the type of the object.
  Corv::RegisterCreateObjectFunction([]() -> Corv::IObject* { return new CScriptedLeafClass; },
                                     typeid(CScriptedLeafClass), "Test.NotACalculator");
  struct Case {
    const char* what;
    std::function<void(CArchive&)> write;
  };
  // Writes a well-formed start up to the list mode, so that each case using it is wrong only in
  // what it adds or in the mode it passes.
  auto listHead = [](CArchive& ar, Corv::u32 mode) {
    ar.WriteUnicodeString(u"CElement");
    WriteElementHead(ar);
    ar.WriteUnicodeString(u"TestList");
    ar.WriteValue<Corv::i32>(0);
    ar.WriteSmall(mode);
  };
  const Case cases[] = {
      {"negative count", [&](CArchive& ar) { listHead(ar, 0), ar.WriteValue<Corv::i32>(-1); }},
      {"count past the end", [&](CArchive& ar) { listHead(ar, 0), ar.WriteValue<Corv::i32>(1000); }},
      {"list mode 3", [&](CArchive& ar) { listHead(ar, 3), ar.WriteValue<Corv::i32>(0); }},
      {"sub-element of another class",
       [&](CArchive& ar) {
         // Announces one sub-element and then names a list class where an element has to stand.
         listHead(ar, 1), ar.WriteValue<Corv::i32>(1);
         ar.WriteUnicodeString(u"TestList");
         for (int i = 0; i < 4; ++i) ar.WriteValue<Corv::i32>(0);
       }},
      {"element class that is an element",
       [&](CArchive& ar) {
         ar.WriteUnicodeString(u"CElement");
         WriteElementHead(ar);
         ar.WriteUnicodeString(u"CElement");
         for (int i = 0; i < 8; ++i) ar.WriteValue<Corv::i32>(0);
       }},
      {"root of another class", [&](CArchive& ar) { ar.WriteUnicodeString(u"TestLeaf"), ar.WriteValue<Corv::i32>(0); }},
      {"unknown calculator",
       [&](CArchive& ar) {
         ar.WriteUnicodeString(u"CElement");
         WriteElementHead(ar, u"Test.NoSuchCalculator");
       }},
      {"calculator of another interface",
       [&](CArchive& ar) {
         ar.WriteUnicodeString(u"CElement");
         // Written out instead of calling WriteElementHead, which would add a calculator record
         // after the name.
         ar.WriteValue<Corv::i32>(3);
         ar.WriteValue<Corv::i32>(0);
         ar.WriteUnicodeString(u"e");
         ar.WriteUnicodeString(u"Test.NotACalculator");
         ar.WriteValue<Corv::i32>(0);
       }},
  };
  for (const Case& c : cases) {
    CMemoryFile file;
    {
      // The inner scope closes the archive, so everything is in the file before Load reads it.
      CArchive ar(file, CArchive::Store);
      c.write(ar);
      // The zeros keep a case from failing merely because the file is short. They add 64 bytes,
      // still far too few for the 1000 elements one case claims.
      for (int i = 0; i < 16; ++i) ar.WriteValue<Corv::i32>(0); // programs and slack
    }
    CStructDescription description;
    EXPECT_EQ(Load(file, description), "ERR_BAD_ARCHIVE") << c.what;
    // A refused file must not leave a half-read root behind.
    EXPECT_EQ(description.GetRootElement(), nullptr) << c.what;
  }
  // The registration outlives this test, so the name is removed here to keep it from later ones.
  Corv::UnregisterCreateObjectFunction("Test.NotACalculator");
}

TEST_F(ElementTest, DescriptionThatUnfoldsTooFarIsRefused) {
  // Each level lists the one below twice: 2^17 instances from 18 elements.
  for (int levels : {15, 17}) {
    CPtr<CElement> element = MakeLeaf(u"leaf", {});
    // Each pass adds one element and doubles the leaves: 15 passes give 32768 leaves and 65535
    // instances in all, 17 give 262143.
    for (int i = 0; i < levels; ++i) element = MakeSequence(u"pair", {element, element});
    CStructDescription stored;
    stored.SetRootElement(element.get());
    CMemoryFile file;
    Store(file, stored);
    // A shared element is stored once, so the file stays tiny however far it unfolds; its size
    // alone cannot reveal the problem.
    EXPECT_LT(file.Bytes().size(), 4000u);
    CStructDescription loaded;
    EXPECT_EQ(Load(file, loaded), levels == 15 ? "" : "ERR_BAD_ARCHIVE") << levels;
  }
  // A leaf under 255 sequences is 256 levels deep, the most allowed.
  CPtr<CElement> chain = MakeLeaf(u"leaf", {});
  for (int i = 1; i < MaxUnfoldedDepth; ++i) chain = MakeSequence(u"s", {chain});
  EXPECT_TRUE(IsUnfoldedTreeWithinLimits(chain.get()));
  // One more sequence makes 257 levels, the first depth refused.
  chain = MakeSequence(u"s", {chain});
  EXPECT_FALSE(IsUnfoldedTreeWithinLimits(chain.get()));
}

TEST_F(ElementTest, SmallerStoredCountReleasesTheSurplusElements) {
  CPtr<CElement> kept = MakeLeaf(u"kept", {});
  CPtr<CElement> surplus = MakeLeaf(u"surplus", {});
  CTestListClass stored(CListElementClass::Or);
  stored.AddElement(kept.get());
  CMemoryFile file;
  {
    CArchive ar(file, CArchive::Store);
    stored.Serialize(ar);
  }
  CTestListClass loaded;
  loaded.AddElement(MakeLeaf(u"old", {}).get());
  loaded.AddElement(surplus.get());
  loaded.AddElement(surplus.get());
  // One reference from the local pointer and one for each of the two list entries.
  EXPECT_EQ(surplus->RefCount(), 3);
  file.SeekToBegin();
  {
    CArchive ar(file, CArchive::Load);
    loaded.Serialize(ar);
  }
  // Loading one stored element over three cuts the list and must give up both surplus references,
  // leaving just the local pointer.
  EXPECT_EQ(surplus->RefCount(), 1);
  EXPECT_EQ(loaded.GetMode(), CListElementClass::Or);
  ASSERT_EQ(loaded.GetSubElementCount(), 1);
  EXPECT_EQ(loaded.GetSubElement(0)->GetCodeReference(), u"kept");
}

TEST_F(ElementTest, DescriptionWithoutRootBindsItsPrograms) {
  CStructDescription description;
  CCompiledFunctionsTableNode node;
  // Binding must cope with a missing root and still reach both programs, the second of which keeps
  // the address of the node.
  description.BindCompiledCode(&node);
  EXPECT_TRUE(description.GetFirstProgram().Compiled);
  EXPECT_EQ(description.GetSecondProgram().CompiledTable, &node);
}

TEST_F(ElementTest, CollectElementsListsTheTreeInPreOrder) {
  CPtr<CElement> root = MakeSequence(u"root", {MakeSequence(u"s", {MakeLeaf(u"b", {})}), MakeLeaf(u"c", {})});
  Corv::CArray<CElement*> elements;
  root->CollectElements(elements);
  std::u16string names;
  // The blank after each name explains the one at the end of the expected text. A parent comes
  // before its children, and the subtree of s is finished before c.
  for (CElement* e : elements) names += e->GetCodeReference() + u" ";
  EXPECT_EQ(names, u"root s b c ");
}
