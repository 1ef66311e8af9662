// Structural descriptions are outside input: a valid description with shared
// elements and classes is corrupted with fixed seeds and read back. Every
// read ends with a description or a framework error, and whatever loads can
// be unfolded and searched; the sanitizer build checks memory and leaks.
#include "Shared/StructAnalyzer/StructDescription.h"
#include "support/AnalyzerDoubles.h"
#include "support/ArchiveMutator.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Support;
using Corv::CArchive;
using Corv::CMemoryFile;
using Corv::CPtr;

namespace {

std::vector<Corv::u8> StoreDescription() {
  CPtr<CElement> a = MakeLeaf(u"a", {0.9, 0.5}, 0.8);
  CPtr<CElement> b = MakeLeaf(u"b", {0.7}, 0.9, true);
  CPtr<CElement> inner = MakeSequence(u"inner", {a, b});
  CPtr<CElement> root = MakeSequence(u"root", {inner, a, inner, MakeLeaf(u"c", {0.6, 0.4, 0.2})});
  CStructDescription description;
  description.SetRootElement(root.get());
  description.GetFirstProgram().AppendWord(1);
  CMemoryFile file;
  {
    CArchive ar(file, CArchive::Store);
    CSharedObjectsSession session(ar);
    description.Serialize(ar);
  }
  return file.Detach();
}

} // namespace

TEST(DescriptionRobustness, CorruptedDescriptionsLoadOrFailCleanly) {
  CAnalyzerDoublesScope doubles;
  const std::vector<Corv::u8> valid = StoreDescription();
  CArchiveMutator mutator(11);
  int loaded = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    CMemoryFile file(mutator.Mutate(valid));
    CStructDescription description;
    try {
      CArchive ar(file, CArchive::Load);
      CSharedObjectsSession session(ar);
      description.Serialize(ar);
    } catch (Corv::CException* e) {
      e->Delete();
      ++refused;
      continue;
    }
    ++loaded;
    CTestAnalyzerContext context;
    std::unique_ptr<CElementInstance> instance(description.GetRootElement()->CreateInstance(&context, false));
    try {
      std::unique_ptr<CHypothesisGenerator> generator(instance->CreateGenerator());
      DrainGenerator(*generator, 2000);
    } catch (Corv::CException* e) {
      // An element stored without calculator is an internal error, not a crash.
      e->Delete();
    }
  }
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}
