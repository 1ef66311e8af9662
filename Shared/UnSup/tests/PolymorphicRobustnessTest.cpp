// Archives of objects written by class name are outside input: a valid
// archive of shared objects is corrupted with fixed seeds (cut, bits flipped,
// words overwritten with huge or negative values, words inserted, pieces
// copied elsewhere) and read back. Every read must end with objects or with a
// framework error; the sanitizer build checks memory and leaks.
#include "Shared/UnSup/ObjectAsBlob.h"
#include "Shared/UnSup/PolymorphicSerializableObject.h"
#include "support/ArchiveMutator.h"
#include "support/UnsizedStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Corv::CArchive;
using Corv::CMemoryFile;
using Corv::CPtr;

class CRobustLeaf : public CPolymorphicSerializableObject {
public:
  static CSerializableClassInfoInstance<CRobustLeaf> ClassInfo;
  void Serialize(CArchive& archive) override {
    archive.Serialize(Value);
    archive.Serialize(Name);
  }
  const CSerializableClassInfo& GetClassInfo() const override { return ClassInfo; }
  Corv::i32 Value = 0;
  Corv::CUnicodeString Name;
};
CSerializableClassInfoInstance<CRobustLeaf> CRobustLeaf::ClassInfo{u"RobustLeaf"};

// A versioned node: a flag, a text, a small number, one leaf that must be a
// leaf and any number of children of any class.
class CRobustNode : public CPolymorphicSerializableObject {
public:
  static CSerializableClassInfoInstance<CRobustNode> ClassInfo;
  void Serialize(CArchive& archive) override {
    archive.SerializeVersion(2);
    archive.Serialize(Flag);
    archive.Serialize(Text);
    if (archive.IsLoading()) {
      Small = archive.ReadSmall();
      Leaf = ReadPolymorphicObject<CRobustLeaf>(archive);
      Corv::i32 count = archive.ReadCount(4);
      for (Corv::i32 i = 0; i < count; ++i) Children.emplace_back(ReadPolymorphicObject(archive));
    } else {
      archive.WriteSmall(Small);
      WritePolymorphicObject(archive, Leaf.get());
      archive.WriteCount(static_cast<Corv::i32>(Children.size()));
      for (const auto& child : Children) WritePolymorphicObject(archive, child.get());
    }
  }
  const CSerializableClassInfo& GetClassInfo() const override { return ClassInfo; }

  bool Flag = false;
  Corv::CString Text;
  Corv::u32 Small = 0;
  CPtr<CRobustLeaf> Leaf;
  std::vector<CPtr<CPolymorphicSerializableObject>> Children;
};
CSerializableClassInfoInstance<CRobustNode> CRobustNode::ClassInfo{u"RobustNode"};

CPtr<CRobustLeaf> Leaf(Corv::i32 value) {
  CPtr<CRobustLeaf> leaf(new CRobustLeaf);
  leaf->Value = value;
  leaf->Name = u"лист";
  return leaf;
}

CPtr<CRobustNode> Node(const char* text, Corv::u32 small, CPtr<CRobustLeaf> leaf) {
  CPtr<CRobustNode> node(new CRobustNode);
  node->Flag = small % 2 == 1;
  node->Text = text;
  node->Small = small;
  node->Leaf = std::move(leaf);
  return node;
}

// Two roots sharing a leaf and a subtree; nested three deep.
std::vector<Corv::u8> StoreGraph() {
  CPtr<CRobustLeaf> shared = Leaf(5);
  CPtr<CRobustNode> inner = Node("inner", 300, shared);
  inner->Children = {Leaf(6), shared};
  CPtr<CRobustNode> middle = Node("middle", 7, Leaf(8));
  middle->Children = {inner, inner, Leaf(9)};
  CPtr<CRobustNode> root = Node("root", 1, shared);
  root->Children = {middle, inner};
  CPtr<CRobustNode> second = Node("second", 70000, shared);
  second->Children = {middle};

  CMemoryFile file;
  {
    CArchive archive(file, CArchive::Store);
    CSharedObjectsSession session(archive);
    WritePolymorphicObject(archive, root.get());
    WritePolymorphicObject(archive, second.get());
  }
  return file.Detach();
}

class PolymorphicRobustness : public ::testing::Test {
protected:
  void SetUp() override {
    CRobustLeaf::ClassInfo.Register();
    CRobustNode::ClassInfo.Register();
  }
  void TearDown() override {
    CRobustNode::ClassInfo.Unregister();
    CRobustLeaf::ClassInfo.Unregister();
  }
};

// Reads the two roots, inside a session or not, over memory or over a stream
// that cannot tell what is left; false on a framework error.
bool LoadGraph(const std::vector<Corv::u8>& bytes, bool session, std::vector<CPtr<CPolymorphicSerializableObject>>& roots,
               bool unsized = false) {
  try {
    CMemoryFile file(bytes);
    Support::CUnsizedStream stream(bytes);
    CArchive archive(unsized ? static_cast<Corv::IByteStream&>(stream) : file, CArchive::Load);
    auto read = [&] {
      roots.emplace_back(ReadPolymorphicObject<CRobustNode>(archive));
      roots.emplace_back(ReadPolymorphicObject(archive));
    };
    if (session) {
      CSharedObjectsSession guard(archive);
      read();
    } else {
      read();
    }
    return true;
  } catch (Corv::CException* e) {
    e->Delete();
    return false;
  }
}

TEST_F(PolymorphicRobustness, CorruptedArchivesGiveObjectsOrBadArchiveErrors) {
  const std::vector<Corv::u8> stored = StoreGraph();
  {
    std::vector<CPtr<CPolymorphicSerializableObject>> roots;
    ASSERT_TRUE(LoadGraph(stored, true, roots));
    auto* root = dynamic_cast<CRobustNode*>(roots[0].get());
    auto* second = dynamic_cast<CRobustNode*>(roots[1].get());
    ASSERT_TRUE(root && second);
    EXPECT_EQ(second->Small, 70000u);
    EXPECT_EQ(root->Leaf, second->Leaf);
    EXPECT_EQ(root->Children[0], second->Children[0]);
  }

  Support::CArchiveMutator mutator(7);
  int refused = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::vector<Corv::u8> bytes = mutator.Mutate(stored);
    std::vector<CPtr<CPolymorphicSerializableObject>> roots;
    try {
      if (!LoadGraph(bytes, i % 4 != 0, roots, i % 3 == 0)) ++refused;
    } catch (...) {
      FAIL() << "foreign exception in case " << i;
    }
    // What was read is whole: every node has its leaf.
    for (const auto& object : roots) {
      if (auto* node = dynamic_cast<CRobustNode*>(object.get())) {
        ASSERT_TRUE(node->Leaf) << "case " << i;
      }
    }
  }
  EXPECT_GT(refused, 2000);
  // No session stays open after the failures.
  std::vector<CPtr<CPolymorphicSerializableObject>> roots;
  EXPECT_TRUE(LoadGraph(stored, true, roots));
}

// A blob's bytes read back through the blob's memory file.
TEST(ObjectBlobRobustness, CorruptedBlobBytesReadOrRaiseBadArchive) {
  CBlobBytes stored;
  {
    CFastArrayMemFile file(stored, CFastArrayMemFile::ForWriting);
    CArchive archive(file, CArchive::Store);
    archive.WriteString("parameters");
    archive.WriteUnicodeString(u"параметры");
    archive.WriteCount(3);
    for (Corv::i32 v : {1, -2, 3}) archive.WriteValue(v);
    archive.WriteSmall(1000);
  }
  std::vector<Corv::u8> base(stored.Data(), stored.Data() + stored.GetSize());
  Support::CArchiveMutator mutator(9);
  for (int i = 0; i < 3000; ++i) {
    const std::vector<Corv::u8> bytes = mutator.Mutate(base);
    CBlobBytes blob;
    blob.SetSize(static_cast<int>(bytes.size()));
    if (!bytes.empty()) std::memcpy(blob.Data(), bytes.data(), bytes.size());
    try {
      CFastArrayMemFile file(blob, CFastArrayMemFile::ForReading);
      CArchive archive(file, CArchive::Load);
      Corv::CString text = archive.ReadString();
      Corv::CUnicodeString wide = archive.ReadUnicodeString();
      std::vector<Corv::i32> values(static_cast<std::size_t>(archive.ReadCount(4)));
      for (Corv::i32& v : values) v = archive.ReadValue<Corv::i32>();
      archive.ReadSmall();
      EXPECT_LE(text.size() + 2 * wide.size() + 4 * values.size(), bytes.size()) << "case " << i;
    } catch (Corv::CErrorException* e) {
      EXPECT_EQ(e->ErrorId(), "ERR_BAD_ARCHIVE") << "case " << i;
      e->Delete();
    } catch (...) {
      FAIL() << "foreign exception in case " << i;
    }
  }
}

} // namespace
