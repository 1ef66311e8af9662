/*
 * Checks the life of the recognizer session and how a recognition request treats errors, memory
 * and parameters. The tests create the session by its registered class name and, where needed,
 * install a page loop of their own that fails, faults or stops. A request first clears parameters
 * kept without references, narrows the patterns to the graphemes of the contexts and then runs the
 * loop. Whatever the loop does, the request heap must end empty, while the session and its
 * parameter pool live on.
 */
#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"
#include "Scriptor/Scriptor/RecognizerPatternsManager.h"
#include "Scriptor/Scriptor/RecognizerSession.h"

#include "support/HostDoubles.h"
#include "support/InternalErrorCheck.h"

#include "Toolvane/SehException.h"
#include "corvel/Corvel.h"
#include "os/Guid.h"

#include <gtest/gtest.h>

namespace {

using Support::CTestRecognizerParams;
using Support::ErrorIdOf;

// Differing text types or flags give differing serialised forms, and so separate ids in the pool.
Corv::CPtr<CTestRecognizerParams> MakeParams(Corv::i32 textType, std::vector<Corv::u32> flags = {}) {
  Corv::CPtr<CTestRecognizerParams> params(new CTestRecognizerParams);
  params->SetTextType(textType);
  params->SetFlags(std::move(flags));
  return params;
}

Corv::CPtr<IRecognizerSession> CreateSession() {
  return Corv::CreateObject<IRecognizerSession>(RECOGNIZER_SESSION_CLASS);
}

// Page loops installed by the tests.
Corv::IMemoryManager* managerSeen = nullptr;
bool FailingLoop(const Corv::CArray<IRecognizerBlock*>&, IRecognizerCallback*, Corv::IMemoryManager*) {
  // Noted inside the loop, because the current manager is put back by the time the test can look.
  managerSeen = Corv::CurrentManager();
  // Neither block is freed here. They stand for work cut short by the error that follows, and the
  // request heap has to reclaim them.
  Corv::doAlloc(1000);
  Corv::doAlloc(2000);
  // Throws, so the function needs no return value after it.
  Corv::GenerateCheck(Corv::ERR_FILE_NOT_FOUND, u"Handprin.pts");
}
// An address close to null, where a write faults on the usual platforms. Being volatile, it is
// read at run time and the compiler cannot reason the write away.
volatile std::uintptr_t faultAddress = 16;
bool FaultingLoop(const Corv::CArray<IRecognizerBlock*>&, IRecognizerCallback*, Corv::IMemoryManager*) {
  *reinterpret_cast<volatile int*>(faultAddress) = 1;
  return true;
}
bool StoppedLoop(const Corv::CArray<IRecognizerBlock*>&, IRecognizerCallback*, Corv::IMemoryManager*) {
  return false;
}

class RecognizerSessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The registrations are undone in reverse order in TearDown.
    Support::RegisterHostDoubles();
    Toolvane::RegisterSehException();
    RegisterRecognizerSession();
  }
  void TearDown() override {
    // The page loop and the forced identifier failure are process-wide, so they are cleared here
    // even when a test stops early.
    SetRecognizeBlocksFunction(nullptr);
    Os::Testing::SetCreateGuidFailure(Os::GUID_OK);
    UnregisterRecognizerSession();
    Toolvane::UnregisterSehException();
    Support::UnregisterHostDoubles();
  }
  Corv::CArray<IRecognizerBlock*> noBlocks;
};

TEST_F(RecognizerSessionTest, OneSessionPerProcess) {
  Corv::CPtr<IRecognizerSession> first = CreateSession();
  ASSERT_TRUE(first);
  EXPECT_FALSE(ModuleErrorFlag());
  // A second session is refused while the first is alive, and the refusal leaves the first usable,
  // as the next call shows.
  EXPECT_EQ(Support::InternalErrorOf([] { CreateSession(); }),
            std::make_pair(std::string("Scriptor/RecognizerSession"), 49));
  EXPECT_EQ(first->AddParams(MakeParams(1).get()), 1);
  // Dropping the last reference destroys the session, empties its heap and makes room for another.
  first = nullptr;
  EXPECT_EQ(CHandPrintedRecognizerSession::Get(), nullptr);
  EXPECT_EQ(SessionHeap().BlocksInUse(), 0u);
  Corv::CPtr<IRecognizerSession> second = CreateSession();
  ASSERT_TRUE(second);
  // A new session starts with an empty pool.
  EXPECT_EQ(second->AddParams(MakeParams(2).get()), 1);
}

TEST_F(RecognizerSessionTest, AFailedIdentifierLeavesNoSession) {
  // Creating the session needs a new identifier, so a failure there strikes while the session is
  // being built.
  Os::Testing::SetCreateGuidFailure(Os::GUID_E_FAIL);
  try {
    CreateSession();
    ADD_FAILURE() << "the session was made";
  } catch (Corv::CException* e) {
    auto* com = dynamic_cast<Corv::CComException*>(e);
    ASSERT_NE(com, nullptr);
    // The system's result code must arrive unchanged in the framework exception.
    EXPECT_EQ(com->Result(), static_cast<Corv::u32>(Os::GUID_E_FAIL));
    e->Delete();
  }
  EXPECT_EQ(CHandPrintedRecognizerSession::Get(), nullptr);
  // A failed creation sets the module error flag, whereas the next creation must still succeed
  // once identifiers can be made again.
  EXPECT_TRUE(ModuleErrorFlag());
  EXPECT_EQ(SessionHeap().BlocksInUse(), 0u);
  Os::Testing::SetCreateGuidFailure(Os::GUID_OK);
  EXPECT_TRUE(CreateSession());
}

TEST_F(RecognizerSessionTest, KeptIdsLastUntilTheNextRequest) {
  Corv::CPtr<IRecognizerSession> session = CreateSession();
  Corv::i32 id = session->AddParams(MakeParams(1).get());
  EXPECT_FALSE(session->ReleaseParams(id, true));
  EXPECT_EQ(session->AddParams(MakeParams(1).get()), id);
  EXPECT_FALSE(session->ReleaseParams(id, true));
  EXPECT_FALSE(session->Recognize(noBlocks, nullptr, 0, 0));
  // The request destroyed the kept entry first.
  EXPECT_EQ(Support::InternalErrorOf([&] { session->ReleaseParams(id, false); }).second, 132);
  // Parameters of another text type get the same number, which shows that the slot was really
  // freed and not found again.
  EXPECT_EQ(session->AddParams(MakeParams(7).get()), id);
}

TEST_F(RecognizerSessionTest, AFailingRequestSetsTheErrorFlagFreesTheRequestHeapAndKeepsThePool) {
  Corv::CPtr<IRecognizerSession> session = CreateSession();
  Corv::i32 id = session->AddParams(MakeParams(1).get());
  // Added twice on purpose, so the count is 2. After the failure one release answers true and a
  // second false, which proves that the request touched neither reference.
  session->AddParams(MakeParams(1).get());
  SetRecognizeBlocksFunction(FailingLoop);
  EXPECT_EQ(ErrorIdOf([&] { session->Recognize(noBlocks, nullptr, 0, 0); }), Corv::ERR_FILE_NOT_FOUND.Id());
  // The loop ran with the request heap as its current manager; further down the default manager
  // must be back although the loop left by an exception.
  EXPECT_EQ(managerSeen, &RequestHeap());
  EXPECT_TRUE(ModuleErrorFlag());
  EXPECT_EQ(RequestHeap().BlocksInUse(), 0u);
  EXPECT_EQ(Corv::CurrentManager(), Corv::DefaultManager());
  // The pool and the session survive; the next request runs afresh.
  EXPECT_TRUE(session->ReleaseParams(id, false));
  SetRecognizeBlocksFunction(nullptr);
  EXPECT_FALSE(session->Recognize(noBlocks, nullptr, 0, 0));
  EXPECT_FALSE(session->ReleaseParams(id, false));
}

TEST_F(RecognizerSessionTest, HardwareFaultsBecomeFrameworkExceptions) {
  Corv::CPtr<IRecognizerSession> session = CreateSession();
  SetRecognizeBlocksFunction(FaultingLoop);
  bool translated = false;
  try {
    session->Recognize(noBlocks, nullptr, 0, 0);
  } catch (Corv::CException* e) {
    // The type is noted in a flag so that the exception is deleted before anything is checked.
    translated = dynamic_cast<Toolvane::CSehException*>(e) != nullptr;
    e->Delete();
  }
  EXPECT_TRUE(translated);
  EXPECT_TRUE(ModuleErrorFlag());
  EXPECT_EQ(RequestHeap().BlocksInUse(), 0u);
}

TEST_F(RecognizerSessionTest, AStoppedPageLoopAnswersTrue) {
  Corv::CPtr<IRecognizerSession> session = CreateSession();
  // A value other than zero is planted first. The stopped loop never touches it, so finding 0
  // afterwards shows that the request itself resets the page statistics.
  CHandPrintedRecognizerSession::Get()->PageStatistics().RememberedPitch = 5;
  SetRecognizeBlocksFunction(StoppedLoop);
  // The answer is the reverse of the loop's: false from the loop means stopped, and the request
  // reports that as true.
  EXPECT_TRUE(session->Recognize(noBlocks, nullptr, 0, 0));
  EXPECT_TRUE(CHandPrintedRecognizerSession::Get()->PageStatistics().RememberedPitch == Corv::rational(0));
}

TEST_F(RecognizerSessionTest, SelectParamsTakesTheAlternativesFlagsAndPreparesTheContext) {
  Corv::CPtr<IRecognizerSession> session = CreateSession();
  CHandPrintedRecognizerSession& own = *CHandPrintedRecognizerSession::Get();
  EXPECT_EQ(own.CurrentParamsId(), -1);
  Corv::i32 words = session->AddParams(MakeParams(1, {0x2000002}).get());
  Corv::i32 characters = session->AddParams(MakeParams(2, {0x1000000}).get());
  Corv::i32 none = session->AddParams(MakeParams(3).get());
  // Selecting parameters also prepares their context, hence the space mode checked below. Each
  // selection replaces the flags of the one before, so the word setting is gone after the second
  // call and both are off after the third.
  own.SelectParams(words);
  EXPECT_TRUE(own.WordAlternatives());
  EXPECT_FALSE(own.CharacterAlternatives());
  EXPECT_EQ(own.Pool().GetContext(words).SpaceMode(), CContext::SPACE_MODE_NO_SPACE);
  own.SelectParams(characters);
  EXPECT_FALSE(own.WordAlternatives());
  EXPECT_TRUE(own.CharacterAlternatives());
  own.SelectParams(none);
  EXPECT_FALSE(own.WordAlternatives() || own.CharacterAlternatives());
  EXPECT_EQ(own.CurrentParamsId(), none);
  // An id the pool does not hold is refused and changes nothing.
  EXPECT_EQ(ErrorIdOf([&] { own.SelectParams(99); }), Corv::ERR_BAD_ARGUMENT.Id());
  EXPECT_EQ(own.CurrentParamsId(), none);
  Corv::CArray<CCharacterVariantItem> result;
  EXPECT_EQ(ErrorIdOf([&] { session->RecognizeCharacter(nullptr, 0, 0, 99, 0, result); }),
            Corv::ERR_BAD_ARGUMENT.Id());
}

TEST_F(RecognizerSessionTest, RequestsNarrowThePatternsToTheFieldsGraphemes) {
  Corv::CPtr<IRecognizerSession> session = CreateSession();
  Corv::i32 id = session->AddParams(MakeParams(1).get());
  CGridSet wanted;
  wanted.Include(GraphemeCapitalO);
  wanted.Include(GraphemeOne);
  // The set is placed in the context before the request, since the request reads the contexts to
  // choose the pattern filter. With a single context the union is this set itself.
  CHandPrintedRecognizerSession::Get()->Pool().GetContext(id).RecognizableGraphemes(0) = wanted;
  EXPECT_FALSE(session->Recognize(noBlocks, nullptr, 0, 0));
  EXPECT_TRUE(GetRecognizerPatternsManager()->CurrentFilter().Graphemes() == wanted);
}

} // namespace
