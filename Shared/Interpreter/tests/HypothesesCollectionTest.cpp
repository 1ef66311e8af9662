// Hypotheses collections: children built once per field from the entries'
// sub-hypotheses, tagged with the entry they came from.
#include "Shared/Interpreter/HypothesesCollection.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "support/InternalErrorCheck.h"
#include "support/InterpreterAnalyzerDoubles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Support;
using Corv::CPtr;

namespace {

// A sequence hypothesis that holds nothing for any sub-element.
class CSilentHypothesis : public CTestAndHypothesis {
public:
  using CTestAndHypothesis::CTestAndHypothesis;
  // Leaves the array as it is, so a collection that asks this hypothesis for sub-hypotheses gets
  // no entry from it, even though Sequence has added some.
  void AppendSubHypotheses(Corv::CArray<CHypothesis*>&, int) override {}
};

class HypothesesCollection : public CInterpreterAnalysisTest {
protected:
  // Runs after the member initialisers, so description already exists. The declaration order
  // matters at the other end too: collection and root are destroyed before the description they
  // were made from.
  HypothesesCollection() { root.reset(description->CreateInstance(&context, false)); }

  // A complete S hypothesis of the leaves' hypotheses number id.
  CHypothesis* Sequence(int id, CTestAndHypothesis* s = nullptr) {
    // A test can pass its own sequence to be filled, as the silent one is; otherwise a plain one
    // is made.
    if (!s) s = new CTestAndHypothesis(root.get());
    // Walks the children in sibling order, so sub-hypothesis k belongs to child k. The lookups by
    // field number in the tests depend on that.
    for (CElementInstance* child = root->GetFirstChild(); child; child = child->GetNextSibling())
      s->AddSubHypothesis(child->RegisterHypothesis(new CReadableHypothesis(child, id, 0.5, 0.5)));
    return root->RegisterHypothesis(s);
  }
  std::vector<int> TagsOf(const CHypothesesCollection& collection) {
    std::vector<int> tags;
    for (const auto& entry : collection.GetEntries()) tags.push_back(entry.Tag);
    return tags;
  }

  CPtr<CElement> description =
      MakeInterpreterList(u"S", new CTestAndClass, {MakeReadableLeaf(u"A", {}), MakeReadableLeaf(u"B", {})});
  std::unique_ptr<CElementInstance> root;
  CHypothesesCollection collection{description.get(), nullptr, false};
};

// Reads field 1 three times, twice as a field and once as a method call, and expects the same
// child object each time. Pointer equality is the point: equal contents alone would not show that
// the child is cached.
TEST_F(HypothesesCollection, AFieldIsOneCachedChildOfTheSubHypotheses) {
  Corv::CArray<CHypothesis*> set;
  set.Add(Sequence(0));
  set.Add(Sequence(1));
  collection.AddHypotheses(set, 0);
  CTypifiedObject<PTD_P_CHypothesesCollection> first, again, viaMethod;
  collection.GetField(1, &first);
  collection.GetField(1, &again);
  collection.CallMethod(1, {}, &viaMethod);
  ASSERT_NE(first.Value, nullptr);
  EXPECT_EQ(first.Value, again.Value);
  EXPECT_EQ(first.Value, viaMethod.Value);
  // Field numbers count sub-elements from 0, so field 1 is B, the second leaf.
  EXPECT_EQ(first.Value->GetElement(), root->GetFirstChild()->GetNextSibling()->GetElement());
  EXPECT_EQ(first.Value->GetParent(), &collection);
  EXPECT_EQ(TagsOf(*first.Value), (std::vector<int>{0, 1}));
  // Tag 1 leads back to set[1], and the entry's hypothesis is that sequence's own sub-hypothesis
  // for B, not a copy.
  EXPECT_EQ(first.Value->GetEntries()[1].Hypothesis, static_cast<CCompoundHypothesis*>(set[1])->GetSubHypothesis(1));
  // The child for field 1 is already built by now. Entries added at this point would be missing
  // from it, so the call is an internal error.
  ExpectInternalError([&] { collection.AddHypotheses(set, 0); }, "HypothesesCollection", 28);
}

TEST_F(HypothesesCollection, EmptyCollectionsGiveEmptyChildrenAndTagsShowGaps) {
  // An empty collection still returns a child object, so callers can go through the entries
  // without a null check.
  for (int k : {0, 1}) EXPECT_TRUE(collection.GetChild(k)->GetEntries().IsEmpty());

  CHypothesesCollection gapped(description.get(), nullptr, false);
  Corv::CArray<CHypothesis*> set;
  set.Add(Sequence(0));
  set.Add(Sequence(1, new CSilentHypothesis(root.get())));
  set.Add(Sequence(2));
  gapped.AddHypotheses(set, 0);
  // The silent sequence in the middle contributes nothing, yet its number is not reused. Position
  // 1 in the child therefore carries tag 2, and a tag must not be taken for a position.
  EXPECT_EQ(TagsOf(*gapped.GetChild(0)), (std::vector<int>{0, 2}));
}

TEST_F(HypothesesCollection, IndicesAndChangesFromByteCodeAreRefused) {
  const Corv::CUnicodeString invalid = Corv::CMessage(ERR_INTERPRETER_INVALID_BYTE_CODE.Id()).Format({});
  CTypifiedObject<PTD_P_CHypothesesCollection> value;
  // -1 and 2 are the nearest indices outside the two fields, 0 for A and 1 for B. Reading a field
  // and calling a method must refuse them with the same message.
  for (int k : {-1, 2}) {
    EXPECT_EQ(InterpreterErrorOf([&] { collection.GetField(k, &value); }), invalid) << k;
    EXPECT_EQ(InterpreterErrorOf([&] { collection.CallMethod(k, {}, &value); }), invalid) << k;
  }
  // The fields follow from the element's sub-elements, so a program may neither add one nor assign
  // to one.
  EXPECT_EQ(InterpreterErrorOf([&] { collection.AddField(GetPredefinedTypeDescription(PTD_int)); }), invalid);
  EXPECT_EQ(InterpreterErrorOf([&] { collection.SetField(0, value); }), invalid);
  // A leaf's collection has no fields.
  CHypothesesCollection* leaf = collection.GetChild(0);
  EXPECT_EQ(InterpreterErrorOf([&] { leaf->GetField(0, &value); }), invalid);
  // A result of another type than the field's.
  CTypifiedObject<PTD_int> number;
  EXPECT_EQ(InterpreterErrorOf([&] { collection.GetField(0, &number); }), invalid);
}

} // namespace
