// The variables stack: growth, truncation, script-object fields, copies.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/VariablesStack.h"
#include "Shared/Interpreter/tests/TestHelpers.h"

#include <gtest/gtest.h>

using namespace InterpreterTests;

namespace {

int IntAt(const CVariablesStack& stack, int k) { return AsTypified<PTD_int>(stack.GetSlot(k))->Value; }

TEST(VariablesStack, GrowsPastTheInlineSlotsAndKeepsTheBufferWhenTruncated) {
  CVariablesStack stack(false, nullptr);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(stack.Push(CTypifiedObject<PTD_int>(i)), i);
  EXPECT_TRUE(stack.Slots().IsInline());
  // Indices 0 to 39 fill the inline slots. The 41st value moves the array to a separate buffer
  // with twice the room, 80.
  EXPECT_EQ(stack.Push(CTypifiedObject<PTD_int>(40)), 40);
  EXPECT_FALSE(stack.Slots().IsInline());
  EXPECT_EQ(stack.Slots().GetCapacity(), 80);
  stack.Truncate(10);
  EXPECT_EQ(stack.GetCount(), 10);
  EXPECT_FALSE(stack.Slots().IsInline());
  EXPECT_EQ(IntAt(stack, 9), 9);
  stack.Truncate(20); // not below the count: nothing happens
  EXPECT_EQ(stack.GetCount(), 10);
}

TEST(VariablesStack, FieldsAreTheVariables) {
  CVariablesStack stack(false, nullptr);
  stack.AddField(nullptr);
  CTypifiedObject<PTD_int> value(3);
  CTypifiedObject<PTD_int> result;
  // Slot 0 exists but is empty, which is reported differently from the indices 1 and -1 below,
  // which lie outside the stack.
  ExpectInterpreterError([&] { stack.GetField(0, &result); }, ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED);
  stack.SetField(0, value); // an empty slot gets a clone
  // Changed after storing: the slot still reads 3, so it holds a clone and not a reference to
  // value.
  value.Value = 4;
  CTypifiedObjectBase* stored = stack.GetSlot(0);
  EXPECT_EQ(IntAt(stack, 0), 3);
  stack.SetField(0, value); // a filled slot is assigned in place
  EXPECT_EQ(stack.GetSlot(0), stored);
  stack.GetField(0, &result);
  EXPECT_EQ(result.Value, 4);
  ExpectInterpreterError([&] { stack.GetField(1, &result); }, ERR_INTERPRETER_INVALID_BYTE_CODE);
  ExpectInterpreterError([&] { stack.SetField(-1, value); }, ERR_INTERPRETER_INVALID_BYTE_CODE);
  Corv::CArray<int> parameters;
  ExpectInternalError([&] { stack.GetMethodParameters(0, parameters); }, "Shared\\Interpreter\\VariablesStack", 50);
  ExpectInternalError([&] { stack.CallMethod(0, {}, &result); }, "Shared\\Interpreter\\VariablesStack", 53);
  // Null is refused here; an empty slot comes from AddEmpty or AddField(nullptr) instead.
  ExpectInternalError([&] { stack.PushOwned(nullptr); }, "Shared\\Interpreter\\VariablesStack", 52);
}

TEST(VariablesStack, CopiesOwnTheirClones) {
  CVariablesStack source(false, nullptr);
  source.Push(CTypifiedObject<PTD_CString>(Corv::CString("text")));
  source.AddEmpty();
  {
    // The copy dies at the end of this scope and the source text must survive it. An empty slot is
    // copied as empty.
    CVariablesStack copy(source);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_NE(copy.GetSlot(0), source.GetSlot(0));
    EXPECT_EQ(copy.GetSlot(1), nullptr);
  }
  EXPECT_EQ(AsTypified<PTD_CString>(source.GetSlot(0))->Value, "text");
}

TEST(VariablesStack, ClonesUnderItsOwnManager) {
  Corv::CHeapManager heap;
  CVariablesStack stack(true, &heap);
  stack.Push(CTypifiedObject<PTD_int>(1));
  EXPECT_EQ(Corv::OwnerOf(stack.GetSlot(0)), &heap);
  // This value comes from a plain new, yet it too must belong to heap once it is in the stack.
  stack.PushOwned(new CTypifiedObject<PTD_int>(2));
  EXPECT_EQ(Corv::OwnerOf(stack.GetSlot(1)), &heap);
  stack.Truncate(0);
  // Zero blocks means that truncation has deleted both values back into heap.
  EXPECT_EQ(heap.BlocksInUse(), 0u);
}

TEST(VariablesStack, FindsTheOneImageToolsVariable) {
  CVariablesStack stack(false, nullptr);
  EXPECT_EQ(stack.FindImageToolsVariable(), -1);
  stack.AddEmpty();
  // The search goes by type, so a null pointer of this type counts as a match while the empty slot
  // 0 does not. A second match is an error, not a choice of the first.
  stack.Push(CTypifiedObject<PTD_P_CImageTools>(nullptr));
  EXPECT_EQ(stack.FindImageToolsVariable(), 1);
  stack.Push(CTypifiedObject<PTD_P_CImageTools>(nullptr));
  ExpectInternalError([&] { stack.FindImageToolsVariable(); }, "Shared\\Interpreter\\VariablesStack", 92);
}

TEST(VariablesStack, DeleteAtRefusesRangesOutsideTheArray) {
  CFastPointerArray slots;
  slots.Add(nullptr);
  // With one slot, start 2 lies past the end even for a count of 0, a count of -1 is negative, and
  // a count of 2 runs beyond the slot. Each has its own check.
  ExpectInternalError([&] { slots.DeleteAt(2, 0); }, "Shared\\Interpreter\\FastPointerArray", 373);
  ExpectInternalError([&] { slots.DeleteAt(0, -1); }, "Shared\\Interpreter\\FastPointerArray", 374);
  ExpectInternalError([&] { slots.DeleteAt(0, 2); }, "Shared\\Interpreter\\FastPointerArray", 375);
}

} // namespace
