/*
 * Checks the pool that hands out numeric ids for recognizer parameters and keeps the field
 * contexts those parameters share. Each test builds its own pool, feeds it small parameter objects
 * and follows their ids through adding, releasing and reuse. Parameters with equal serialised
 * forms share an id, while contexts are shared on a coarser key. The host doubles are registered
 * around each test because the pool re-creates the objects it is given through the registered
 * creation functions.
 */
#include "Scriptor/Scriptor/RecognizerParamsPool.h"

#include "support/HostDoubles.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using Support::CTestRecognizerParams;

Corv::CPtr<CTestRecognizerParams> MakeParams(Corv::i32 textType, Corv::u16 languageId = 9,
                                             Corv::u32 languageFlags = 0) {
  Corv::CPtr<CTestRecognizerParams> params(new CTestRecognizerParams);
  params->SetTextType(textType);
  params->SetLanguageId(languageId);
  params->TextLanguage().SetFlags(languageFlags);
  return params;
}

// Registered under a name whose objects are not parameters.
class CMisregisteredParams : public CTestRecognizerParams {};
class CNotParams : public Corv::IObject {
public:
  void Serialize(Corv::CArchive& archive) override { archive.Stream(); }
};
// Has the signature the registry expects, so an object of the wrong type can be handed to the pool
// while it re-creates parameters.
Corv::IObject* CreateNotParams() { return new CNotParams; }

class RecognizerParamsPoolTest : public ::testing::Test {
protected:
  void SetUp() override { Support::RegisterHostDoubles(); }
  void TearDown() override { Support::UnregisterHostDoubles(); }
};

TEST_F(RecognizerParamsPoolTest, EqualSerialisedFormsShareOneIdAndOneCount) {
  CRecognizerParamsPool pool;
  Corv::i32 id = pool.AddParams(MakeParams(1).get());
  EXPECT_EQ(id, 1);
  EXPECT_EQ(pool.AddParams(MakeParams(1).get()), 1);
  EXPECT_EQ(pool.ParamsCount(1), 2);
  EXPECT_EQ(pool.AddParams(MakeParams(2).get()), 2);
  // Same text language and language id: one field context for both.
  EXPECT_EQ(pool.ContextIdOf(1), pool.ContextIdOf(2));
  EXPECT_EQ(pool.ContextCount(pool.ContextIdOf(1)), 2);
  // The count goes from 2 to 1, and true says that references remain. The next release brings it
  // to 0, answers false and, without the keep flag, drops the entry at once.
  EXPECT_TRUE(pool.ReleaseParams(1, false));
  EXPECT_FALSE(pool.ReleaseParams(1, false));
  EXPECT_FALSE(pool.HoldsParams(1));
  // The module's copy is its own object, re-created from the blob.
  EXPECT_EQ(pool.GetParams(2).GetTextType(), 2);
}

TEST_F(RecognizerParamsPoolTest, ContextsAreSharedByTextLanguageAndLanguageId) {
  CRecognizerParamsPool pool;
  Corv::i32 a = pool.AddParams(MakeParams(1, 9).get());
  Corv::i32 b = pool.AddParams(MakeParams(2, 10).get());
  Corv::i32 c = pool.AddParams(MakeParams(3, 9, 0x8).get());
  // Language 10 differs from the first entry by its id, and the third differs by its flags alone
  // although its id is 9 again, so three parameters need three contexts.
  EXPECT_EQ(pool.ContextSlotCount(), 3);
  EXPECT_NE(&pool.GetContext(a), &pool.GetContext(b));
  EXPECT_NE(&pool.GetContext(a), &pool.GetContext(c));
  EXPECT_EQ(pool.GetContext(b).Language(), 10);
  EXPECT_EQ(pool.GetContext(c).FieldAlphabet(), 1);
  // The last params entry of a context takes the context with it.
  pool.ReleaseParams(b, false);
  Corv::i32 d = pool.AddParams(MakeParams(4, 11).get());
  // Both the parameter slot and the context slot that b gave up are taken again, yet the context
  // now carries language 11, so nothing of the old one shows through.
  EXPECT_EQ(d, b);
  EXPECT_EQ(pool.ContextIdOf(d), 2);
  EXPECT_EQ(pool.GetContext(d).Language(), 11);
}

TEST_F(RecognizerParamsPoolTest, KeepHoldsTheEntryUntilUnreferencedEntriesAreRemoved) {
  CRecognizerParamsPool pool;
  Corv::i32 id = pool.AddParams(MakeParams(1).get());
  CContext* context = &pool.GetContext(id);
  // With the keep flag the answer is still false, since no reference is left, but the entry stays
  // in its slot with a count of zero.
  EXPECT_FALSE(pool.ReleaseParams(id, true));
  EXPECT_TRUE(pool.HoldsParams(id));
  // Found again before the clean-up: the same id and the same field context.
  EXPECT_EQ(pool.AddParams(MakeParams(1).get()), id);
  EXPECT_EQ(&pool.GetContext(id), context);
  EXPECT_FALSE(pool.ReleaseParams(id, true));
  pool.RemoveUnreferenced();
  EXPECT_FALSE(pool.HoldsParams(id));
  EXPECT_EQ(pool.ContextCount(1), 0);
  // Released ids are reused.
  EXPECT_EQ(pool.AddParams(MakeParams(5).get()), id);
}

TEST_F(RecognizerParamsPoolTest, IdsThePoolDoesNotHold) {
  CRecognizerParamsPool pool;
  Corv::i32 id = pool.AddParams(MakeParams(1).get());
  pool.ReleaseParams(id, true);
  // The source name and line number that the internal check reports. A change in the checked
  // source that moves this line has to be followed here.
  const std::pair<std::string, int> slotError("Scriptor/Scriptor/SessionObjectsPool", 132);
  // The first id is still held but has no references left, so releasing it once more is refused
  // just like ids that were never given out.
  for (Corv::i32 bad : {id, 0, -1, 7})
    EXPECT_EQ(Support::InternalErrorOf([&] { pool.ReleaseParams(bad, false); }), slotError) << bad;
  pool.RemoveUnreferenced();
  // After the clean-up the first id is gone as well. Looking up a bad id raises a bad argument
  // error, unlike releasing one, which trips an internal check.
  for (Corv::i32 bad : {id, 0, 2, -5}) {
    try {
      pool.GetParams(bad);
      ADD_FAILURE() << bad;
    } catch (Corv::CException* e) {
      auto* error = dynamic_cast<Corv::CErrorException*>(e);
      EXPECT_TRUE(error != nullptr && error->ErrorId() == Corv::ERR_BAD_ARGUMENT.Id()) << bad;
      // Framework exceptions are thrown as pointers, so the handler that ends them must delete
      // them.
      e->Delete();
    }
  }
}

TEST_F(RecognizerParamsPoolTest, ARecreatedObjectMustBeParameters) {
  // Ties the type to a name whose creation function makes a CNotParams. The pool stores the object
  // under that name, gets the wrong type back when it re-creates it, and must fail without leaving
  // a slot.
  Corv::RegisterCreateObjectFunction(CreateNotParams, typeid(CMisregisteredParams), "Test.Misregistered");
  CRecognizerParamsPool pool;
  Corv::CPtr<CMisregisteredParams> params(new CMisregisteredParams);
  EXPECT_EQ(Support::InternalErrorOf([&] { pool.AddParams(params.get()); }),
            std::make_pair(std::string("CorvelKit/inc/Errors"), 140));
  EXPECT_EQ(pool.ParamsSlotCount(), 0);
  Corv::UnregisterCreateObjectFunction("Test.Misregistered");
}

TEST_F(RecognizerParamsPoolTest, UnitesTheGraphemesOfEveryContext) {
  CRecognizerParamsPool pool;
  Corv::i32 a = pool.AddParams(MakeParams(1, 9).get());
  Corv::i32 b = pool.AddParams(MakeParams(2, 10).get());
  // The graphemes go to different indexes of different contexts, so the union has to cover both
  // directions. After ReleaseAll it is empty, and ids start from 1 again.
  pool.GetContext(a).RecognizableGraphemes(0).Include(GraphemeCapitalO);
  pool.GetContext(b).RecognizableGraphemes(1).Include(GraphemeOne);
  CGridSet expected;
  expected.Include(GraphemeCapitalO);
  expected.Include(GraphemeOne);
  EXPECT_TRUE(pool.UniteGraphemeSets() == expected);
  pool.ReleaseAll();
  EXPECT_TRUE(pool.UniteGraphemeSets().IsEmpty());
  EXPECT_EQ(pool.AddParams(MakeParams(3).get()), 1);
}

} // namespace
