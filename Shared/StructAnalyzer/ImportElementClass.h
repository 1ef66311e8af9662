// The class of an import element: it takes over the hypothesis that another
// element of the same analysis exported (the imported class names which).
// Its hypotheses are import hypotheses, read by description programs as
// values of the predefined import hypothesis type.
//
// Stored form: the imported class as a polymorphic record; it must be an
// element class (ERR_BAD_ARCHIVE otherwise). The hypothesis type is not stored.
#pragma once

#include "Shared/Interpreter/InterpreterElementClass.h"
#include "Shared/StructAnalyzer/ElementClass.h"

class CImportElementClass : public CElementClass, public CInterpreterElementClass {
public:
  // The "CImportElementClass" class record.
  static CSerializableClassInfoInstance<CImportElementClass>& ClassRecord();

  CImportElementClass();
  ~CImportElementClass() override;
  // Storing without an imported class is an internal error.
  void Serialize(Corv::CArchive& archive) override;
  const CSerializableClassInfo& GetClassInfo() const override { return ClassRecord(); }
  CHypothesisGenerator* CreateGenerator(CElementInstance* instance) override;

  // "@ImportGenerator".
  const CTypeDescription* GetGeneratorType() const override;
  const CTypeDescription* GetHypothesisType() const override;
  // "@HypothesesCollection".
  const CTypeDescription* GetCollectionType() const override;
  void WrapHypothesis(CHypothesis* h, CTypifiedObjectBase* value) const override;
  // An import element has no collections: internal error.
  void WrapCollection(CHypothesesCollection* collection, CTypifiedObjectBase* value) const override;
  void WrapGenerator(CHypothesisGenerator* generator, CTypifiedObjectBase* value) const override;

  CElementClass* GetImportedClass() const { return imported_.get(); }
  void SetImportedClass(CElementClass* imported) { imported_ = imported; }
  // The type starts as the predefined import hypothesis type.
  void SetHypothesisType(const CTypeDescription* type) { hypothesisType_ = type; }

private:
  Corv::CPtr<CElementClass> imported_;
  const CTypeDescription* hypothesisType_;
};
