/*
 * Checks that an object's serialised state can be kept as a blob, compared with other blobs and
 * turned into new objects. The fixture registers a creation function and a name for each test
 * class before a test and removes them afterwards, and the blob reports that registered name as
 * its class.
 */
#include "Shared/UnSup/ObjectAsBlob.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parameters object: a number and a byte payload.
class CTestParams : public Corv::IObject {
public:
  // One path serves both directions: when storing, n carries the payload size out and the resize
  // changes nothing; when loading, n is replaced by the stored count, and the resize makes room
  // before Read fills it.
  void Serialize(Corv::CArchive& archive) override {
    archive.Serialize(Number);
    Corv::i32 n = static_cast<Corv::i32>(Payload.size());
    archive.SerializeCount(n);
    Payload.resize(static_cast<std::size_t>(n));
    if (archive.IsLoading())
      archive.Read(Payload.data(), Payload.size());
    else
      archive.Write(Payload.data(), Payload.size());
  }
  Corv::i32 Number = 0;
  std::vector<Corv::u8> Payload;
};

// The same state under another class name.
class COtherParams : public CTestParams {};

// Writes nothing at all.
class CSilentObject : public Corv::IObject {
public:
  // Static, because CreateObject loads the new object before the test can get hold of it.
  static int Loads;
  void Serialize(Corv::CArchive& archive) override {
    if (archive.IsLoading()) ++Loads;
  }
};
int CSilentObject::Loads = 0;

template <class T> Corv::IObject* Create() { return new T; }

class ObjectAsBlob : public ::testing::Test {
protected:
  void SetUp() override {
    Corv::RegisterCreateObjectFunction(Create<CTestParams>, typeid(CTestParams), "Test.Params");
    Corv::RegisterCreateObjectFunction(Create<COtherParams>, typeid(COtherParams), "Test.OtherParams");
    Corv::RegisterCreateObjectFunction(Create<CSilentObject>, typeid(CSilentObject), "Test.Silent");
  }
  void TearDown() override {
    Corv::UnregisterCreateObjectFunction("Test.Silent");
    Corv::UnregisterCreateObjectFunction("Test.OtherParams");
    Corv::UnregisterCreateObjectFunction("Test.Params");
  }
};

template <class T = CTestParams> Corv::CPtr<T> Params(Corv::i32 number, std::size_t payload) {
  Corv::CPtr<T> p(new T);
  p->Number = number;
  // The cast keeps the low eight bits, so the pattern wraps: i = 37 gives 259, stored as 3.
  for (std::size_t i = 0; i < payload; ++i) p->Payload.push_back(static_cast<Corv::u8>(i * 7));
  return p;
}

TEST_F(ObjectAsBlob, EqualStateGivesEqualBlobs) {
  const CObjectAsBlob a(Params(42, 10).get());
  const CObjectAsBlob b(Params(42, 10).get());
  EXPECT_EQ(a.GetClassName(), u"Test.Params");
  // Four bytes of Number, four of the count and ten of payload make 18.
  EXPECT_EQ(a.GetLength(), 4 + 4 + 10);
  EXPECT_TRUE(a == b);

  EXPECT_FALSE(a == CObjectAsBlob(Params(43, 10).get()));                // one byte differs
  EXPECT_FALSE(a == CObjectAsBlob(Params(42, 11).get()));                // another length
  // COtherParams inherits Serialize, so its bytes are the same and the class name alone makes the
  // blobs differ.
  EXPECT_FALSE(a == CObjectAsBlob(Params<COtherParams>(42, 10).get()));  // another class

  const CObjectAsBlob copy = a;
  EXPECT_TRUE(copy == a);
}

TEST_F(ObjectAsBlob, CreateObjectRestoresALargeState) {
  Corv::CPtr<CTestParams> original = Params(-5, 5000);
  const CObjectAsBlob blob(original.get());
  EXPECT_EQ(blob.GetLength(), 4 + 4 + 5000);

  Corv::CPtr<Corv::IObject> first = blob.CreateObject();
  Corv::CPtr<Corv::IObject> second = blob.CreateObject();
  EXPECT_NE(first.get(), second.get());
  auto* restored = dynamic_cast<CTestParams*>(first.get());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->Number, -5);
  EXPECT_EQ(restored->Payload, original->Payload);
  EXPECT_TRUE(CObjectAsBlob(restored) == blob);
  // Two objects were made from the blob and its length is unchanged: reading does not use it up.
  EXPECT_EQ(blob.GetLength(), 4 + 4 + 5000);
}

TEST_F(ObjectAsBlob, EmptyState) {
  Corv::CPtr<CSilentObject> silent(new CSilentObject);
  const CObjectAsBlob blob(silent.get());
  EXPECT_EQ(blob.GetLength(), 0);
  EXPECT_EQ(blob.GetBuffer(), nullptr);
  CSilentObject::Loads = 0;
  Corv::CPtr<Corv::IObject> made = blob.CreateObject();
  EXPECT_NE(dynamic_cast<CSilentObject*>(made.get()), nullptr);
  // Serialize must run once even though there are no bytes to load.
  EXPECT_EQ(CSilentObject::Loads, 1);
}

TEST_F(ObjectAsBlob, Errors) {
  Support::ExpectInternalError([&] { CObjectAsBlob blob(nullptr); });

  CBlobBytes bytes;
  CFastArrayMemFile file(bytes, CFastArrayMemFile::ForWriting);
  unsigned char foreign[16];
  // The size passed is the array's own, so the pointer is what does not belong to the file.
  Support::ExpectInternalError(
      [&] { file.GrowBuffer(foreign, static_cast<std::size_t>(bytes.GetSize()), 8192); }, "UnSup\\ObjectAsBlob");
}

} // namespace
