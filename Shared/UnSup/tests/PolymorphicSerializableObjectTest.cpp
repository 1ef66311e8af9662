/*
 * Tests the records of objects written by class name: sharing inside a session, repetition without
 * one, refusal of malformed input and internal errors on misuse. Store and Load make round trips
 * through memory, while NodeThen and BackReference put records together by hand, so that a test
 * can hold input the writer would not produce. The fixture registers both classes for each test
 * and resets the load counter that shows how often a node's content was really read.
 */
#include "Shared/UnSup/PolymorphicSerializableObject.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <vector>

using Support::ExpectInternalError;

namespace {

using Corv::CArchive;
using Corv::CMemoryFile;
using Corv::CPtr;

// A node with a value and polymorphic children.
class CTestNode : public CPolymorphicSerializableObject {
public:
  static CSerializableClassInfoInstance<CTestNode> ClassInfo;
  // Counts node bodies read from an archive; a back-reference adds nothing, which is how the tests
  // tell sharing from copying.
  static int Loads;

  // Writes the value, the child count and then the children, each as a record of its own. Loading
  // appends to Children, so it expects a fresh object, and it recurses through
  // ReadPolymorphicObject, one nesting level per generation.
  void Serialize(CArchive& archive) override {
    archive.Serialize(Value);
    Corv::i32 count = static_cast<Corv::i32>(Children.size());
    archive.SerializeCount(count);
    if (archive.IsLoading()) {
      ++Loads;
      for (Corv::i32 i = 0; i < count; ++i) Children.emplace_back(ReadPolymorphicObject(archive));
    } else {
      for (const auto& child : Children) WritePolymorphicObject(archive, child.get());
    }
  }
  const CSerializableClassInfo& GetClassInfo() const override { return ClassInfo; }

  Corv::i32 Value = 0;
  std::vector<CPtr<CPolymorphicSerializableObject>> Children;
};
CSerializableClassInfoInstance<CTestNode> CTestNode::ClassInfo{u"TestNode"};
int CTestNode::Loads = 0;

// Unrelated to CTestNode, so it serves as the wrong expected class for a node record.
class CTestLeaf : public CPolymorphicSerializableObject {
public:
  static CSerializableClassInfoInstance<CTestLeaf> ClassInfo;
  void Serialize(CArchive& archive) override { archive.Serialize(Value); }
  const CSerializableClassInfo& GetClassInfo() const override { return ClassInfo; }
  Corv::i32 Value = 0;
};
CSerializableClassInfoInstance<CTestLeaf> CTestLeaf::ClassInfo{u"TestLeaf"};

class PolymorphicSerialization : public ::testing::Test {
protected:
  // The order matters to the ClassList test: records link in at the head, so the leaf, registered
  // last, comes first.
  void SetUp() override {
    CTestNode::ClassInfo.Register();
    CTestLeaf::ClassInfo.Register();
    CTestNode::Loads = 0;
  }
  // The class list is process-wide and refuses a second registration, so a record left in it would
  // make the next SetUp fail.
  void TearDown() override {
    CTestLeaf::ClassInfo.Unregister();
    CTestNode::ClassInfo.Unregister();
  }
};

CPtr<CTestNode> Node(Corv::i32 value) {
  CPtr<CTestNode> n(new CTestNode);
  n->Value = value;
  return n;
}

// The bytes of writing objects, inside a session or not.
template <class F> std::vector<Corv::u8> Store(bool session, F write) {
  CMemoryFile file;
  {
    CArchive archive(file, CArchive::Store);
    if (session) {
      // Declared after the archive, the guard closes the session while the archive still exists.
      CSharedObjectsSession guard(archive);
      write(archive);
    } else {
      write(archive);
    }
  }
  return file.Detach();
}

// Reads count objects of a byte stream inside one session and gives each
// reader a reference.
std::vector<CPtr<CPolymorphicSerializableObject>> Load(const std::vector<Corv::u8>& bytes, int count) {
  CMemoryFile file(bytes);
  CArchive archive(file, CArchive::Load);
  CSharedObjectsSession session(archive);
  // These counted references keep the objects alive after the session drops its own at the return.
  // When a read throws, unwinding closes the session too, so a later Load can open another.
  std::vector<CPtr<CPolymorphicSerializableObject>> objects;
  for (int i = 0; i < count; ++i) objects.emplace_back(ReadPolymorphicObject(archive));
  return objects;
}

template <class F> void ExpectBadArchive(F f) {
  try {
    f();
    ADD_FAILURE() << "no bad-archive error";
  } catch (Corv::CErrorException* e) {
    EXPECT_EQ(e->ErrorId(), "ERR_BAD_ARCHIVE");
    e->Delete();
  }
}

constexpr const char* kSource = "UnSup\\PolymorphicSerializableObject";

// A full TestNode record without children, then raw words.
std::vector<Corv::u8> NodeThen(std::initializer_list<Corv::i32> words, const char16_t* name = u"TestNode") {
  CMemoryFile file;
  {
    CArchive archive(file, CArchive::Store);
    // Same layout as a CTestNode record: name, Value 7, no children. Another name changes just the
    // class looked up, not the body.
    archive.WriteUnicodeString(name);
    archive.WriteValue<Corv::i32>(7);
    archive.WriteCount(0);
    for (Corv::i32 w : words) archive.WriteValue(w);
  }
  return file.Detach();
}

// Takes the index as it is, so that values such as -1 can be tried.
std::vector<Corv::u8> BackReference(Corv::i32 index) {
  CMemoryFile file;
  {
    CArchive archive(file, CArchive::Store);
    archive.WriteString(Corv::CString());
    archive.WriteValue(index);
  }
  return file.Detach();
}

std::vector<Corv::u8> Concat(std::vector<Corv::u8> a, const std::vector<Corv::u8>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(PolymorphicSerialization, SharedObjectIsWrittenOnceAndReadAsOne) {
  CPtr<CTestNode> shared = Node(5);
  CPtr<CTestNode> root = Node(1);
  root->Children = {shared, shared};
  const auto bytes = Store(true, [&](CArchive& a) {
    WritePolymorphicObject(a, root.get());
    WritePolymorphicObject(a, shared.get());
  });
  // Root (index 0), its first child in full (index 1), then back-references to 1.
  const auto tail = Concat(BackReference(1), BackReference(1));
  ASSERT_GT(bytes.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size())));

  const auto objects = Load(bytes, 2);
  auto* readRoot = dynamic_cast<CTestNode*>(objects[0].get());
  ASSERT_NE(readRoot, nullptr);
  ASSERT_EQ(readRoot->Children.size(), 2u);
  EXPECT_EQ(readRoot->Children[0], readRoot->Children[1]);
  EXPECT_EQ(readRoot->Children[0], objects[1]);
  EXPECT_EQ(dynamic_cast<CTestNode*>(objects[1].get())->Value, 5);
  // Four records are read (root, two children, the second top-level object), but only two of them
  // have a body.
  EXPECT_EQ(CTestNode::Loads, 2);
}

TEST_F(PolymorphicSerialization, WithoutSessionEveryOccurrenceIsFull) {
  CPtr<CTestNode> n = Node(3);
  const auto bytes = Store(false, [&](CArchive& a) {
    WritePolymorphicObject(a, n.get());
    WritePolymorphicObject(a, n.get());
  });
  const auto objects = Load(bytes, 2);
  // Load does open a session, yet two full records still give two objects: sharing comes from
  // back-references, not from equal content.
  EXPECT_NE(objects[0], objects[1]);
  EXPECT_EQ(CTestNode::Loads, 2);
}

TEST_F(PolymorphicSerialization, BadRecordsAreBadArchives) {
  std::vector<Corv::u8> truncated = NodeThen({});
  // The child count is the last field, so the cut falls in it.
  truncated.resize(truncated.size() - 2);
  const struct {
    const char* what;
    std::vector<Corv::u8> bytes;
    int objects;
  } cases[] = {
      {"unknown class", NodeThen({}, u"NoSuchClass"), 1},
      {"name of another case", NodeThen({}, u"testnode"), 1},
      {"index -1", Concat(NodeThen({}), BackReference(-1)), 2},
      {"index n", Concat(NodeThen({}), BackReference(1)), 2},
      {"index in an empty table", BackReference(0), 1},
      {"truncated", truncated, 1},
  };
  // In the two-object cases a good node is read first and takes index 0. The table then has one
  // entry, so -1 lies just below its range and 1 just past it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectBadArchive([&] { Load(c.bytes, c.objects); });
    // A new session reads well-formed input again.
    const auto objects = Load(NodeThen({}), 1);
    // Getting 7 here shows that the failed read left no session open and no stale table behind.
    EXPECT_EQ(dynamic_cast<CTestNode*>(objects[0].get())->Value, 7);
  }
}

TEST_F(PolymorphicSerialization, CyclesAndDeepNestingAreBadArchives) {
  // A node whose child is a back-reference to itself.
  CMemoryFile cyclic;
  {
    CArchive a(cyclic, CArchive::Store);
    a.WriteUnicodeString(u"TestNode");
    a.WriteValue<Corv::i32>(1);
    a.WriteCount(1);
    a.WriteString(Corv::CString());
    a.WriteValue<Corv::i32>(0);
  }
  // The node has index 0 but is still loading when its child refers to it, so the reader must
  // refuse instead of handing out a half-read object.
  ExpectBadArchive([&] { Load(cyclic.Bytes(), 1); });

  // Builds nested nodes in a flat loop: a child's record directly follows its parent's count, so a
  // depth of 3 needs just the counts 1, 1, 0. No recursion is needed to write even 10000 levels.
  auto chain = [](int depth) {
    CMemoryFile file;
    {
      CArchive a(file, CArchive::Store);
      for (int d = 0; d < depth; ++d) {
        a.WriteUnicodeString(u"TestNode");
        a.WriteValue<Corv::i32>(d);
        a.WriteCount(d + 1 < depth ? 1 : 0);
      }
    }
    return file.Detach();
  };
  // The limit is inclusive: 256 nested nodes load, 257 do not.
  EXPECT_NO_THROW(Load(chain(MaxPolymorphicNesting), 1));
  ExpectBadArchive([&] { Load(chain(MaxPolymorphicNesting + 1), 1); });
  ExpectBadArchive([&] { Load(chain(10000), 1); });
}

TEST_F(PolymorphicSerialization, ExpectedClassIsCheckedBeforeLoading) {
  {
    CMemoryFile file(NodeThen({}));
    CArchive archive(file, CArchive::Load);
    CSharedObjectsSession session(archive);
    ExpectBadArchive([&] { ReadPolymorphicObject<CTestLeaf>(archive); });
    // The record is well formed, so zero loads shows that the class was refused before Serialize
    // ran. The enclosing block ends this session, because the next one could not open otherwise.
    EXPECT_EQ(CTestNode::Loads, 0);
  }

  CMemoryFile good(NodeThen({}));
  CArchive goodArchive(good, CArchive::Load);
  CSharedObjectsSession goodSession(goodArchive);
  CPtr<CTestNode> node(ReadPolymorphicObject<CTestNode>(goodArchive));
  EXPECT_EQ(node->Value, 7);
}

TEST_F(PolymorphicSerialization, MisuseIsAnInternalError) {
  CMemoryFile file;
  CArchive archive(file, CArchive::Store);
  ExpectInternalError([&] { WritePolymorphicObject(archive, nullptr); }, kSource);
  {
    CSharedObjectsSession session(archive);
    ExpectInternalError([&] { CSharedObjectsSession second(archive); }, kSource);
    // One session in the process: no second one on another archive, and no
    // other archive is read or written while it is open.
    CMemoryFile otherFile(NodeThen({}));
    // This archive holds a valid node record, so the errors below come from the open session and
    // not from the bytes.
    CArchive other(otherFile, CArchive::Load);
    ExpectInternalError([&] { CSharedObjectsSession second(other); }, kSource);
    ExpectInternalError([&] { ReadPolymorphicObject(other); }, kSource);
    CMemoryFile otherOut;
    CArchive otherStore(otherOut, CArchive::Store);
    CPtr<CTestNode> plain = Node(2);
    ExpectInternalError([&] { WritePolymorphicObject(otherStore, plain.get()); }, kSource);
    // An object that contains itself.
    CPtr<CTestNode> loop = Node(1);
    // The node now holds a counted reference to itself. Clearing Children afterwards breaks that
    // loop; without it the count would not reach zero and the node would leak.
    loop->Children.push_back(loop);
    ExpectInternalError([&] { WritePolymorphicObject(archive, loop.get()); }, kSource);
    loop->Children.clear();
  }
  // After the session closed, another one opens.
  CSharedObjectsSession again(archive);
  // SetUp has already linked this record, so registering it again must be refused.
  ExpectInternalError([] { CTestNode::ClassInfo.Register(); }, kSource);
}

TEST_F(PolymorphicSerialization, ClassList) {
  EXPECT_EQ(CSerializableClassInfo::Find(u"TestNode"), &CTestNode::ClassInfo);
  EXPECT_EQ(CSerializableClassInfo::Find(u"TestLeaf"), &CTestLeaf::ClassInfo);
  // A common prefix of both registered names must not match either.
  EXPECT_EQ(CSerializableClassInfo::Find(u"Test"), nullptr);
  // Registered last, listed first.
  EXPECT_EQ(CSerializableClassInfo::GetFirst(), &CTestLeaf::ClassInfo);
  EXPECT_EQ(CTestLeaf::ClassInfo.GetNext(), &CTestNode::ClassInfo);
}

} // namespace
