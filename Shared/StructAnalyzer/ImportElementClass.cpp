/*
 * Connects import elements to the analyzer and to description programs. It stores and restores the
 * imported class, creates the import generator and names the predefined types under which programs
 * see generator, hypothesis and collection. The wrap methods turn analyzer objects into program
 * values after checking that the object really belongs to this class.
 */
#include "Shared/StructAnalyzer/ImportElementClass.h"

#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/ImportGenerator.h"
#include "Shared/StructAnalyzer/ImportHypothesis.h"

namespace {
constexpr char kSource[] = "ImportElementClass";
}

CSerializableClassInfoInstance<CImportElementClass>& CImportElementClass::ClassRecord() {
  // Built on the first call, so other static initializers can use the record whatever their order.
  static CSerializableClassInfoInstance<CImportElementClass> record{u"CImportElementClass"};
  return record;
}

CImportElementClass::CImportElementClass()
    : hypothesisType_(GetPredefinedTypeDescription(PTD_P_CImportHypothesis)) {}

CImportElementClass::~CImportElementClass() = default;

void CImportElementClass::Serialize(Corv::CArchive& archive) {
  if (archive.IsStoring()) {
    if (!imported_) CORV_INTERNAL_ERROR(kSource, 30);
    WritePolymorphicObject(archive, imported_.get());
    return;
  }
  // The template argument makes the reader demand an element class; the imported class is then
  // held by a counted pointer.
  CElementClass* imported = ReadPolymorphicObject<CElementClass>(archive);
  if (imported != imported_.get()) imported_ = imported;
}

CHypothesisGenerator* CImportElementClass::CreateGenerator(CElementInstance* instance) {
  return new CImportGenerator(instance);
}

const CTypeDescription* CImportElementClass::GetGeneratorType() const {
  return GetPredefinedTypeDescription(PTD_P_CImportGenerator);
}

const CTypeDescription* CImportElementClass::GetHypothesisType() const {
  // SetHypothesisType accepts null, so the pointer is checked here, at the point of use.
  if (!hypothesisType_) CORV_INTERNAL_ERROR(kSource, 47);
  return hypothesisType_;
}

const CTypeDescription* CImportElementClass::GetCollectionType() const {
  return GetPredefinedTypeDescription(PTD_P_CHypothesesCollection);
}

void CImportElementClass::WrapHypothesis(CHypothesis* h, CTypifiedObjectBase* value) const {
  auto* import = dynamic_cast<CImportHypothesis*>(h);
  // The cast alone is not enough: an import hypothesis from another import class has the right
  // type but the wrong element class. A null h fails the cast, and the short circuit then keeps it
  // from being dereferenced.
  if (!import || h->GetInstance()->GetElement()->GetElementClass() != this) CORV_INTERNAL_ERROR(kSource, 55);
  WrapPointer<CImportHypothesis, PTD_P_CImportHypothesis>(import, value);
}

void CImportElementClass::WrapCollection(CHypothesesCollection*, CTypifiedObjectBase*) const {
  CORV_INTERNAL_ERROR(kSource, 62);
}

void CImportElementClass::WrapGenerator(CHypothesisGenerator* generator, CTypifiedObjectBase* value) const {
  auto* import = dynamic_cast<CImportGenerator*>(generator);
  if (!import || generator->GetInstance()->GetElement()->GetElementClass() != this)
    CORV_INTERNAL_ERROR(kSource, 68);
  WrapPointer<CImportGenerator, PTD_P_CImportGenerator>(import, value);
}
