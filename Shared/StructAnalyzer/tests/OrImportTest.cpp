// Alternative (Or) elements searched best first across their alternatives,
// and import elements that take over another element's exported hypothesis.
#include "Shared/StructAnalyzer/ImportElementClass.h"
#include "Shared/StructAnalyzer/ImportGenerator.h"
#include "Shared/StructAnalyzer/ImportHypothesis.h"
#include "support/FrameworkErrorCheck.h"
#include "support/InternalErrorCheck.h"
#include "support/InterpreterAnalyzerDoubles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Support;
using Corv::CPtr;

namespace {

// Expected texts are built from the error's own message, so the tests follow its wording instead
// of repeating it.
Corv::CUnicodeString TextOf(const Corv::CError& error, const Corv::CUnicodeString& parameter = {}) {
  return Corv::CMessage(error.Id()).Format({parameter});
}

class OrElement : public CInterpreterAnalysisTest {
protected:
  // The alternatives' indices of the steps' results (-1 for a null step), up to steps.
  std::vector<int> Steps(std::vector<std::vector<double>> scripts, int steps) {
    std::vector<CPtr<CElement>> children;
    // Steps takes at most three scripts, because each script uses the name at its own index.
    const char16_t* names[] = {u"A", u"B", u"C"};
    for (std::size_t i = 0; i < scripts.size(); ++i) children.push_back(MakeReadableLeaf(names[i], scripts[i]));
    description = MakeInterpreterList(u"O", new CTestOrClass, children);
    root.reset(description->CreateInstance(&context, false));
    generator.reset(root->CreateGenerator());
    std::vector<int> found;
    // A generator that finishes early ends the loop, so a generous limit such as 20 means "until
    // done", and 0 leaves the generator unstarted.
    for (int i = 0; i < steps && !generator->IsFinished(); ++i) {
      // The cast is unchecked. It holds because the root is an Or element, so whatever its
      // generator returns is taken as a COrHypothesis.
      auto* h = static_cast<COrHypothesis*>(generator->GenerateNext());
      found.push_back(h ? h->GetAlternativeIndex() : -1);
      // Null steps add no quality, so qualities lines up with the entries of found that are not
      // -1.
      if (h) qualities.push_back(h->GetQuality().value);
    }
    return found;
  }

  // The order matters: members are destroyed in reverse, so the generator goes before the instance
  // that made it, and the instance before its element.
  CPtr<CElement> description;
  std::unique_ptr<CElementInstance> root;
  std::unique_ptr<CHypothesisGenerator> generator;
  std::vector<double> qualities;
};

TEST_F(OrElement, ReturnsTheBestAlternativeFirst) {
  const std::vector<int> steps = Steps({{0.6, 0.3}, {0.9}}, 20);
  std::vector<int> found;
  // Dropping the null steps makes the test fix the order of the results but not the number of
  // empty draws between them.
  for (int s : steps)
    if (s >= 0) found.push_back(s);
  // B's 0.9 comes before both hypotheses of A, 0.6 and 0.3, although A is the first alternative.
  EXPECT_EQ(found, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(qualities, (std::vector<double>{0.9, 0.6, 0.3}));
  EXPECT_TRUE(generator->IsFinished());
}

TEST_F(OrElement, AlternativesThatFinishAtOnceYieldNothing) {
  // One empty draw per alternative, then the generator finishes.
  EXPECT_EQ(Steps({{}, {}}, 20), (std::vector<int>{-1, -1, -1}));
  EXPECT_TRUE(generator->IsFinished());
  EXPECT_EQ(static_cast<COrGenerator&>(*generator).GetAlternativeGeneratorCount(), 2);
}

// The expected steps read as an empty draw, A's hypothesis, B's hypothesis, and a last empty draw
// before the generator finishes.
TEST_F(OrElement, AnAlternativeEqualToTheBestQueuedEntryComesBackAtOnce) {
  // B's hypothesis waits behind A's unstarted generator; A's equals it and is
  // returned rather than queued behind it.
  EXPECT_EQ(Steps({{0.5}, {0.5}}, 20), (std::vector<int>{-1, 0, 1, -1}));
}

TEST_F(OrElement, MayBeSkippedOnlyByItsOwnBitsBeforeItStarts) {
  // The limit of 0 builds the generator without drawing from it, which is the state before its
  // start that this test needs.
  Steps({{0.5}}, 0);
  EXPECT_FALSE(generator->CanCreateNullHypothesis());
  generator->SetCanCreateNullHypothesis(true);
  EXPECT_TRUE(generator->CanCreateNullHypothesis());
}

class ImportElement : public CInterpreterAnalysisTest {
protected:
  ImportElement() {
    importClass->SetImportedClass(exporter->GetElementClass());
    exporterInstance.reset(exporter->CreateInstance(&context, false));
    importInstance.reset(importer->CreateInstance(&context, false));
    // The hypothesis is registered with its instance but not yet exported to the context, so each
    // test decides whether and when an import can find it.
    exported = exporterInstance->RegisterHypothesis(new CReadableHypothesis(exporterInstance.get(), 0, 0.7, 0.25));
  }
  // Each call searches with a new generator, so a test can look before and after an export. That
  // generator is gone on return, so the hypotheses must outlive it.
  std::vector<CHypothesis*> Import() {
    std::unique_ptr<CHypothesisGenerator> generator(importInstance->CreateGenerator());
    return DrainGenerator(*generator);
  }

  CPtr<CElement> exporter = MakeReadableLeaf(u"E", {});
  // Members are initialised in declaration order, so importClass has to stand before importer,
  // which is made from it.
  CImportElementClass* importClass = new CImportElementClass;
  CPtr<CElement> importer = MakeElement(u"I", importClass, new CInterpreterRelationsCalculator);
  std::unique_ptr<CElementInstance> exporterInstance;
  std::unique_ptr<CElementInstance> importInstance;
  CHypothesis* exported = nullptr;
};

TEST_F(ImportElement, FindsTheExportedHypothesisOnlyAfterTheExport) {
  EXPECT_TRUE(Import().empty());
  context.Export(exported);
  const std::vector<CHypothesis*> found = Import();
  ASSERT_EQ(found.size(), 1u);
  auto* import = dynamic_cast<CImportHypothesis*>(found[0]);
  ASSERT_NE(import, nullptr);
  // The import points to the very object that was exported, and takes its quality and extension
  // from there.
  EXPECT_EQ(import->GetImported(), exported);
  EXPECT_EQ(import->GetQuality().value, 0.7);
  EXPECT_EQ(import->GetExtension(), exported->GetExtension());

  CTypifiedObject<PTD_P_CExtendableBase> field;
  import->GetField(0, &field);
  // Field 0 yields the exported hypothesis as a CExtendableBase pointer, so the expected pointer
  // is converted to that type before the comparison.
  EXPECT_EQ(field.Value, dynamic_cast<CExtendableBase*>(exported));
  EXPECT_EQ(InterpreterErrorOf([&] { import->SetField(0, field); }), TextOf(ERR_INTERPRETER_SETTING_STRUCT_ELEMENT));
  // Writing field 0 has an error of its own, whereas a field index of 1, adding a field and asking
  // for method parameters are all reported as invalid byte code.
  for (auto call : std::initializer_list<std::function<void()>>{
           [&] { import->GetField(1, &field); }, [&] { import->SetField(1, field); },
           [&] { import->AddField(GetPredefinedTypeDescription(PTD_int)); },
           [&] {
             Corv::CArray<int> types;
             import->GetMethodParameters(0, types);
           }})
    EXPECT_EQ(InterpreterErrorOf(call), TextOf(ERR_INTERPRETER_INVALID_BYTE_CODE));
}

TEST_F(ImportElement, ANullImportIsAbsentUnderItsFullName) {
  CHypothesis* null = importInstance->GetNullHypothesis();
  CTypifiedObject<PTD_P_CExtendableBase> field;
  // Even the null hypothesis of an import element is a CImportHypothesis; reading its field raises
  // an error that carries the element's name, here I.
  auto* import = dynamic_cast<CImportHypothesis*>(null);
  ASSERT_NE(import, nullptr);
  EXPECT_EQ(InterpreterErrorOf([&] { import->GetField(0, &field); }),
            TextOf(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, u"I"));
  EXPECT_NE(import->GetExtension(), nullptr);
  EXPECT_EQ(importClass->GetHypothesisType(), GetPredefinedTypeDescription(PTD_P_CImportHypothesis));
}

TEST_F(ImportElement, StoresTheImportedClassAndRefusesAnotherObject) {
  auto store = [](auto write) {
    Corv::CMemoryFile file;
    Corv::CArchive ar(file, Corv::CArchive::Store);
    // Only one session can be open in the process, so this one has to end with the lambda before
    // load opens its own.
    CSharedObjectsSession session(ar);
    write(ar);
    return file.Detach();
  };
  auto load = [](const std::vector<Corv::u8>& bytes, CImportElementClass& loaded) {
    Corv::CMemoryFile file(bytes);
    return ErrorOf([&] {
             Corv::CArchive ar(file, Corv::CArchive::Load);
             // The session lives inside the guarded lambda, so it is closed even when loading
             // throws.
             CSharedObjectsSession session(ar);
             loaded.Serialize(ar);
           }).Id;
  };
  CImportElementClass loaded;
  ASSERT_EQ(load(store([&](Corv::CArchive& ar) { importClass->Serialize(ar); }), loaded), "");
  EXPECT_NE(dynamic_cast<CReadableLeafClass*>(loaded.GetImportedClass()), nullptr);
  CImportElementClass refused;
  // These bytes come from writing the exporter, an element and not an element class, and loading
  // an import class from them must end in the bad-archive error.
  EXPECT_EQ(load(store([&](Corv::CArchive& ar) { WritePolymorphicObject(ar, exporter.get()); }), refused),
            Corv::ERR_BAD_ARCHIVE.Id());
}

} // namespace
