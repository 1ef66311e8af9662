/*
 * Exercises the object model: creation by registered name, casts between interfaces, reference
 * counting through CPtr, and the internal errors for misuse. A creation function is registered
 * under a name, CreateObject looks it up and casts the result to the wanted interface, and CPtr
 * releases it. The counter of living squares shows whether the counts balance, so a test must drop
 * its pointers before the counter is checked.
 */
#include "corvel/Archive.h"
#include "corvel/Object.h"
#include "corvel/Testing.h"

#include <gtest/gtest.h>

using namespace Corv;

namespace {

// The virtual base matters: an object with two interfaces then holds one IObject and one reference
// count. With plain inheritance CSquare would have two, and its conversion to IObject would be
// ambiguous.
class IShape : virtual public IObject {
public:
  virtual int Corners() const = 0;
};
class IColour : virtual public IObject {
public:
  virtual int Rgb() const = 0;
};

int alive = 0;

class CSquare : public IShape, public IColour {
public:
  CSquare() { ++alive; }
  ~CSquare() override { --alive; }
  int Corners() const override { return 4; }
  int Rgb() const override { return 0xFF0000; }
};

class CPlain : public IObject {};
class CUnlisted : public IObject {};

IObject* CreateSquare() { return new CSquare; }
IObject* CreatePlain() { return new CPlain; }

class CorvelRegistered : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterCreateObjectFunction(CreateSquare, typeid(CSquare), "Test.Square");
    RegisterCreateObjectFunction(CreatePlain, typeid(CPlain), "Test.Plain");
  }
  // One test has already unregistered Test.Square when this runs, so unregistering an absent name
  // must do no harm. Test bodies have ended by now, so a square still alive is a leak.
  void TearDown() override {
    UnregisterCreateObjectFunction("Test.Square");
    UnregisterCreateObjectFunction("Test.Plain");
    EXPECT_EQ(alive, 0);
  }
};

template <class F> CInternalError* CatchInternal(F&& f) {
  try {
    f();
  } catch (CException* e) {
    if (auto* internal = dynamic_cast<CInternalError*>(e)) return internal;
    ADD_FAILURE() << "unexpected: " << e->GetErrorText().ToUtf8();
    e->Delete();
    return nullptr;
  }
  ADD_FAILURE() << "no internal error";
  return nullptr;
}

} // namespace

TEST_F(CorvelRegistered, CreatesByNameAndCastsToTheInterface) {
  CPtr<IShape> shape = CreateObject<IShape>("Test.Square");
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Corners(), 4);
  EXPECT_EQ(shape->RefCount(), 1);
  // A cast across to a sibling interface, which goes through the dynamic type of the object
  // because IShape and IColour are unrelated.
  CPtr<IColour> colour = QueryInterface<IColour>(shape.get());
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->Rgb(), 0xFF0000);
  EXPECT_EQ(shape->RefCount(), 2); // one count for the object, whatever the interface
  // An interface that the object lacks gives null here, whereas CreateObject raises an internal
  // error for it. The temporary pointer keeps the object alive until the end of the full
  // expression.
  EXPECT_FALSE(QueryInterface<IShape>(CreateObject<IObject>("Test.Plain").get()));
  EXPECT_TRUE(IsObjectRegistered("Test.Square"));
  EXPECT_EQ(GetObjectClassName(shape.get()), CUnicodeString(u"Test.Square"));
  CUnlisted unregistered;
  EXPECT_EQ(GetObjectClassName(&unregistered), CUnicodeString());
}

TEST_F(CorvelRegistered, UnknownClassIsAnError) {
  try {
    DoCreateObject("Test.Nothing");
    ADD_FAILURE() << "created";
  } catch (CException* e) {
    auto* error = dynamic_cast<CErrorException*>(e);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorId(), "ERR_UNKNOWN_CLASS");
    EXPECT_EQ(error->Args().at(0), CUnicodeString(u"Test.Nothing"));
    e->Delete();
  }
  UnregisterCreateObjectFunction("Test.Square");
  EXPECT_FALSE(IsObjectRegistered("Test.Square"));
}

TEST_F(CorvelRegistered, FailedCastIsInternalErrorAndReleasesTheObject) {
  CInternalError* error = CatchInternal([] { CreateObject<IShape>("Test.Plain"); });
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->Source(), "CorvelKit/src/objects");
  EXPECT_EQ(error->Line(), 112);
  error->Delete();
  EXPECT_EQ(Testing::LastInternalErrorSource(), "CorvelKit/src/objects");
  EXPECT_EQ(Testing::LastInternalErrorLine(), 112);
}

TEST_F(CorvelRegistered, DuplicateRegistrationIsInternalError) {
  CInternalError* error =
      CatchInternal([] { RegisterCreateObjectFunction(CreatePlain, typeid(CPlain), "Test.Square"); });
  ASSERT_NE(error, nullptr);
  error->Delete();
  CPtr<IShape> stillSquare = CreateObject<IShape>("Test.Square"); // the first stays
  EXPECT_EQ(stillSquare->Corners(), 4);
}

TEST(CorvelCPtr, CountsAndDeletesAtTheLastRelease) {
  CPtr<IShape> a(new CSquare);
  EXPECT_EQ(alive, 1);
  {
    CPtr<IShape> b = a;
    CPtr<IShape> c;
    c = b;
    EXPECT_EQ(a->RefCount(), 3);
    // A move hands the count over: a, b and d hold 3 in total and c is empty. The converting copy
    // makes it 4, and leaving the block brings it back to 1.
    CPtr<IShape> d = std::move(c);
    EXPECT_FALSE(c);
    EXPECT_EQ(a->RefCount(), 3);
    CPtr<IObject> base = a; // converting copy
    EXPECT_EQ(a->RefCount(), 4);
  }
  EXPECT_EQ(a->RefCount(), 1);
  a = a; // self-assignment keeps the object
  EXPECT_EQ(alive, 1);
  // Detach empties the pointer without releasing, so the remaining count passes to raw and must be
  // released by hand.
  IShape* raw = a.Detach();
  EXPECT_EQ(alive, 1);
  raw->Release();
  EXPECT_EQ(alive, 0);
  a = nullptr;
}

TEST(CorvelIObject, DefaultSerializeIsInternalError) {
  CPlain plain;
  CMemoryFile file;
  CArchive archive(file, CArchive::Store);
  CInternalError* error = CatchInternal([&] { plain.Serialize(archive); });
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->Source(), "CorvelKit/src/objects");
  error->Delete();
}
