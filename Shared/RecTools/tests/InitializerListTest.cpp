#include "Shared/RecTools/InitializerList.h"

#include "Toolvane/SehException.h"

#include "corvel/Exception.h"
#include "corvel/Testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> steps;
int failingInit = 0;   // the init of this step number throws
int failingDeinit = 0; // the deinit of this step number throws

[[noreturn]] void Fail(int step) {
  Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, Corv::CUnicodeString::FromAscii("step " + std::to_string(step)));
}

template <int N> void Init() {
  if (failingInit == N) Fail(N);
  steps.push_back("init " + std::to_string(N));
}
template <int N> void Deinit() {
  steps.push_back("deinit " + std::to_string(N));
  if (failingDeinit == N) Fail(N);
}

// Catches the framework exception a call throws and answers its text.
template <class F> std::string Thrown(F&& f) {
  try {
    f();
  } catch (Corv::CException* e) {
    std::string text = e->GetErrorText().ToUtf8();
    e->Delete();
    return text;
  }
  return "";
}

// Catches an internal error and answers its line (0 when none was raised).
template <class F> int InternalErrorLine(F&& f) {
  try {
    f();
  } catch (Corv::CException* e) {
    auto* internal = dynamic_cast<Corv::CInternalError*>(e);
    int line = internal ? internal->Line() : -1;
    EXPECT_EQ(internal ? internal->Source() : Corv::CString(), "Shared/RecTools/InitializerList");
    e->Delete();
    return line;
  }
  return 0;
}

class InitializerListTest : public ::testing::Test {
protected:
  void SetUp() override {
    steps.clear();
    failingInit = failingDeinit = 0;
  }
};

TEST_F(InitializerListTest, RunsInPriorityOrderAndUndoesInReverse) {
  CInitializerList list;
  CInitializerListEntry five(5, Init<5>, Deinit<5>);
  CInitializerListEntry three(3, Init<3>, Deinit<3>);
  CInitializerListEntry four(4, Init<4>, Deinit<4>);
  CInitializerListEntry empty(6, nullptr, nullptr);
  for (CInitializerListEntry* e : {&five, &three, &empty, &four}) list.Add(e);

  list.DoInitialization();
  EXPECT_EQ(steps, (std::vector<std::string>{"init 3", "init 4", "init 5"}));
  EXPECT_EQ(list.FirstPending(), nullptr);
  EXPECT_EQ(list.LastDone(), &empty);

  steps.clear();
  list.DoDeinitialization();
  EXPECT_EQ(steps, (std::vector<std::string>{"deinit 5", "deinit 4", "deinit 3"}));
  EXPECT_FALSE(list.HasRun());
  EXPECT_EQ(list.FirstPending(), &three);

  // Undone, the list runs again in the same order.
  steps.clear();
  list.DoInitialization();
  EXPECT_EQ(steps, (std::vector<std::string>{"init 3", "init 4", "init 5"}));
  list.DoDeinitialization();
}

TEST_F(InitializerListTest, RegistrationErrorsAreInternalErrors) {
  CInitializerList list, other;
  CInitializerListEntry first(1, Init<1>, nullptr);
  CInitializerListEntry same(1, Init<2>, nullptr);
  list.Add(&first);

  EXPECT_EQ(InternalErrorLine([&] { list.Add(nullptr); }), 47);
  EXPECT_EQ(InternalErrorLine([&] { list.Add(&first); }), 47);
  EXPECT_EQ(InternalErrorLine([&] { other.Add(&first); }), 47);
  EXPECT_EQ(InternalErrorLine([&] { list.Add(&same); }), 63);
  EXPECT_EQ(same.Owner(), nullptr);
  EXPECT_EQ(InternalErrorLine([&] { other.Remove(&first); }), 84);

  list.DoInitialization();
  CInitializerListEntry late(2, Init<2>, nullptr);
  EXPECT_EQ(InternalErrorLine([&] { list.Add(&late); }), 49);
  list.DoDeinitialization();
  // Once undone, entries can be added again.
  list.Add(&late);
  EXPECT_EQ(late.Owner(), &list);
}

TEST_F(InitializerListTest, FailingStepUndoesTheStepsRunAndTheListCanRunAgain) {
  CInitializerList list;
  CInitializerListEntry one(1, Init<1>, Deinit<1>);
  CInitializerListEntry two(2, Init<2>, Deinit<2>);
  CInitializerListEntry three(3, Init<3>, Deinit<3>);
  for (CInitializerListEntry* e : {&one, &two, &three}) list.Add(e);

  failingInit = 2;
  EXPECT_NE(Thrown([&] { list.DoInitialization(); }), "");
  // The failing step's deinit is not called; the third never ran.
  EXPECT_EQ(steps, (std::vector<std::string>{"init 1", "deinit 1"}));
  EXPECT_FALSE(list.HasRun());
  EXPECT_EQ(list.FirstPending(), &one);

  steps.clear();
  failingInit = 0;
  list.DoInitialization();
  EXPECT_EQ(steps, (std::vector<std::string>{"init 1", "init 2", "init 3"}));
  list.DoDeinitialization();
}

TEST_F(InitializerListTest, NestedFailuresAreTracedAndTheFirstTravelsOn) {
  std::vector<std::string> traces;
  Corv::TraceSink previous = Corv::SetTraceSink([&](const Corv::CString& s) { traces.push_back(s); });
  CInitializerList list;
  CInitializerListEntry one(1, Init<1>, Deinit<1>);
  CInitializerListEntry two(2, Init<2>, Deinit<2>);
  CInitializerListEntry three(3, Init<3>, Deinit<3>);
  for (CInitializerListEntry* e : {&one, &two, &three}) list.Add(e);

  // Init of 3 fails; while undoing, the deinit of 2 fails too: 1 is still undone.
  failingInit = 3;
  failingDeinit = 2;
  std::string thrown = Thrown([&] { list.DoInitialization(); });
  EXPECT_NE(thrown.find("step 3"), std::string::npos) << thrown;
  EXPECT_EQ(steps, (std::vector<std::string>{"init 1", "init 2", "deinit 2", "deinit 1"}));
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0].rfind("CInitializerList::DoInitialization(): Nested exception: ", 0), 0u) << traces[0];
  EXPECT_NE(traces[0].find("step 2"), std::string::npos);
  EXPECT_FALSE(list.HasRun());

  // A failing deinit on its own: the rest still run, then the failure passes on.
  failingInit = 0;
  list.DoInitialization();
  steps.clear();
  traces.clear();
  thrown = Thrown([&] { list.DoDeinitialization(); });
  EXPECT_NE(thrown.find("step 2"), std::string::npos);
  EXPECT_EQ(steps, (std::vector<std::string>{"deinit 3", "deinit 2", "deinit 1"}));
  EXPECT_TRUE(traces.empty());
  EXPECT_FALSE(list.HasRun());
  Corv::SetTraceSink(previous);
}

TEST_F(InitializerListTest, EntriesWithoutPresetPriorityTakeTheDescendingCounter) {
  ResetInitializerPriorityCounter();
  CInitializerList list;
  CInitializerListEntry earlier(Init<1>, nullptr);
  CInitializerListEntry later(Init<2>, nullptr);
  CInitializerListEntry fixed(PRIORITY_GRAPHEME_GRIDS, Init<3>, nullptr);
  list.Add(&earlier);
  list.Add(&later);
  list.Add(&fixed);
  EXPECT_EQ(earlier.Priority(), 0x100000);
  EXPECT_EQ(later.Priority(), 0xFFFFF);
  list.DoInitialization();
  // Registered later runs earlier; the preset 11 runs first.
  EXPECT_EQ(steps, (std::vector<std::string>{"init 3", "init 2", "init 1"}));
  list.DoDeinitialization();
  ResetInitializerPriorityCounter();
}

TEST_F(InitializerListTest, RemoveTakesEntriesFromEitherChain) {
  CInitializerList list;
  CInitializerListEntry one(1, Init<1>, Deinit<1>);
  CInitializerListEntry two(2, Init<2>, Deinit<2>);
  CInitializerListEntry three(3, Init<3>, Deinit<3>);
  for (CInitializerListEntry* e : {&one, &two, &three}) list.Add(e);
  list.Remove(&two); // from the pending chain
  EXPECT_EQ(two.Owner(), nullptr);
  list.DoInitialization();
  list.Remove(&three); // from the done stack
  steps.clear();
  list.DoDeinitialization();
  EXPECT_EQ(steps, (std::vector<std::string>{"deinit 1"}));
  {
    // An entry leaves its list when it is destroyed.
    CInitializerListEntry scoped(4, Init<4>, nullptr);
    list.Add(&scoped);
  }
  steps.clear();
  list.DoInitialization();
  EXPECT_EQ(steps, (std::vector<std::string>{"init 1"}));
  list.DoDeinitialization();
}

// A real read of address 0 (the sanitizers would report it before it faults).
int* volatile nullAddress = nullptr;
int faultingReads = 0;
__attribute__((noinline, no_sanitize("address", "undefined"))) void ReadNull() {
  faultingReads += *static_cast<volatile int*>(nullAddress);
}

TEST_F(InitializerListTest, HardwareFaultInAStepArrivesAsFrameworkException) {
  CInitializerList list;
  CInitializerListEntry one(1, Init<1>, Deinit<1>);
  CInitializerListEntry fault(2, ReadNull, nullptr);
  CInitializerListEntry three(3, Init<3>, Deinit<3>);
  for (CInitializerListEntry* e : {&one, &fault, &three}) list.Add(e);
  bool translated = false;
  try {
    list.DoInitialization();
  } catch (Corv::CException* e) {
    translated = dynamic_cast<Toolvane::CSehException*>(e) != nullptr;
    e->Delete();
  }
  EXPECT_TRUE(translated);
  EXPECT_EQ(steps, (std::vector<std::string>{"init 1", "deinit 1"}));
  EXPECT_FALSE(list.HasRun());
}

} // namespace
